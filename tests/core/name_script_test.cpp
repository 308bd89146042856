// SPDX-License-Identifier: MIT
#include "core/name_script.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sigil
