// SPDX-License-Identifier: MIT
#pragma once

// The main window's popup menus and shortcuts, built from the command table.
// Each popup is built the first time it is needed, so start-up builds none.

#include <QObject>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "app/command_table.h"

class QAction;
class QMenu;
class QWidget;

namespace sigil::ui {

class CommandMenus : public QObject {
 public:
  // The services must outlive this object, a child of `window`.
  CommandMenus(QWidget& window, app::CommandServices services);

  // The popup, built on first use.
  [[nodiscard]] QMenu* Menu(app::Popup popup);
  // A menu item's action, building the popup that holds it; nullptr for a
  // command that is no menu item.
  [[nodiscard]] QAction* Action(const app::Command& command);

  // Runs the command if it is enabled.
  void Run(const app::Command& command);

  // Shows each built item's enabled and checked state as the table says.
  void RefreshStates();

  [[nodiscard]] const app::CommandServices& services() const { return services_; }

 private:
  void BuildShortcuts();
  QMenu* NewMenu(QWidget* parent, std::string_view object_name, std::string_view caption);

  QWidget& window_;
  app::CommandServices services_;
  std::array<QMenu*, 5> menus_{};
  std::vector<std::pair<const app::Command*, QAction*>> actions_;
};

// A portable text as Qt's own text.
[[nodiscard]] QString QtText(std::string_view text);

}  // namespace sigil::ui
