// SPDX-License-Identifier: MIT
#include "core/name/char_sheet.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace sigil {

const std::vector<std::uint32_t>& CharSheet::BlackPixels() {
  static const std::vector<std::uint32_t> black(kSheetSize * kSheetSize, kBlack);
  return black;
}

CharSheet::CharSheet(std::vector<std::uint32_t> pixels) {
  assert(pixels.size() == static_cast<std::size_t>(kSheetSize * kSheetSize));
  pixels.resize(kSheetSize * kSheetSize, kBlack);
  pixels_ = std::make_shared<const std::vector<std::uint32_t>>(std::move(pixels));
}

void CharSheet::CopyBlock(int x, int y, Glyph& out) const {
  for (int row = 0; row < kGlyphSize; ++row) {
    const auto* src = &pixels()[(y + row) * kSheetSize + x];
    std::copy(src, src + kGlyphSize, out.pixels.begin() + row * kGlyphSize);
  }
}

Glyph CharSheet::GlyphOfCell(int cell) const {
  Glyph glyph;
  const CellOrigin origin = OriginOfCell(cell);
  CopyBlock(origin.x, origin.y, glyph);
  return glyph;
}

}  // namespace sigil
