// SPDX-License-Identifier: MIT
#pragma once

// The window's keys for the name. Wherever the focus is in the window but in
// the two text boxes, a typed character places its glyph and the command
// table's keys alone (Backspace, Delete, the arrows, Home, End) run their
// commands; the grid keeps its own arrows, Home, End, Enter and Space. The
// keys are taken before the focused control sees them, so they work the same
// however the window's controls are drawn.

#include <QObject>
#include <QPointer>
#include <vector>

#include "app/main_controller.h"

class QKeyEvent;
class QWidget;

namespace sigil::ui {

class CommandMenus;

class NameKeys : public QObject {
 public:
  // `grid` keeps its navigation keys; `text_boxes` keep every key.
  NameKeys(QWidget& window, CommandMenus& commands, app::MainController& controller, QWidget* grid,
           std::vector<QWidget*> text_boxes);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  [[nodiscard]] bool Handle(QWidget& origin, const QKeyEvent& key);

  QWidget& window_;
  CommandMenus& commands_;
  app::MainController& controller_;
  QPointer<QWidget> grid_;
  std::vector<QPointer<QWidget>> text_boxes_;
};

// Whether the grid moves its keyboard cell (or picks it) with this key.
[[nodiscard]] bool IsGridKey(int key);

}  // namespace sigil::ui
