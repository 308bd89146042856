// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QWidget>
#include <bitset>
#include <functional>
#include <optional>
#include <utility>

#include "core/name/char_sheet.h"
#include "core/name/name_strip.h"

namespace sigil::ui {

// The name strip (Picture3), painted by this one widget: slot k's glyph box
// (Picture4(k)) over its marker (Picture5(k)), k = 1 to 25. The cursor
// marker (Picture6) is a child widget above the markers and takes the clicks
// that land on it, but for Shift+clicks. The strip reports a click on a slot
// marker, and a Shift+click apart; the window decides what they do. The
// selected slots' markers are drawn in the highlight colour. Screen readers
// see each marker as a button, "Slot k", selected or not.
class StripView : public QWidget {
 public:
  explicit StripView(QWidget* parent);

  void SetGlyph(int k, const Glyph& glyph);
  void ClearSlot(int k);
  // Puts the cursor marker under slot k (26: past the last slot).
  void MoveCursor(int k);
  // Shows slots first to last selected; nothing: none.
  void ShowSelection(std::optional<std::pair<int, int>> selection);
  [[nodiscard]] bool selected(int k) const {
    return selection_ && k >= selection_->first && k <= selection_->second;
  }

  [[nodiscard]] bool has_glyph(int k) const { return has_glyph_[k - 1]; }
  // Slot k's glyph box as shown: its 16 x 16 glyph, black where empty.
  [[nodiscard]] QImage Shown(int k) const;
  // Where slot k's marker lies, in the strip's coordinates.
  [[nodiscard]] static QRect MarkerRect(int k);
  [[nodiscard]] QWidget* cursor_marker() const { return cursor_; }

  std::function<void(int k)> on_marker_click;
  std::function<void(int k)> on_marker_shift_click;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage glyphs_;  // the 25 glyphs side by side, 400 x 16
  std::bitset<kSlotCount> has_glyph_;
  QWidget* cursor_ = nullptr;
  int pressed_ = 0;  // the marker a left press landed on, or 0
  std::optional<std::pair<int, int>> selection_;
};

}  // namespace sigil::ui
