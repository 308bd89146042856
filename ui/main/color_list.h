// SPDX-License-Identifier: MIT
#pragma once

#include <QBasicTimer>
#include <QKeyCombination>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace sigil::ui {

// What a key does in the colour list.
enum class ListKey { kUp, kDown, kPageUp, kPageDown, kFirst, kLast };

// The colour list: a short list of names in rows of one fixed height, with a
// scroll bar when they do not all fit, painted by this one widget (no item
// model, no views, no text measured before it is shown).
//
// Each click on a row chooses that row once, whether or not it was the
// current row; Up, Down, Page Up, Page Down, Home and End move the current
// row and choose the row they land on. The arrows, the track and the thumb of
// the scroll bar and the mouse wheel scroll the rows.
class ColorList : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 13;
  static constexpr int kScrollBarWidth = 14;

  ColorList(const QStringList& rows, QWidget* parent);

  // The list's own keys, whatever the modifiers: the one list it acts on and
  // the window leaves to it while it has the focus, but with Shift, which
  // selects slots of the name.
  [[nodiscard]] static std::optional<ListKey> KeyOf(int key);
  [[nodiscard]] static bool TakesKey(QKeyCombination key) {
    return !(key.keyboardModifiers() & Qt::ShiftModifier) && KeyOf(key.key()).has_value();
  }

  // Replaces the rows: none is current, the first is at the top.
  void SetRows(const QStringList& rows);

  [[nodiscard]] int count() const { return static_cast<int>(rows_.size()); }
  [[nodiscard]] const QString& text(int row) const { return rows_[row]; }
  // -1 when no row is current.
  [[nodiscard]] int currentRow() const { return current_; }
  // Makes the row current and scrolls it into view; chooses nothing.
  void ShowRow(int row);
  // Chooses the row, as a click on it does.
  void Choose(int row);

  [[nodiscard]] int top_row() const { return top_; }
  [[nodiscard]] int visible_rows() const;
  // Where a row is drawn, in the list's own coordinates; empty when it is
  // scrolled out of view.
  [[nodiscard]] QRect RowRect(int row) const;
  [[nodiscard]] QRect UpArrowRect() const;
  [[nodiscard]] QRect DownArrowRect() const;
  [[nodiscard]] QRect ThumbRect() const;  // empty when every row fits

  std::function<void(int row)> on_choose;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  [[nodiscard]] bool HasScrollBar() const { return count() > visible_rows(); }
  [[nodiscard]] int MaxTop() const;
  [[nodiscard]] QRect TrackRect() const;
  void ScrollTo(int top);
  void PaintScrollBar(QPainter& painter) const;

  QStringList rows_;
  int current_ = -1;
  int top_ = 0;
  int wheel_eighths_ = 0;  // a wheel's turn not yet a whole step
  // A held arrow scrolls on, one row each tick, after a first pause.
  int repeat_step_ = 0;
  QBasicTimer repeat_;
  // The thumb being dragged: where in it the mouse took hold.
  int drag_offset_ = -1;
};

// Registers the list's accessibility with Qt, once per program: a list whose
// items are its rows, each named by its text.
void InstallColorListAccessibility();

}  // namespace sigil::ui
