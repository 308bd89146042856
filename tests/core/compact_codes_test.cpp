// SPDX-License-Identifier: MIT
#include "core/name/compact_codes.h"

#include <gtest/gtest.h>

#include <random>

#include "core/name/char_table.h"
#include "core/text/color_scheme.h"

namespace sigil {
namespace {

// A name given slot by slot; an empty code is a blank slot.
NameBytes Name(std::initializer_list<std::string> codes) {
  NameStrip strip;
  ModeSettings mode{"", CodeStyle::kPlain, "", ""};
  int k = 1;
  for (const std::string& code : codes) {
    strip.SelectSlot(k++);
    if (!code.empty()) (void)strip.AddChar(Glyph{}, code, mode);
  }
  return NameBytesOf(strip);
}

std::string Compact(std::initializer_list<std::string> codes) {
  return CompactColorCodes(Name(codes), Quake3Scheme()).bytes;
}

TEST(ColorRuleTest, TheTwoRulesDifferOnlyAfterACaret) {
  struct Case {
    std::string_view text;
    bool ioquake3;
    bool original;
  } cases[] = {
      {"^1", true, true},  {"^a", true, true},     {"^^", false, false}, {"^ ", false, true},
      {"^~", false, true}, {"^\xE9", false, true}, {"^", false, false},  {"x1", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsColorCode(c.text, 0, ColorRule::kIoquake3), c.ioquake3) << c.text;
    EXPECT_EQ(IsColorCode(c.text, 0, ColorRule::kOriginal), c.original) << c.text;
  }
  EXPECT_EQ(ColorIndexOf('8'), 0);  // black again, so the game drops it too
  EXPECT_EQ(ColorIndexOf('a'), 1);
}

TEST(ColorRuleTest, TwoCaretsBeforeZeroDrawACaretThenSwitchToBlack) {
  const std::vector<ColoredGlyph> expected = {{'A', 7}, {'^', 7}, {'B', 0}};
  EXPECT_EQ(ParseColoredGlyphs("^7A^^0B", ColorRule::kIoquake3), expected);
  EXPECT_EQ(ParseColoredGlyphs("^7A^^0B", ColorRule::kOriginal), expected);
}

TEST(CompactColorCodesTest, OneColourNameNeedsOneCode) {
  NameStrip strip;
  const ModeSettings white{"^7", CodeStyle::kColored, "name \"", "^7\"", GameFolder::kQuake3};
  for (int k = 0; k < kSlotCount; ++k) (void)strip.AddChar(Glyph{}, "A", white);
  EXPECT_EQ(strip.ComposeRawSource().size(), 75u);
  EXPECT_EQ(CompactColorCodes(NameBytesOf(strip), Quake3Scheme()).bytes,
            "^7" + std::string(25, 'A'));
}

TEST(CompactColorCodesTest, CodesOnlyWhereTheGameNeedsThem) {
  struct Case {
    std::initializer_list<std::string> slot_of;
    std::string compact;
  } cases[] = {
      {{"^1A", "^1B", "^4C"}, "^1AB^4C"},            // only where the colour changes
      {{"^1A", "^7 ", "^7   ", "^1B"}, "^1A    B"},  // spaces show no colour
      {{"^1A", "", "^1B"}, "^1A B"},                 // a blank slot stays a space
      {{"^7^", "^75"}, "^7^^75"},                    // a caret glyph before a digit
      {{"^7^", "^7^", "^7A"}, "^7^^^7A"},            // a run of carets needs one code
      {{"^7A", "^^0B", "^^0C"}, "^7A^^0B^^0C"},      // black's own caret glyph stays
      {{"^7^"}, "^7^"},                              // a caret at the end stays a glyph
      {{"^7^", "^7 ", "^1 "}, "^7^"},                // and so before spaces at the end
      {{"^1A", "^7 ", "", "^7 "}, "^1A"},            // which are not written
  };
  for (const Case& c : cases) EXPECT_EQ(Compact(c.slot_of), c.compact) << c.compact;
}

TEST(CompactColorCodesTest, ACaretBeforeABlankIsLeftAsItWasWritten) {
  // The original rule reads "^ " as a code, ioquake3 as two glyphs: no text
  // satisfies both, so the name keeps its codes.
  EXPECT_EQ(Compact({"^7^", "", "^7A"}), "^7^ ^7A");
}

TEST(CompactColorCodesTest, SlotsFollowTheirGlyphs) {
  const NameBytes compact = CompactColorCodes(Name({"^1A", "^1B", "^4C"}), Quake3Scheme());
  EXPECT_EQ(compact.slot_of, (std::vector<std::int8_t>{1, 1, 1, 2, 3, 3, 3}));
}

// Random names from the Quake III table and colour list, weighted towards
// the cells that make colour codes tricky: carets, digits, letters, blanks.
TEST(CompactColorCodesTest, EveryRandomNameLooksTheSameUnderBothRulesAndNeverGrows) {
  std::mt19937 random(20261216);
  const int tricky[] = {94, 94, 48, 55, 65, 97, 0, 9, 126, 233};
  std::uniform_int_distribution<int> any_cell(0, kCellCount - 1);
  std::uniform_int_distribution<int> any_color(0, static_cast<int>(kQuake3Colors.size()) - 1);
  std::uniform_int_distribution<int> choice(0, 9);
  for (int n = 0; n < 10000; ++n) {
    NameStrip strip;
    ModeSettings mode{"^7", CodeStyle::kColored, "", ""};
    const int length = 1 + choice(random) * 3 % kSlotCount;
    for (int k = 1; k <= length; ++k) {
      strip.SelectSlot(k);
      const int roll = choice(random);
      if (roll == 0) continue;  // left blank
      if (roll < 4) mode.color_code = kQuake3Colors[any_color(random)].code;
      const int cell = roll < 8 ? tricky[choice(random)] : any_cell(random);
      (void)strip.AddChar(Glyph{}, Quake3Table()[cell], mode);
    }
    const NameBytes written = NameBytesOf(strip);
    const NameBytes compact = CompactColorCodes(written, Quake3Scheme());
    ASSERT_LE(compact.bytes.size(), written.bytes.size()) << written.bytes;
    ASSERT_EQ(compact.slot_of.size(), compact.bytes.size());
    for (ColorRule rule : {ColorRule::kIoquake3, ColorRule::kOriginal}) {
      ASSERT_TRUE(LookTheSame(ParseColoredGlyphs(compact.bytes, rule),
                              ParseColoredGlyphs(written.bytes, rule)))
          << "written: " << written.bytes << "\ncompact: " << compact.bytes;
    }
  }
}

std::string CompactIn(ColorSchemeId scheme, std::initializer_list<std::string> codes) {
  return CompactColorCodes(Name(codes), SchemeOf(scheme)).bytes;
}

TEST(CompactColorCodesTest, EachSchemeCompactsByItsOwnEnginesReading) {
  using enum ColorSchemeId;
  struct Case {
    ColorSchemeId scheme;
    std::initializer_list<std::string> slot_of;
    std::string compact;
  } cases[] = {
      {kOpenArena, {"^8A", "^8B", "^0C"}, "^8AB^0C"},  // orange, then black as a plain code
      {kOpenArena, {"^7^", "^79"}, "^7^9"},            // "^9" is no code in OpenArena
      {kOpenArena, {"^7^", "^78"}, "^7^^78"},          // "^8" is one
      {kEnemyTerritory, {"^AA", "^AB", "^:C"}, "^AAB^:C"},
      {kEnemyTerritory, {"^7^", "^7a"}, "^7^^7a"},     // a letter after a caret is a code
      {kEnemyTerritory, {"^7^", "^7é"}, "^7^^7é"},     // and so is a high byte
      {kEnemyTerritory, {"^7^", "", "^7A"}, "^7^ A"},  // a blank is not
      {kEnemyTerritory, {"^7^", "^7^", "^7A"}, "^7^^^7A"},
      // DarkPlaces: "^xRGB" colours merge like any other; a caret is the
      // pair that draws one, which nothing after it joins.
      {kDarkPlaces, {"^xF80A", "^xF80B", "^1C"}, "^xF80AB^1C"},
      {kDarkPlaces, {"^7^^", "^7a", "^7^^", "^75"}, "^7^^a^^5"},
      {kDarkPlaces, {"^xabcA", "^xABCB"}, "^xABCAB"},
  };
  for (const Case& c : cases) EXPECT_EQ(CompactIn(c.scheme, c.slot_of), c.compact) << c.compact;
}

// Random names in every scheme, each with its own colours, read by each of
// its engines.
TEST(CompactColorCodesTest, EveryRandomNameInEverySchemeLooksTheSameToItsEngines) {
  std::mt19937 random(20261217);
  std::uniform_int_distribution<int> choice(0, 9);
  for (std::size_t id = 0; id < kColorSchemeCount; ++id) {
    const ColorScheme& scheme = SchemeOf(static_cast<ColorSchemeId>(id));
    std::uniform_int_distribution<std::size_t> any_color(0, scheme.colors.size() - 1);
    std::uniform_int_distribution<int> any_cell(0, kCellCount - 1);
    const int tricky[] = {'^', '^', '0', '9', 'a', 'A', ':', ' ', 0xE9, '~'};
    for (int n = 0; n < 3000; ++n) {
      NameStrip strip;
      ModeSettings mode{"^7", CodeStyle::kColored, "", ""};
      mode.scheme = &scheme;
      const int length = 1 + choice(random) * 3 % kSlotCount;
      for (int k = 1; k <= length; ++k) {
        strip.SelectSlot(k);
        const int roll = choice(random);
        if (roll == 0) continue;
        if (roll < 4) mode.color_code = scheme.colors[any_color(random)].code;
        const int cell = roll < 8 ? tricky[choice(random)] : any_cell(random);
        (void)strip.AddChar(Glyph{}, Quake3Table()[cell], mode);
      }
      const NameBytes written = NameBytesOf(strip);
      const NameBytes compact = CompactColorCodes(written, scheme);
      ASSERT_LE(compact.bytes.size(), written.bytes.size()) << written.bytes;
      for (const CodeReading& engine : scheme.drawn_by) {
        ASSERT_TRUE(LookTheSame(ParseColoredGlyphs(compact.bytes, engine),
                                ParseColoredGlyphs(written.bytes, engine)))
            << scheme.colors.size() << " colours\nwritten: " << written.bytes
            << "\ncompact: " << compact.bytes;
      }
    }
  }
}

TEST(CompactColorCodesTest, OutputsFollowTheModesChoice) {
  NameStrip strip;
  ModeSettings mode{"^1", CodeStyle::kColored, "name \"", "^7\"", GameFolder::kQuake3};
  (void)strip.AddChar(Glyph{}, "A", mode);
  (void)strip.AddChar(Glyph{}, "B", mode);
  EXPECT_EQ(strip.raw_source(), "^1A^1B");
  mode.color_codes = ColorCodes::kCompact;
  (void)strip.AddChar(Glyph{}, "C", mode);
  EXPECT_EQ(strip.raw_source(), "^1ABC");
  EXPECT_EQ(strip.command_line(), "name \"^1ABC^7\"");
  // The plain code style writes bytes, not codes: a caret there is a glyph.
  mode = {"", CodeStyle::kPlain, "", "", GameFolder::kQuake3, ColorCodes::kCompact};
  NameStrip plain;
  (void)plain.AddChar(Glyph{}, "^", mode);
  (void)plain.AddChar(Glyph{}, "1", mode);
  EXPECT_EQ(plain.raw_source(), "^1");
}

}  // namespace
}  // namespace sigil
