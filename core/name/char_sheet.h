// SPDX-License-Identifier: MIT
#pragma once

// A character sheet: 16 x 16 cells of 16 x 16 pixels, held at one sheet pixel
// per pixel as 32-bit 0xAARRGGBB values. Whatever picture a sheet came from,
// it has been brought to this one size before it gets here, so the grid, the
// glyphs placed in a name and the preview all read the same pixels.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace sigil {

inline constexpr int kCellsPerRow = 16;
inline constexpr int kGlyphSize = 16;  // pixels, both ways
inline constexpr int kSheetSize = kCellsPerRow * kGlyphSize;
inline constexpr std::uint32_t kBlack = 0xFF000000;

// The top-left sheet pixel of a cell: cells run left to right, then top to bottom.
struct CellOrigin {
  int x;
  int y;
  friend bool operator==(const CellOrigin&, const CellOrigin&) = default;
};
[[nodiscard]] constexpr CellOrigin OriginOfCell(int cell) {
  return {kGlyphSize * (cell % kCellsPerRow), kGlyphSize * (cell / kCellsPerRow)};
}

// One glyph: a copy of a cell's pixels, row by row.
struct Glyph {
  std::array<std::uint32_t, kGlyphSize * kGlyphSize> pixels;

  [[nodiscard]] std::uint32_t At(int x, int y) const { return pixels[y * kGlyphSize + x]; }
  friend bool operator==(const Glyph&, const Glyph&) = default;
};

// A sheet's pixels never change once it is made, so copies share them: the
// window holds the loaded sheet, the shown one and the grid's picture of it
// in one 256 KiB block, and every empty sheet shares one black block, made
// the first time an empty sheet is read (the window's empty sheets are
// replaced before anything reads them, so start-up never fills it).
class CharSheet {
 public:
  CharSheet() = default;  // all black

  // Takes kSheetSize * kSheetSize pixels, row by row.
  explicit CharSheet(std::vector<std::uint32_t> pixels);

  [[nodiscard]] std::uint32_t At(int x, int y) const { return pixels()[y * kSheetSize + x]; }
  [[nodiscard]] const std::vector<std::uint32_t>& pixels() const {
    return pixels_ ? *pixels_ : BlackPixels();
  }

  // Copies the 16 x 16 block at (x, y): constant work, no allocation.
  void CopyBlock(int x, int y, Glyph& out) const;
  [[nodiscard]] Glyph GlyphOfCell(int cell) const;

 private:
  static const std::vector<std::uint32_t>& BlackPixels();

  std::shared_ptr<const std::vector<std::uint32_t>> pixels_;  // null: all black
};

}  // namespace sigil
