// SPDX-License-Identifier: MIT
#include "core/games/name_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace sigil {
namespace {

// A glyph with ink (not black) on a pattern of pixels, each glyph its own.
Glyph Patterned(std::uint32_t seed) {
  Glyph glyph{};
  for (int y = 0; y < kGlyphSize; ++y) {
    for (int x = 0; x < kGlyphSize; ++x) {
      const bool ink = (x * 3 + y * 5 + static_cast<int>(seed)) % 4 == 0;
      glyph.pixels[y * kGlyphSize + x] =
          ink ? 0xFF000000u | (seed * 0x10305u + static_cast<std::uint32_t>(x * 16 + y) + 1)
              : kBlack;
    }
  }
  return glyph;
}

TEST(NamePictureTest, OptionsReadBackAsWrittenAndNothingElseReads) {
  EXPECT_EQ(PictureOptionsText(PictureOptions{}), "2 black shadow");
  for (int scale = kMinPictureScale; scale <= kMaxPictureScale; ++scale) {
    for (const auto background :
         {PictureBackground::kTransparent, PictureBackground::kConsoleBlack}) {
      for (const bool shadow : {false, true}) {
        const PictureOptions options{scale, background, shadow};
        EXPECT_EQ(ParsePictureOptions(PictureOptionsText(options)), options);
      }
    }
  }
  for (const char* text : {"", "0 black shadow", "5 black shadow", "2 white shadow",
                           "2 black shadow ", "2  black shadow", "2 black"}) {
    EXPECT_EQ(ParsePictureOptions(text), std::nullopt) << text;
  }
}

TEST(NamePictureTest, ShadowsWhereTheGameDrawsOne) {
  for (const GameRules* rules :
       {&kQuake3Rules, &kOpenArenaRules, &kEnemyTerritoryRules, &kQuakeLiveRules}) {
    EXPECT_EQ(TextShadowOffset(rules), 2) << rules->game;
  }
  for (const GameRules* rules : {&kXonoticRules, &kQuakeWorldRules, &kQuake2Rules, &kNetQuakeRules,
                                 static_cast<const GameRules*>(nullptr)}) {
    EXPECT_EQ(TextShadowOffset(rules), 0);
  }
}

// On the console's black, each glyph cell at scale k is exactly its pixels,
// each a k x k square, whatever the shadow (black on black); the shadow's
// margin right and below stays black.
TEST(NamePictureTest, OnBlackEachCellIsItsGlyphEnlargedWithoutSmoothing) {
  const std::vector<Glyph> glyphs = {Patterned(1), Patterned(2), Patterned(3)};
  for (int k = kMinPictureScale; k <= kMaxPictureScale; ++k) {
    for (const int offset : {0, 2}) {
      SCOPED_TRACE(testing::Message() << "scale " << k << " shadow " << offset);
      const Canvas picture =
          RenderNamePicture(glyphs, {k, PictureBackground::kConsoleBlack, true}, offset);
      ASSERT_EQ(picture.width, (3 * kGlyphSize + offset) * k);
      ASSERT_EQ(picture.height, (kGlyphSize + offset) * k);
      for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
          const int i = x / (kGlyphSize * k);
          const bool in_cell = i < 3 && y < kGlyphSize * k;
          const std::uint32_t expected =
              in_cell ? glyphs[i].At((x / k) % kGlyphSize, y / k) : kBlack;
          ASSERT_EQ(picture.At(x, y), expected) << x << "," << y;
        }
      }
    }
  }
}

// On a transparent background the font's black is clear, and the shadow is
// the glyphs' ink in black, 2 pixels (times the scale) down and right,
// under the glyphs.
TEST(NamePictureTest, OnTransparentTheShadowIsTheInkMovedDownAndRightUnderTheGlyphs) {
  const std::vector<Glyph> glyphs = {Patterned(5), Patterned(6)};
  const auto ink = [&](int x, int y) -> std::optional<std::uint32_t> {
    if (x < 0 || y < 0 || x >= 2 * kGlyphSize || y >= kGlyphSize) return std::nullopt;
    const std::uint32_t pixel = glyphs[x / kGlyphSize].At(x % kGlyphSize, y);
    if (pixel == kBlack) return std::nullopt;
    return pixel;
  };
  for (const bool shadow : {false, true}) {
    for (int k = kMinPictureScale; k <= kMaxPictureScale; ++k) {
      SCOPED_TRACE(testing::Message() << "scale " << k << " shadow " << shadow);
      const Canvas picture =
          RenderNamePicture(glyphs, {k, PictureBackground::kTransparent, shadow}, 2);
      const int margin = shadow ? 2 : 0;
      ASSERT_EQ(picture.width, (2 * kGlyphSize + margin) * k);
      for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
          const int sx = x / k;
          const int sy = y / k;
          std::uint32_t expected = 0;
          if (const auto pixel = ink(sx, sy)) {
            expected = *pixel;
          } else if (shadow && ink(sx - 2, sy - 2)) {
            expected = kBlack;
          }
          ASSERT_EQ(picture.At(x, y), expected) << x << "," << y;
        }
      }
    }
  }
}

TEST(NamePictureTest, NoGlyphsNoPicture) {
  EXPECT_TRUE(RenderNamePicture({}, PictureOptions{}, 2).pixels.empty());
}

}  // namespace
}  // namespace sigil
