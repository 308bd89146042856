// SPDX-License-Identifier: MIT
#include "app/color_sheets.h"

#include <gtest/gtest.h>

#include "app/main_fakes.h"

namespace sigil::app {
namespace {

using testing::FakeSheetLoader;

// The engine modulates each texel by the colour: texel * colour / 255 per
// channel, alpha untouched.
TEST(ColorSheetsTest, TintingModulatesEachChannel) {
  struct Case {
    std::uint32_t texel;
    Rgb color;
    std::uint32_t tinted;
  };
  const Case cases[] = {
      {0xFFFFFFFFu, {255, 109, 0}, 0xFFFF6D00u},  // white becomes the colour
      {0xFF000000u, {255, 109, 0}, 0xFF000000u},  // black stays black
      {0xFF808080u, {255, 109, 0}, 0xFF803700u},  // 128 * 109 / 255 = 54.7
      {0x80FFFFFFu, {191, 191, 191}, 0x80BFBFBFu},
      {0xFF12AB34u, {255, 255, 255}, 0xFF12AB34u},  // white changes nothing
      {0xFFFF0000u, {0, 255, 255}, 0xFF000000u},    // no red in cyan
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texel);
    const CharSheet white(std::vector<std::uint32_t>(kSheetSize * kSheetSize, c.texel));
    const CharSheet tinted = TintSheet(white, c.color);
    EXPECT_EQ(tinted.At(0, 0), c.tinted);
    EXPECT_EQ(tinted.At(kSheetSize - 1, kSheetSize - 1), c.tinted);
  }
}

// Each colour's sheet is made once, when first asked for: a file colour is
// its file, a colour without one the scheme's white sheet tinted, and that
// white sheet is read once for all of them.
TEST(ColorSheetsTest, SheetsAreMadeOnceWhenFirstAskedFor) {
  FakeSheetLoader loader;
  ColorSheets sheets(loader, "/data");
  EXPECT_TRUE(loader.loaded.empty());
  const ColorScheme& open_arena = SchemeOf(ColorSchemeId::kOpenArena);
  const ColorScheme& et = SchemeOf(ColorSchemeId::kEnemyTerritory);
  const std::uint32_t white = FakeSheetLoader::ColourOf("/data/q3a/q3-white.gif");
  const std::uint32_t red = FakeSheetLoader::ColourOf("/data/q3a/q3-red.gif");

  EXPECT_EQ(sheets.Of(open_arena, 1).At(3, 3), red);
  const CharSheet& orange = sheets.Of(open_arena, 8);
  const CharSheet expected = TintSheet(
      CharSheet(std::vector<std::uint32_t>(kSheetSize * kSheetSize, white)), Rgb{255, 109, 0});
  EXPECT_EQ(orange.At(3, 3), expected.At(3, 3));
  EXPECT_EQ(&sheets.Of(open_arena, 8), &orange);
  // ET's red is tinted, not Quake III's file; its "^a" is its "^A".
  EXPECT_NE(sheets.Of(et, 1).At(3, 3), red);
  for (int color = 0; color < 32; ++color) (void)sheets.Of(et, color);
  EXPECT_EQ(loader.loaded,
            (std::vector<std::string>{"/data/q3a/q3-red.gif", "/data/q3a/q3-white.gif"}));
  // An unreadable white sheet tints to black, and is not read again.
  FakeSheetLoader broken;
  broken.broken.insert("/data/q3a/q3-white.gif");
  ColorSheets none(broken, "/data");
  EXPECT_EQ(none.Of(et, 8).At(0, 0), kBlack);
  EXPECT_EQ(none.Of(et, 9).At(0, 0), kBlack);
  EXPECT_EQ(broken.loaded.size(), 1u);
}

}  // namespace
}  // namespace sigil::app
