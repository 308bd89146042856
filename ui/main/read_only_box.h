// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

class QLineEdit;

namespace sigil::ui {

// A read-only text box (Raw Source, Command Line) that paints its text
// itself: black, yellow text, a line edit's frame. The line edit that lets a
// user select and copy part of the text is made only when the mouse first
// enters the box or the keyboard first reaches it, so start-up lays out no
// text before the window is shown.
class ReadOnlyBox : public QLabel {
 public:
  explicit ReadOnlyBox(QWidget* parent);

  void SetText(const QString& text);
  // The line edit, once a user has reached into the box; nullptr before.
  [[nodiscard]] QLineEdit* editor() const { return editor_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLineEdit* Editor();

  QLineEdit* editor_ = nullptr;
};

}  // namespace sigil::ui
