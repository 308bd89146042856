// SPDX-License-Identifier: MIT
#pragma once

// Where the grid's cells and the strip's slots lie on screen, in pixels. Cells
// and slots step by 16 pixels but each click target is 17 pixels square (252
// twips), so neighbours overlap by one pixel; the later target lies on top and
// takes the shared pixel. Painting, hover and clicks all ask these functions.

#include <optional>

#include "core/name/char_sheet.h"
#include "core/name/name_strip.h"

namespace sigil {

inline constexpr int kTargetSize = 17;  // a cell's or a slot's click target
inline constexpr int kGridExtent = kGlyphSize * (kCellsPerRow - 1) + kTargetSize;  // 257
inline constexpr int kMarkerHeight = 9;  // slot markers under the glyph row
inline constexpr int kStripExtent = kGlyphSize * (kSlotCount - 1) + kTargetSize;  // 401

struct PixelRect {
  int x;
  int y;
  int width;
  int height;
  [[nodiscard]] bool Contains(int px, int py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The target of a 1-D position over `count` items, or nothing outside.
[[nodiscard]] constexpr std::optional<int> TargetAt(int position, int count) {
  if (position < 0 || position >= kGlyphSize * (count - 1) + kTargetSize) return std::nullopt;
  const int index = position / kGlyphSize;
  return index < count ? index : count - 1;
}

// The cell under a point of the grid, or nothing off the cells.
[[nodiscard]] constexpr std::optional<int> CellAt(int x, int y) {
  const auto column = TargetAt(x, kCellsPerRow);
  const auto row = TargetAt(y, kCellsPerRow);
  if (!column || !row) return std::nullopt;
  return *row * kCellsPerRow + *column;
}

// A cell's click target (and hover frame).
[[nodiscard]] constexpr PixelRect CellRect(int cell) {
  const CellOrigin origin = OriginOfCell(cell);
  return {origin.x, origin.y, kTargetSize, kTargetSize};
}

// Slot k's glyph box and marker, inside the strip.
[[nodiscard]] constexpr PixelRect SlotGlyphRect(int k) {
  return {kGlyphSize * (k - 1), 0, kTargetSize, kTargetSize};
}
[[nodiscard]] constexpr PixelRect SlotMarkerRect(int k) {
  return {kGlyphSize * (k - 1), kGlyphSize, kTargetSize, kMarkerHeight};
}

// The slot whose marker is under a point of the strip, or nothing.
[[nodiscard]] constexpr std::optional<int> SlotMarkerAt(int x, int y) {
  if (y < kGlyphSize || y >= kGlyphSize + kMarkerHeight) return std::nullopt;
  const auto index = TargetAt(x, kSlotCount);
  if (!index) return std::nullopt;
  return *index + 1;
}

}  // namespace sigil
