// SPDX-License-Identifier: MIT
#include "core/game_rules.h"

#include <gtest/gtest.h>

#include "core/char_table.h"

namespace sigil {
namespace {

// A name given slot by slot, each code as written; an empty code is a blank.
NameBytes Name(std::initializer_list<std::string> codes) {
  NameStrip strip;
  const ModeSettings plain{"", CodeStyle::kPlain, "", ""};
  int k = 1;
  for (const std::string& code : codes) {
    strip.SelectSlot(k++);
    if (!code.empty()) (void)strip.AddChar(Glyph{}, code, plain);
  }
  return NameBytesOf(strip);
}

NameBytes Repeated(const std::string& code, int slots) {
  NameStrip strip;
  const ModeSettings plain{"", CodeStyle::kPlain, "", ""};
  for (int k = 0; k < slots; ++k) (void)strip.AddChar(Glyph{}, code, plain);
  return NameBytesOf(strip);
}

// What the game shows, as text: each glyph's byte, with "^n" before it
// wherever the colour changes.
std::string Shown(const GameView& view) {
  std::string text;
  int color = kNoColor;
  for (const ShownGlyph& glyph : view.shown()) {
    if (glyph.color != color) {
      color = glyph.color;
      if (color != kNoColor) text += "^" + std::to_string(color);
    }
    text += static_cast<char>(glyph.byte);
  }
  return text;
}

struct Case {
  const char* what;
  GameRules rules;
  NameBytes name;
  NameFate fate;
  std::string verdict;
  std::string shown;
};

void Check(const Case& c) {
  const GameView view = ApplyGameRules(c.rules, c.name, "\" //SGC G2 v6.0");
  EXPECT_EQ(view.fate, c.fate) << c.what;
  EXPECT_EQ(view.verdict, c.verdict) << c.what;
  EXPECT_EQ(Shown(view), c.shown) << c.what;
}

TEST(GameRulesTest, Quake3) {
  const Case cases[] = {
      {"fits", GameRules::kQuake3, Name({"^1A", "^7B"}), NameFate::kKept, "fits: 6 of 35 bytes",
       "^1A^7B"},
      {"cut", GameRules::kQuake3, Repeated("^7A", 25), NameFate::kChanged,
       "cut after slot 11: 75 bytes, Quake III keeps 35", "^7AAAAAAAAAAA"},
      {"compact fits", GameRules::kQuake3, Name({"^7AAAAAAAAAAAAAAAAAAAAAAAAA"}), NameFate::kKept,
       "fits: 27 of 35 bytes", "^7AAAAAAAAAAAAAAAAAAAAAAAAA"},
      {"backslash", GameRules::kQuake3, Name({"^7A", "^7\\"}), NameFate::kRefused,
       "Quake III refuses a backslash in a name: the player is called UnnamedPlayer",
       "^7UnnamedPlayer"},
      {"semicolon", GameRules::kQuake3, Name({"^7;"}), NameFate::kRefused,
       "Quake III refuses a semicolon in a name: the player is called UnnamedPlayer",
       "^7UnnamedPlayer"},
      // The black code goes caret and all; the caret glyph written before it
      // then makes a code of the next letter, which vanishes too.
      {"black", GameRules::kQuake3, Name({"^7A", "^^0B"}), NameFate::kChanged,
       "Quake III drops black colour codes", "^7A"},
      {"only black", GameRules::kQuake3, Name({"^^0A"}), NameFate::kChanged,
       "nothing left to show: the player is called UnnamedPlayer", "^7UnnamedPlayer"},
      {"leading", GameRules::kQuake3, Name({"", "^7A"}), NameFate::kChanged,
       "Quake III drops leading spaces", "^7A"},
      {"spaces", GameRules::kQuake3, Name({"^7A", "", "", "", "", "^7B"}), NameFate::kChanged,
       "Quake III keeps three spaces in a row", "^7A   B"},
      {"cut and black", GameRules::kQuake3, Repeated("^7A^^0B", 8), NameFate::kChanged,
       "cut after slot 7: 56 bytes, Quake III keeps 35; drops black colour codes", "^7AAAAAAA^^"},
  };
  for (const Case& c : cases) Check(c);
}

TEST(GameRulesTest, Quake2) {
  const Case cases[] = {
      {"fits", GameRules::kQuake2, Name({"A", "b"}), NameFate::kKept, "fits: 2 of 15 characters",
       "Ab"},
      {"high bit", GameRules::kQuake2, Name({"\xC1", "\x85", "B"}), NameFate::kChanged,
       "Quake II clears the high bit of 2 bytes; drops 1 control byte", "AB"},
      {"cut", GameRules::kQuake2, Repeated("A", 16), NameFate::kChanged,
       "cut after slot 15: 16 characters, Quake II keeps 15", std::string(15, 'A')},
      {"quote", GameRules::kQuake2, Name({"A", "\"", "B"}), NameFate::kChanged,
       "Quake II ends the name at the double quote in slot 2", "A"},
      {"semicolon", GameRules::kQuake2, Name({"A", ";"}), NameFate::kRefused,
       "Quake II refuses a semicolon in a name: the player keeps the name they had "
       "(\"unnamed\" at first)",
       "unnamed"},
  };
  for (const Case& c : cases) Check(c);
}

TEST(GameRulesTest, HexenTwoOnTheQuakeEngine) {
  const Case cases[] = {
      {"fits", GameRules::kNetQuake, Name({"A", "\xC1"}), NameFate::kKept,
       "fits: 2 of 15 characters", "A\xC1"},
      {"cut", GameRules::kNetQuake, Repeated("A", 17), NameFate::kChanged,
       "cut after slot 15: 17 characters, Hexen II keeps 15", std::string(15, 'A')},
      {"quote", GameRules::kNetQuake, Name({"A", "\"", "B"}), NameFate::kChanged,
       "cut after slot 3: 19 characters, Hexen II keeps 15; reads on past the double quote in "
       "slot 2 to the end of the line, quotes and all",
       "\"A\"B\" //SGC G2 "},
  };
  for (const Case& c : cases) Check(c);
}

TEST(GameRulesTest, ModesWithoutKnownRulesSaySo) {
  const GameView view = ApplyGameRules(GameRules::kNone, Name({"A"}), "");
  EXPECT_EQ(view.fate, NameFate::kNoRules);
  EXPECT_EQ(view.verdict, "no game rules known");
  EXPECT_EQ(view.glyph_count, 0);
}

TEST(GameRulesTest, ShownGlyphsRememberTheirSlots) {
  const GameView view = ApplyGameRules(GameRules::kQuake3, Name({"", "^1A", "^2B"}), "");
  ASSERT_EQ(view.glyph_count, 2);
  EXPECT_EQ(view.glyphs[0], (ShownGlyph{'A', 1, 2}));
  EXPECT_EQ(view.glyphs[1], (ShownGlyph{'B', 2, 3}));
}

// Whatever the name, Quake III shows at most the 35 bytes it keeps, each
// glyph from a slot in order, or its own "UnnamedPlayer".
TEST(GameRulesTest, Quake3NeverShowsMoreThanItKeeps) {
  for (int cell = 0; cell < kCellCount; ++cell) {
    for (const char* color : {"^7", "^^0", "^1"}) {
      const GameView view =
          ApplyGameRules(GameRules::kQuake3, Repeated(color + Quake3Table()[cell], 25), "");
      ASSERT_LE(view.glyph_count, 35) << cell;
      int slot = 0;
      for (const ShownGlyph& glyph : view.shown()) {
        if (glyph.slot == 0) continue;
        ASSERT_GE(glyph.slot, slot) << cell;
        slot = glyph.slot;
      }
    }
  }
}

}  // namespace
}  // namespace sigil
