// SPDX-License-Identifier: MIT
#include "core/name/char_sheet.h"

#include <gtest/gtest.h>

namespace sigil {
namespace {

// The window keeps the loaded sheet, the shown one and the grid's picture:
// copies must not each hold their own 256 KiB.
TEST(CharSheetTest, CopiesAndEmptySheetsShareTheirPixels) {
  std::vector<std::uint32_t> pixels(kSheetSize * kSheetSize, kBlack);
  pixels[kSheetSize + 1] = 0xFFFFFFFFu;
  const CharSheet loaded(std::move(pixels));
  CharSheet shown;
  shown = loaded;
  EXPECT_EQ(shown.pixels().data(), loaded.pixels().data());
  EXPECT_EQ(shown.At(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(CharSheet().pixels().data(), CharSheet().pixels().data());
  EXPECT_EQ(CharSheet().At(1, 1), kBlack);
}

// An empty sheet's block is made on its first read: every way of reading it
// sees a whole black sheet, and a sheet copied before that read shares it.
TEST(CharSheetTest, EmptySheetsReadAsAWholeBlackSheet) {
  const CharSheet empty;
  const CharSheet copy = empty;
  EXPECT_EQ(copy.pixels(), std::vector<std::uint32_t>(kSheetSize * kSheetSize, kBlack));
  EXPECT_EQ(empty.pixels().data(), copy.pixels().data());
  EXPECT_EQ(empty.At(kSheetSize - 1, kSheetSize - 1), kBlack);
  Glyph last{};
  empty.CopyBlock(kSheetSize - kGlyphSize, kSheetSize - kGlyphSize, last);
  Glyph black{};
  black.pixels.fill(kBlack);
  EXPECT_EQ(last, black);
  EXPECT_EQ(empty.GlyphOfCell(0), black);
}

}  // namespace
}  // namespace sigil
