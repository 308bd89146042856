// SPDX-License-Identifier: MIT
// Every colour a mode's list offers, written as the program writes it, must
// reach the game: its rules keep the code, and the name shows in that colour.
#include <gtest/gtest.h>

#include <string>

#include "core/games/game_rules.h"
#include "core/games/mode_catalogue.h"
#include "core/name/compact_codes.h"
#include "core/name/name_decoder.h"
#include "core/name/name_strip.h"

namespace sigil {
namespace {

ModeSettings SettingsOf(const ModeEntry& entry, ColorCodes codes) {
  ModeSettings mode;
  mode.code_style = TableEntryOf(entry.table).style;
  mode.encoding = TableEntryOf(entry.table).encoding;
  mode.quoting = entry.quoting;
  mode.line_prefix = entry.line_prefix;
  mode.line_suffix = entry.line_suffix;
  mode.color_codes = codes;
  mode.scheme = &SchemeOf(entry.scheme);
  return mode;
}

struct Pick {
  char glyph;
  std::string_view code;  // the colour list's code
};

// The name bytes the program writes for the picks, in a fresh strip.
NameBytes Written(const ModeEntry& entry, ModeSettings mode, std::initializer_list<Pick> picks) {
  NameStrip strip;
  strip.NewName(mode);
  const CharSheet sheet;
  for (const Pick& pick : picks) {
    mode.color_code = pick.code;
    (void)strip.PickCell(static_cast<unsigned char>(pick.glyph), TableOf(entry.table), sheet, mode);
  }
  return WrittenNameBytes(strip, mode);
}

// ioquake3's ClientCleanName (code/game/g_client.c) drops every black code
// ("Disallow color black in names"); Quake III's list writes black as its
// two-caret "^^0", which id's 1.32 game code keeps behind a caret glyph. The
// Quake Live mode shares that list; its game code is closed.
bool BlackTheGameBans(const ModeEntry& entry, const SchemeColor& color) {
  return entry.scheme == ColorSchemeId::kQuake3 && color.index == 0;
}

TEST(ListedColorsInGameTest, EveryListedColourIsKeptAndShownAsThatColour) {
  for (const ModeEntry& entry : ModeCatalogue()) {
    if (entry.color_list != ColorList::kEnabled) continue;
    const ColorScheme& scheme = SchemeOf(entry.scheme);
    const std::string_view white = scheme.colors[scheme.RowOf(7)].code;
    for (const ColorCodes codes : {ColorCodes::kEveryGlyph, ColorCodes::kCompact}) {
      const ModeSettings mode = SettingsOf(entry, codes);
      for (const SchemeColor& color : scheme.colors) {
        if (BlackTheGameBans(entry, color)) continue;
        // The colour first, and after a white glyph.
        for (const bool first : {true, false}) {
          const NameBytes name = first ? Written(entry, mode, {{'A', color.code}, {'B', white}})
                                       : Written(entry, mode, {{'B', white}, {'A', color.code}});
          SCOPED_TRACE(std::string(entry.caption) + ", " + std::string(color.name) + ": " +
                       name.bytes);
          const GameView view = ApplyGameRules(entry.rules, name, entry.line_suffix, scheme);
          EXPECT_EQ(view.fate, NameFate::kKept) << view.verdict;
          ASSERT_EQ(view.glyph_count, 2) << view.verdict;
          const ShownGlyph& a = view.shown()[first ? 0 : 1];
          const ShownGlyph& b = view.shown()[first ? 1 : 0];
          EXPECT_EQ(a.byte, 'A');
          EXPECT_EQ(b.byte, 'B');
          EXPECT_EQ(a.color, color.index);
          EXPECT_EQ(scheme.RgbOf(a.color), color.rgb);
          EXPECT_EQ(b.color, 7);
        }
      }
    }
  }
}

TEST(ListedColorsInGameTest, QuakeThreeBlackIsDroppedAsTheGameSays) {
  const ModeEntry& entry = ModeOf(GameMode::kQuake3);
  const ModeSettings mode = SettingsOf(entry, ColorCodes::kEveryGlyph);
  const GameView view =
      ApplyGameRules(entry.rules, Written(entry, mode, {{'B', "^7"}, {'A', kQuake3Colors[2].code}}),
                     entry.line_suffix, SchemeOf(entry.scheme));
  EXPECT_NE(view.verdict.find("drops black colour codes"), std::string::npos) << view.verdict;
}

// A name written before colour 11 took its code from the refused ';' still
// reads back with that colour.
TEST(ListedColorsInGameTest, EnemyTerritoryStillReadsTheSemicolonColour) {
  const ModeEntry& entry = ModeOf(GameMode::kEnemyTerritory);
  const ModeSettings mode = SettingsOf(entry, ColorCodes::kEveryGlyph);
  const NameFormat format{entry.decode,      &TableOf(entry.table), entry.line_prefix,
                          entry.line_suffix, mode.color_codes,      mode.scheme,
                          mode.encoding,     mode.quoting};
  for (const std::string_view text : {"^;A", "^[A"}) {
    const DecodedName decoded = DecodeName(text, format);
    ASSERT_TRUE(decoded.ok()) << text;
    ASSERT_EQ(decoded.glyphs.size(), 1u) << text;
    EXPECT_EQ(decoded.glyphs[0], (DecodedGlyph{'A', 11})) << text;
  }
}

}  // namespace
}  // namespace sigil
