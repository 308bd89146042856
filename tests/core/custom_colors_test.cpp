// SPDX-License-Identifier: MIT
#include "core/text/custom_colors.h"

#include <gtest/gtest.h>

#include "core/text/color_scheme.h"

namespace sigil {
namespace {

TEST(CustomColorsTest, SettingsTextReadsBackAndSkipsWhatIsNoColour) {
  const std::vector<int> read = ParseCustomColors(" f80 xyz 0aF F80 12 1234 abc");
  EXPECT_EQ(read, (std::vector<int>{kRgbColor + 0xF80, kRgbColor + 0x0AF, kRgbColor + 0xABC}));
  EXPECT_EQ(CustomColorsText(read), "F80 0AF ABC");
  EXPECT_EQ(ParseCustomColors(CustomColorsText(read)), read);
  EXPECT_EQ(ParseCustomColors("000 111 222 333 444 555 666 777 888").size(), kMaxCustomColors);
  EXPECT_TRUE(ParseCustomColors("").empty());
}

TEST(CustomColorsTest, TheLatestComesFirstOnceAndEightAreKept) {
  std::vector<int> colors;
  for (int rgb = 0; rgb < 10; ++rgb) colors = WithCustomColor(colors, kRgbColor + rgb);
  EXPECT_EQ(colors.size(), kMaxCustomColors);
  EXPECT_EQ(colors.front(), kRgbColor + 9);
  EXPECT_EQ(colors.back(), kRgbColor + 2);
  colors = WithCustomColor(colors, kRgbColor + 5);
  EXPECT_EQ(colors.front(), kRgbColor + 5);
  EXPECT_EQ(std::count(colors.begin(), colors.end(), kRgbColor + 5), 1);
  EXPECT_EQ(colors.size(), kMaxCustomColors);
}

}  // namespace
}  // namespace sigil
