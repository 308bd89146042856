// SPDX-License-Identifier: MIT
#pragma once

// The window's keys for the name. Wherever the focus is in the window, a
// typed character (Space too) places its glyph and the command table's keys
// alone (Backspace, Delete, the arrows, Home, End) run their commands, but for
// the keys the focused control keeps as its own: the two text boxes keep every
// key, the grid and the colour list the keys they act on. The keys are taken
// before the focused control sees them, so they work the same however the
// window's controls are drawn. With Shift, Left, Right, Home and End select
// slots of the name, from the grid and the colour list too.

#include <QKeyCombination>
#include <QObject>
#include <QPointer>
#include <vector>

#include "app/main_controller.h"

class QKeyEvent;
class QWidget;

namespace sigil::ui {

class CommandMenus;

// A control of the window and the keys it keeps while it, or a control inside
// it, has the focus.
struct OwnKeys {
  QPointer<QWidget> control;
  bool (*takes)(QKeyCombination key);
};

// For a control that keeps every key, such as a text box.
[[nodiscard]] inline bool EveryKey(QKeyCombination) { return true; }

class NameKeys : public QObject {
 public:
  NameKeys(QWidget& window, CommandMenus& commands, app::MainController& controller,
           std::vector<OwnKeys> controls);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  [[nodiscard]] bool Handle(QWidget& origin, const QKeyEvent& key);

  QWidget& window_;
  CommandMenus& commands_;
  app::MainController& controller_;
  std::vector<OwnKeys> controls_;
};

}  // namespace sigil::ui
