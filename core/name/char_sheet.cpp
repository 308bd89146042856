// SPDX-License-Identifier: MIT
#include "core/name/char_sheet.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace sigil {

CharSheet::CharSheet() {
  static const auto black =
      std::make_shared<const std::vector<std::uint32_t>>(kSheetSize * kSheetSize, kBlack);
  pixels_ = black;
}

CharSheet::CharSheet(std::vector<std::uint32_t> pixels) {
  assert(pixels.size() == static_cast<std::size_t>(kSheetSize * kSheetSize));
  pixels.resize(kSheetSize * kSheetSize, kBlack);
  pixels_ = std::make_shared<const std::vector<std::uint32_t>>(std::move(pixels));
}

void CharSheet::CopyBlock(int x, int y, Glyph& out) const {
  for (int row = 0; row < kGlyphSize; ++row) {
    const auto* src = &(*pixels_)[(y + row) * kSheetSize + x];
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
