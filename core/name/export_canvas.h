// SPDX-License-Identifier: MIT
#pragma once

// The picture "Export name as Bitmap" saves: a fixed 433 x 25 black canvas
// with the left part of the name strip copied to its top-left corner.

#include <cstdint>
#include <vector>

#include "core/name/name_strip.h"

namespace sigil {

inline constexpr int kExportWidth = 433;
inline constexpr int kExportHeight = 25;

// Pixels row by row, 0xAARRGGBB; opaque in the bitmap export.
struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  [[nodiscard]] std::uint32_t At(int x, int y) const { return pixels[y * width + x]; }
  friend bool operator==(const Canvas&, const Canvas&) = default;
};

// How many pixels of the strip the export copies: every slot before the
// cursor, whole (16 pixels a slot) and with all 16 glyph rows, so no glyph is
// cut off; a full strip (cursor past the last slot) copies all 25.
[[nodiscard]] constexpr int ExportCopyWidth(int cursor_slot) {
  const int cursor = cursor_slot < 1 ? 1 : (cursor_slot > kFullCursor ? kFullCursor : cursor_slot);
  return (cursor - 1) * kGlyphSize;
}

// Draws the strip as the main window shows it (glyph k at x = 16 * (k - 1),
// blank slots black) and copies its left ExportCopyWidth pixels onto a black
// canvas. Reads only the strip's own glyph copies, never the screen.
[[nodiscard]] Canvas RenderExportCanvas(const NameStrip& strip);

}  // namespace sigil
