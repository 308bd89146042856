// SPDX-License-Identifier: MIT
#include "core/formats/name_script.h"
#include "core/name/name_strip.h"

#include <gtest/gtest.h>

#include <random>

namespace sigil {
namespace {

ModeSettings QuakeMode() {
  ModeSettings mode;
  mode.code_style = CodeStyle::kPlain;
  mode.line_prefix = "name \"";
  mode.line_suffix = "\"";
  return mode;
}

TEST(NameScriptTest, NameLineIsPrefixRawSourceSuffix) {
  const ModeSettings mode = QuakeMode();
  NameStrip strip;
  strip.NewName(mode);
  EXPECT_EQ(ComposeNameLine(strip, mode), "name \"\"");
  EXPECT_EQ(MarkedNameLine(strip, mode), "name \"\" // SGC G2 v6.0");

  strip.AddChar(Glyph{}, "\x81", mode);
  strip.AddChar(Glyph{}, "b", mode);
  strip.SelectSlot(1);
  strip.DeleteSlot(mode);  // a blank before the last glyph stays as one space
  strip.SelectSlot(5);
  strip.AddChar(Glyph{}, " ", mode);  // trailing blanks never reach the line
  EXPECT_EQ(ComposeNameLine(strip, mode), "name \" b\"");
}

TEST(NameScriptTest, MarkerFollowsASuffixThatCarriesItsOwn) {
  ModeSettings mode = QuakeMode();
  mode.line_suffix = "\" //SGC G2 v6.0";
  NameStrip strip;
  strip.NewName(mode);
  EXPECT_EQ(MarkedNameLine(strip, mode), "name \"\" //SGC G2 v6.0 // SGC G2 v6.0");
}

TEST(NameScriptTest, AsciiModesMarkAnEmptyNameWithTheMarkerAlone) {
  ModeSettings mode;
  mode.code_style = CodeStyle::kPlain;
  NameStrip strip;
  strip.NewName(mode);
  EXPECT_EQ(MarkedNameLine(strip, mode), " // SGC G2 v6.0");
}

TEST(NameScriptTest, AdditionIsCrLfLineCrLf) {
  EXPECT_EQ(NameScriptAddition("name x"), "\r\nname x\r\n");
  EXPECT_EQ(NameScriptAddition(""), "\r\n\r\n");
}

// DarkPlaces' console (cmd.c) expands "$name" and reads a backslash before a
// quote or a backslash inside quotes: the name is written so that it reads
// back byte for byte.
TEST(NameScriptTest, DarkPlacesQuotingReadsBackEveryName) {
  EXPECT_EQ(QuoteName("a$b\"c\\", NameQuoting::kDarkPlaces), "a$$b\\\"c\\\\");
  EXPECT_EQ(QuoteName("a$b", NameQuoting::kAsIs), "a$b");
  std::mt19937 random(7);
  const char bytes[] = {'$', '"', '\\', 'a', ' ', '^'};
  for (int n = 0; n < 2000; ++n) {
    std::string name;
    for (int k = std::uniform_int_distribution<int>(0, 12)(random); k > 0; --k) {
      name += bytes[std::uniform_int_distribution<int>(0, 5)(random)];
    }
    ASSERT_EQ(UnquoteName(QuoteName(name, NameQuoting::kDarkPlaces), NameQuoting::kDarkPlaces),
              name);
  }
}

}  // namespace
}  // namespace sigil
