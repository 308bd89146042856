// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;

namespace sigil::ui {

// A read-only text box (Raw Source, Command Line) that paints its text
// itself: black, yellow text, a line edit's frame. The line edit that lets a
// user select and copy part of the text is made only when the mouse first
// enters the box or the keyboard first reaches it, so start-up lays out no
// text before the window is shown. (Not a label: a label that takes focus
// keeps a whole text document behind its text.)
class ReadOnlyBox : public QWidget {
  Q_OBJECT

 public:
  explicit ReadOnlyBox(QWidget* parent);

  [[nodiscard]] const QString& text() const { return text_; }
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

  QString text_;
  QLineEdit* editor_ = nullptr;
};

// Registers the boxes' accessibility with Qt, once per program: each is a
// read-only text whose value is its text.
void InstallReadOnlyBoxAccessibility();

}  // namespace sigil::ui
