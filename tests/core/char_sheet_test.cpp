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

}  // namespace
}  // namespace sigil
