#include "core/char_sheet.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace sigil {

CharSheet::CharSheet() : pixels_(kSheetSize * kSheetSize, kBlack) {}

CharSheet::CharSheet(std::vector<std::uint32_t> pixels) : pixels_(std::move(pixels)) {
  assert(pixels_.size() == static_cast<std::size_t>(kSheetSize * kSheetSize));
  pixels_.resize(kSheetSize * kSheetSize, kBlack);
}

void CharSheet::CopyBlock(int x, int y, Glyph& out) const {
  for (int row = 0; row < kGlyphSize; ++row) {
    const auto* src = &pixels_[(y + row) * kSheetSize + x];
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
