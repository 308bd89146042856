// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QKeyCombination>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/name/char_sheet.h"

namespace sigil::ui {

// A sheet as a 256 x 256 picture.
[[nodiscard]] QImage SheetImage(const CharSheet& sheet);

// What a key does in the grid.
enum class GridKey { kLeft, kRight, kUp, kDown, kRowStart, kRowEnd, kPlace };

// The clickable grid of the current sheet. It only reports: a hover over a
// cell, a click on one, and the cell the keyboard stands on; the window
// decides what they do. From the keyboard, the arrows move a cell, Home and
// End go to its row's ends, and Enter (the main one or the keypad's) picks it.
class CharGrid : public QWidget {
 public:
  explicit CharGrid(QWidget* parent);

  // The grid's own keys, whatever the modifiers: the one list the grid acts
  // on and the window leaves to it, but with Shift, which selects slots of
  // the name. Every other key, Space among them, is a key of the name.
  [[nodiscard]] static std::optional<GridKey> KeyOf(int key);
  [[nodiscard]] static bool TakesKey(QKeyCombination key) {
    return !(key.keyboardModifiers() & Qt::ShiftModifier) && KeyOf(key.key()).has_value();
  }

  void ShowSheet(const CharSheet& sheet);
  // The shown sheet as a picture, on the sheet's own pixels; null before
  // the first sheet is shown (the grid is black until then).
  [[nodiscard]] const QImage& image() const { return image_; }

  std::function<void(int cell)> on_hover;
  std::function<void(int cell)> on_click;
  std::function<void(int cell)> on_focus_cell;
  // What assistive technology announces of a cell.
  std::function<QString(int cell)> describe_cell;

  // The keyboard's cell, or -1 before the first key.
  [[nodiscard]] int focus_cell() const { return focus_cell_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CharSheet sheet_;  // keeps the pixels the pictures below read
  QImage image_;     // ARGB32, as sheets hold them
  QImage opaque_;    // the same pixels as RGB32: sheets are opaque, so paint copies them
  int pressed_cell_ = -1;
  int focus_cell_ = -1;
};

}  // namespace sigil::ui
