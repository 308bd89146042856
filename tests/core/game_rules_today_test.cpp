// SPDX-License-Identifier: MIT
// The name rules of OpenArena, ET: Legacy, Quake Live (minqlx) and today's
// QuakeWorld servers (mvdsv), as tables of cases. Each case names the source
// line it comes from, at the commits core/games/rules/steps.h cites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/games/game_rules.h"
#include "core/name/char_table.h"
#include "support/game_rules_in_mode.h"

namespace sigil {
namespace {

// What the game shows, as text: each glyph's byte, with the caret code of
// the mode's scheme before it wherever the colour changes.
std::string Shown(const GameRules* rules, const GameView& view) {
  const ColorScheme& scheme = SchemeOfRules(rules);
  std::string text;
  // Starting from no colour makes the first coloured glyph print its code even when that colour is
  // the default one, so a plain "A" reads "^7A" in the OpenArena table. Where the glyphs carry
  // kNoColor no code is printed, which is how the QuakeWorld rows can expect bare text.
  int color = kNoColor;
  for (const ShownGlyph& glyph : view.shown()) {
    if (glyph.color != color && glyph.color != kNoColor) {
      // An index the scheme lacks prints as "^?", so a wrong colour shows up as a readable
      // mismatch and ShortCodeOf is only asked for colours the scheme has.
      text += scheme.Has(glyph.color) ? scheme.ShortCodeOf(glyph.color) : "^?";
    }
    // The colour is stored even when it is kNoColor, so a coloured glyph that follows an
    // uncoloured one gets its code again.
    color = glyph.color;
    text += static_cast<char>(glyph.byte);
  }
  return text;
}

// One row of a table. The rows are brace lists filled in by position, so the order of the fields
// matters: swapping verdict and shown would still compile, since both are strings.
struct Case {
  const char* source;  // the line the case comes from
  NameBytes name;
  NameFate fate;
  // The whole sentence the player reads, not an excerpt. Where several rules act on one name,
  // their reasons are joined with "; ", so a change in wording or in the order of reasons breaks
  // rows here.
  std::string verdict;
  // The text that Shown builds from the glyphs. For a refused name it is the name the game gives
  // the player instead, such as "^7Nameless", or empty where the player gets no name at all.
  std::string shown;
};

// Runs each row through ApplyRules and compares fate, verdict and glyphs separately. A row can
// therefore have the right fate for the wrong reason and still fail.
void Check(const GameRules* rules, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // The tables spell their verdicts for a double quote as the third argument. The later tests
    // pass an empty string, and they search a verdict for a phrase at most, never compare it
    // whole.
    const GameView view = ApplyRules(rules, c.name, "\"");
    // EXPECT instead of ASSERT lets the remaining rows run after a mismatch, and the streamed
    // source tells which row failed.
    EXPECT_EQ(view.fate, c.fate) << c.source;
    EXPECT_EQ(view.verdict, c.verdict) << c.source;
    EXPECT_EQ(Shown(rules, view), c.shown) << c.source;
  }
}

// Exactly as long as the longest name the OpenArena and ET: Legacy rows accept. One more byte
// appended as a second slot gives the 36-byte cases on the far side of the limit.
const std::string k35(35, 'A');

// Colour codes count towards the length: "^8A^1B" is 6 bytes though it shows two letters. A caret
// pair that is no colour, as in "^9A", stays visible as text in the default colour 7. Black text
// survives only if some letter or digit has another colour: "^0A^1B" is kept, while "^0A^0B" loses
// its codes and becomes "^7AB".
TEST(TodaysGameRulesTest, OpenArena) {
  // Several rows pin rules acting one after another. In "^1\x80" plus "%", both bytes first turn
  // into dots, and as dots are neither letters nor digits the colour is then dropped too, giving
  // "^7..". A name that is too long is cut and counts as changed, but one with a backslash or
  // semicolon is replaced as a whole and counts as refused.
  Check(&kOpenArenaRules,
        {
            {"q_shared.h:369 ^8 is a colour", Slots({"^8A", "^1B"}), NameFate::kKept,
             "fits: 6 of 35 bytes", "^8A^1B"},
            {"q_shared.h:369 ^9 is not", Slots({"^9A"}), NameFate::kKept, "fits: 3 of 35 bytes",
             "^7^9A"},
            {"g_client.c:989 black is kept", Slots({"^0A", "^1B"}), NameFate::kKept,
             "fits: 6 of 35 bytes", "^0A^1B"},
            {"g_client.c:1018 no letter outside black", Slots({"^0A", "^0B"}), NameFate::kChanged,
             "no letter or digit outside black: OpenArena drops the colours and the bytes "
             "outside ASCII",
             "^7AB"},
            {"msg.c:522 high bytes read as dots", Slots({"^1\x80", "A"}), NameFate::kChanged,
             "the server reads % and bytes above 127 as dots", "^1.A"},
            {"g_client.c:1018 dots and no letter", Slots({"^1\x80", "%"}), NameFate::kChanged,
             "the server reads % and bytes above 127 as dots; no letter or digit outside black: "
             "OpenArena drops the colours and the bytes outside ASCII",
             "^7.."},
            {"g_client.c:1022 nothing visible", Slots({" ", "^0"}), NameFate::kChanged,
             "nothing left to show: the player is called Nameless and a number", "^7Nameless"},
            {"g_client.c:1022 colour codes only", Slots({"^1", "^2"}), NameFate::kChanged,
             "nothing left to show: the player is called Nameless and a number", "^7Nameless"},
            {"g_client.c:972 leading spaces", Slots({" ", " ", "^1A"}), NameFate::kChanged,
             "OpenArena drops leading spaces", "^1A"},
            {"g_client.c:979 runs of spaces", Slots({"A", "    ", "B"}), NameFate::kChanged,
             "OpenArena keeps three spaces in a row", "^7A   B"},
            {"g_local.h:245 35 bytes", Slots({k35}), NameFate::kKept, "fits: 35 of 35 bytes",
             "^7" + k35},
            {"g_local.h:245 36 bytes", Slots({k35, "B"}), NameFate::kChanged,
             "cut after slot 1: 36 bytes, OpenArena keeps 35", "^7" + k35},
            {"q_shared.c:1164 backslash", Slots({"A", "\\"}), NameFate::kRefused,
             "OpenArena refuses a backslash in a name: the player is called Nameless and a number",
             "^7Nameless"},
            {"q_shared.c:1164 semicolon", Slots({"A;"}), NameFate::kRefused,
             "OpenArena refuses a semicolon in a name: the player is called Nameless and a number",
             "^7Nameless"},
        });
}

// The client's removal of foreign bytes comes before the length check: 35 letters and 0x90 make 36
// bytes, yet the player is not kicked, because 35 remain. It also comes before the UTF-8 decoding,
// so the continuation bytes in the UTF-8 rows all lie above 0xA0; a lower one would be gone before
// it could be decoded.
TEST(TodaysGameRulesTest, EnemyTerritory) {
  // The high-byte row follows the same sum as the letters: 0xC1 is 193, less 48 is 145, and 145 &
  // 31 is 17, hence "^A". In the row with a lone 0xE2, that byte announces three bytes and takes
  // "^1" with it, so "A" stays in the default colour. Some literals are split, as in "\xD7" "B",
  // because a hex escape would otherwise read the letter B as one more digit.
  Check(&kEnemyTerritoryRules,
        {
            // q_shared.h:825 ColorIndex ((c) - '0') & 31: "^a" and "^A" are
            // both 17, "^q" is red, S_COLOR_BLUE "^$" is 20 ('D').
            {"q_shared.h:825 letters", Slots({"^aA", "^qB", "^$C"}), NameFate::kKept,
             "fits: 9 of 35 bytes", "^AA^1B^DC"},
            {"q_shared.h:929 a high byte is a code", Slots({"^\xC1X"}), NameFate::kKept,
             "fits: 3 of 35 bytes", "^AX"},
            {"q_shared.h:918 a caret after a caret is a glyph", Slots({"^^A"}), NameFate::kKept,
             "fits: 3 of 35 bytes", "^7^"},
            {"q_shared.h:926 a space is no code", Slots({"^ A"}), NameFate::kKept,
             "fits: 3 of 35 bytes", "^7^ A"},
            {"cg_drawtools.c:1436 ^* is the text colour", Slots({"^1A", "^*B"}), NameFate::kKept,
             "fits: 6 of 35 bytes", "^1A^7B"},
            {"msg.c:807 % read as a dot, high bytes kept", Slots({"%\xC1"}), NameFate::kChanged,
             "the server reads % as a dot", "^7.\xC1"},
            {"g_client.c:1487 black is kept", Slots({"^0A"}), NameFate::kKept,
             "fits: 3 of 35 bytes", "^0A"},
            {"g_client.c:1508 leading spaces", Slots({"  ", "A"}), NameFate::kChanged,
             "ET: Legacy drops leading spaces", "^7A"},
            {"g_client.c:1508 a space after a code leads no more", Slots({"^1", " A"}),
             NameFate::kKept, "fits: 4 of 35 bytes", "^1 A"},
            {"g_client.c:1535 runs of spaces", Slots({"A", "     ", "B"}), NameFate::kChanged,
             "ET: Legacy keeps three spaces in a row", "^7A   B"},
            {"g_client.c:1517 a caret at the end", Slots({"A", "^"}), NameFate::kChanged,
             "ET: Legacy drops the caret at the end", "^7A"},
            {"g_client.c:1560 colour codes only", Slots({"^1", "^2"}), NameFate::kChanged,
             "nothing left to show: the player is called UnnamedPlayer", "^7UnnamedPlayer"},
            {"g_client.c:1877 35 bytes", Slots({k35}), NameFate::kKept, "fits: 35 of 35 bytes",
             "^7" + k35},
            {"g_client.c:1877 36 bytes", Slots({k35, "^"}), NameFate::kRefused,
             "kicked: 36 bytes, ET: Legacy kicks a player whose name has 36 or more", ""},
            {"g_client.c:2331 backslash", Slots({"A\\"}), NameFate::kRefused,
             "ET: Legacy refuses a backslash in a name: the server turns a player with no name "
             "away",
             ""},
            {"g_client.c:2331 semicolon", Slots({"A", ";"}), NameFate::kRefused,
             "ET: Legacy refuses a semicolon in a name: the server turns a player with no name "
             "away",
             ""},
            // The client's Cvar_ClearForeignCharacters, before anything else.
            {"cvar.c:291 a code left alone", Slots({"^3", "\x8F"}), NameFate::kChanged,
             "nothing left to show: the player is called UnnamedPlayer; the ET: Legacy client "
             "drops 1 byte in 0x80-0xA0 or 0xFF",
             "^7UnnamedPlayer"},
            {"cvar.c:291 0x80, 0xA0 and 0xFF go", Slots({"^1A", "\x80\xA0\xFF", "^2B"}),
             NameFate::kChanged, "the ET: Legacy client drops 3 bytes in 0x80-0xA0 or 0xFF",
             "^1A^2B"},
            {"cvar.c:291 0xA1 and 0xFE stay", Slots({"A", "\xA1", "\xFE"}), NameFate::kKept,
             "fits: 3 of 35 bytes", "^7A\xA1\xFE"},
            {"g_client.c:2331 nothing left", Slots({"\x81", "\x9F"}), NameFate::kRefused,
             "the ET: Legacy client drops 2 bytes in 0x80-0xA0 or 0xFF, which leaves no name: the "
             "server turns a player with no name away",
             ""},
            {"cvar.c:291 before the length", Slots({k35, "\x90"}), NameFate::kChanged,
             "the ET: Legacy client drops 1 byte in 0x80-0xA0 or 0xFF", "^7" + k35},
            // The cgame draws the name as UTF-8.
            {"q_unicode.c:540 two bytes, one character", Slots({"\xC3", "\xA9", "^1B"}),
             NameFate::kChanged, "ET: Legacy draws 2 bytes as 1 UTF-8 character", "^7\xE9^1B"},
            {"q_unicode.c:718 beyond U+052F", Slots({"\xE2\xAC\xA1", "B"}), NameFate::kChanged,
             "ET: Legacy draws 3 bytes as 1 UTF-8 character",
             "^7\xD7"
             "B"},
            {"q_unicode.c:718 no cell for Cyrillic", Slots({"\xD0\xAF"}), NameFate::kChanged,
             "ET: Legacy draws 2 bytes as 1 UTF-8 character", "^7?"},
            {"q_unicode.c:47 a lead byte swallows what follows", Slots({"\xE2", "^1A", "B"}),
             NameFate::kChanged,
             "ET: Legacy skips 2 bytes after a byte that starts no UTF-8 character",
             "^7\xE2"
             "AB"},
            {"q_unicode.c:47 C0 is one byte", Slots({"\xC0\xA9", "B"}), NameFate::kKept,
             "fits: 3 of 35 bytes",
             "^7\xC0\xA9"
             "B"},
        });
}

// A name that is accepted always carries the Steam clause, whether it was kept or changed, and it
// quotes the name without its colour codes. A refused one has only the reason and shows nothing.
// Unlike in the ET: Legacy table, the two bytes of a UTF-8 character stay two glyphs here.
TEST(TodaysGameRulesTest, QuakeLiveWithMinqlx) {
  // Two bytes short of the limit, to leave room for one colour code: "^1" and 34 letters make 36.
  // With "^3^1" in front the name is 38 bytes as typed but 36 once the codes are merged, which
  // proves that the length is taken after merging.
  const std::string k34(34, 'A');
  Check(&kQuakeLiveRules,
        {
            {"names.py:96 the name after ^7", Slots({"^1A", "^2B"}), NameFate::kKept,
             "fits: 6 of 36 bytes; without colours, \"AB\" must match your Steam name in any case",
             "^1A^2B"},
            {"names.py:22 codes in a row merge", Slots({"^1^2A"}), NameFate::kChanged,
             "minqlx merges colour codes in a row; without colours, \"A\" must match your Steam "
             "name in any case",
             "^2A"},
            {"names.py:22 a caret pair is a code there", Slots({"^^1A"}), NameFate::kKept,
             "fits: 4 of 36 bytes; without colours, \"^A\" must match your Steam name in any case",
             "^7^^1A"},
            {"names.py:82 36 bytes", Slots({"^1", k34}), NameFate::kKept,
             "fits: 36 of 36 bytes; without colours, \"" + k34 +
                 "\" must match your Steam name in any case",
             "^1" + k34},
            {"names.py:82 37 bytes", Slots({"^1", k34, "B"}), NameFate::kRefused,
             "too long: 37 bytes, minqlx's !name takes 36", ""},
            {"names.py:82 counted after merging", Slots({"^3^1", k34}), NameFate::kChanged,
             "minqlx merges colour codes in a row; without colours, \"" + k34 +
                 "\" must match your Steam name in any case",
             "^1" + k34},
            {"names.py:88 backslash", Slots({"A\\"}), NameFate::kRefused,
             "minqlx refuses a backslash in a name", ""},
            {"names.py:91 blank", Slots({"^1 ", "^2"}), NameFate::kRefused,
             "minqlx refuses a name with nothing but colours and spaces", ""},
            {"_commands.py:61 words", Slots({"  A", "\t  ", "B "}), NameFate::kChanged,
             "minqlx keeps one space between words; without colours, \"A B\" must match your Steam "
             "name in any case",
             "^7A B"},
            {"python_dispatchers.c:16 not UTF-8", Slots({"\xC1", "A"}), NameFate::kChanged,
             "minqlx drops 1 byte that is not UTF-8; without colours, \"A\" must match your Steam "
             "name in any case",
             "^7A"},
            {"python_dispatchers.c:16 UTF-8", Slots({"\xC3\xA9"}), NameFate::kKept,
             "fits: 2 of 36 bytes; without colours, \"\xC3\xA9\" must match your Steam name in any "
             "case",
             "^7\xC3\xA9"},
            {"_handlers.py:75 double quotes", Slots({"A\"", "B"}), NameFate::kChanged,
             "minqlx drops double quotes; without colours, \"AB\" must match your Steam name in "
             "any case",
             "^7AB"},
            {"_commands.py:61 nothing", Slots({"\x80", " "}), NameFate::kRefused,
             "minqlx sees no name: !name alone forgets a registered name", ""},
        });
}

TEST(TodaysGameRulesTest, QuakeWorldOnMvdsv) {
  // The two lengths belong to different programs: mvdsv keeps 31 characters, and id's client shows
  // 15 of them. A name of 16 to 31 characters is therefore cut on screen only, and the verdict has
  // to say which of the two did the cutting.
  const std::string k31(31, 'A');
  const std::string k15(15, 'A');
  // Shared by the rows where the connection itself is refused. They expect an empty shown text,
  // while a name that is merely refused leaves the player as "unnamed".
  const std::string kNeverGetsIn =
      "mvdsv refuses the connection for &c or &r in the userinfo (\"Invalid userinfo, perhaps &c "
      "sequences\"): the player never gets in";
  // The cut comes before the trim: "A", 30 spaces and "B" are 32 characters, the cut to 31 removes
  // the "B", and trimming then leaves "A", too short for the client's limit to be mentioned. Bytes
  // with the high bit count as their plain twins for mvdsv's checks: 0xDC is a backslash plus
  // 0x80, 0xA0 a space, 0xE3 a "c". A plain backslash meets an earlier refusal, so its verdict
  // differs from that of 0xDC.
  Check(
      &kQuakeWorldRules,
      {
          {"sv_main.c:3734 fits", Slots({"A", "\xC1"}), NameFate::kKept, "fits: 2 of 15 characters",
           "A\xC1"},
          {"cl_parse.c:938 15 bytes shown", Slots({k15}), NameFate::kKept,
           "fits: 15 of 15 characters", k15},
          {"cl_parse.c:938 16 bytes", Slots({k15, "B"}), NameFate::kChanged,
           "cut after slot 1: 16 characters, id's QuakeWorld client shows 15; mvdsv keeps them all",
           k15},
          {"sv_main.c:3734 31 bytes kept", Slots({k31, "B"}), NameFate::kChanged,
           "cut after slot 1: 32 characters, id's QuakeWorld client shows 15; mvdsv keeps 31", k15},
          {"sv_main.c:3751 cut, then trimmed", Slots({std::string(30, 'A'), " ", "B"}),
           NameFate::kChanged,
           "cut after slot 1: 32 characters, id's QuakeWorld client shows 15; mvdsv keeps 31; "
           "trims spaces at the ends",
           k15},
          {"sv_main.c:3751 mvdsv's cut, trimmed to fewer than 16",
           Slots({"A", std::string(30, ' '), "B"}), NameFate::kChanged,
           "cut after slot 1: 32 characters, mvdsv keeps 31; trims spaces at the ends", "A"},
          {"sv_main.c:3745 spaces with the high bit", Slots({" ", "A", "\xA0"}), NameFate::kChanged,
           "QuakeWorld trims spaces at the ends", "A"},
          {"common.c:1283 dollar", Slots({"A$"}), NameFate::kRefused,
           "mvdsv refuses a dollar sign in a name: the player is called unnamed", "unnamed"},
          {"sv_main.c:3738 hash", Slots({"#1"}), NameFate::kRefused,
           "mvdsv refuses a hash sign in a name: the player is called unnamed", "unnamed"},
          {"common.c:1285 semicolon", Slots({"A", ";"}), NameFate::kRefused,
           "mvdsv refuses a semicolon in a name: the player is called unnamed", "unnamed"},
          {"common.c:1275 backslash with the high bit", Slots({"A", "\xDC"}), NameFate::kRefused,
           "mvdsv refuses a backslash in a name: the player is called unnamed", "unnamed"},
          {"sv_main.c:924 &c", Slots({"&c", "f00A"}), NameFate::kRefused, kNeverGetsIn, ""},
          {"sv_main.c:924 &r", Slots({"A&r"}), NameFate::kRefused, kNeverGetsIn, ""},
          // Checked before mvdsv looks for what it refuses in a name.
          {"sv_main.c:924 &c before $", Slots({"$&c"}), NameFate::kRefused, kNeverGetsIn, ""},
          // The client drops the control byte between them first.
          {"sv_main.c:924 &, control byte, r", Slots({"&", "\x01", "rA"}), NameFate::kRefused,
           kNeverGetsIn, ""},
          // strstr: another case, or the high bit, is no code.
          {"sv_main.c:924 &C",
           Slots({"&C",
                  "\xA6"
                  "c"}),
           NameFate::kKept, "fits: 4 of 15 characters",
           "&C\xA6"
           "c"},
          {"common.c:1876 console in red", Slots({"\xE3", "ONSOLE"}), NameFate::kRefused,
           "mvdsv will not take this name: the player is called unnamed", "unnamed"},
          {"sv_main.c:3766 spaces only", Slots({"  "}), NameFate::kRefused,
           "mvdsv will not take this name: the player is called unnamed", "unnamed"},
          {"QW common.c Info_SetValueForStarKey 64 bytes",
           Slots({std::string(32, 'A'), std::string(32, 'B')}), NameFate::kRefused,
           "too long: 64 bytes, QuakeWorld takes 63: the player keeps the name they had "
           "(\"unnamed\" at first)",
           "unnamed"},
          {"QW common.c Info_SetValueForStarKey 63 bytes",
           Slots({std::string(31, 'A'), std::string(32, 'B')}), NameFate::kChanged,
           "cut after slot 1: 63 characters, id's QuakeWorld client shows 15; mvdsv keeps 31", k15},
          {"QW common.c Info_SetValueForStarKey backslash", Slots({"A", "\\"}), NameFate::kRefused,
           "QuakeWorld refuses a backslash in a name: the player keeps the name they had "
           "(\"unnamed\" at first)",
           "unnamed"},
          {"QW common.c Info_SetValueForStarKey control bytes", Slots({"A", "\x05", "\x0E"}),
           NameFate::kChanged, "QuakeWorld drops 1 control byte", "A\x0E"},
      });
}

// Whatever the name, each game shows colours of its own table only, at most
// the bytes it keeps, and every glyph from a slot in order.
TEST(TodaysGameRulesTest, ShownGlyphsStayInsideTheGamesTables) {
  for (const GameRules* rules : {&kOpenArenaRules, &kEnemyTerritoryRules, &kQuakeLiveRules}) {
    // An exclusive upper bound: colour indices run from 0 to palette - 1.
    const int palette = SchemeOfRules(rules).palette_size;
    // Tries each byte value after the caret, whether or not the game takes it for a colour. Zero
    // is left out because it would end a C string.
    for (int after_caret = 1; after_caret < 256; ++after_caret) {
      // Steps of 37 sample the cells (0, 37, 74, 111 and so on) instead of visiting each one,
      // which keeps three nested loops over three games affordable.
      for (int cell = 0; cell < kCellCount; cell += 37) {
        // Each slot is three bytes: a caret, the byte under test and one cell. Cell 0 is swapped
        // for 'A' so that no zero byte gets into the name.
        const std::string slot = std::string("^") + static_cast<char>(after_caret) +
                                 static_cast<char>(cell == 0 ? 'A' : cell);
        // 33 bytes, which ET takes, and 42, which OpenArena cuts.
        for (int slots : {11, 14}) {
          NameBytes name;
          // Slots are numbered from 1, which leaves 0 free for glyphs that come from no slot.
          for (int k = 1; k <= slots; ++k) {
            name.bytes += slot;
            // slot_of runs parallel to bytes, one entry for each byte, so it must grow by
            // slot.size() whenever a slot is appended. The entries are 8 bits wide and signed,
            // which limits slot numbers to 127.
            name.slot_of.insert(name.slot_of.end(), slot.size(), static_cast<std::int8_t>(k));
          }
          const GameView view = ApplyRules(rules, name, "");
          // 36 is the largest limit among the three games: the tables above give 35 for OpenArena
          // and ET: Legacy and 36 for Quake Live.
          ASSERT_LE(view.glyph_count, 36) << after_caret << " " << cell;
          int last_slot = 0;
          for (const ShownGlyph& glyph : view.shown()) {
            ASSERT_GE(glyph.color, 0) << after_caret;
            ASSERT_LT(glyph.color, palette) << after_caret;
            // Glyphs without a slot, numbered 0, would break the ascending order, so they are left
            // out of the order check. Their colour has already been checked by then.
            if (glyph.slot == 0) continue;
            // Equal numbers are allowed, since one slot can show several glyphs: where "^9" is no
            // colour, the caret, the 9 and the cell all come from the same slot.
            ASSERT_GE(glyph.slot, last_slot) << after_caret;
            last_slot = glyph.slot;
          }
        }
      }
    }
  }
}

// No byte the ET: Legacy client drops ever shows, whatever stands around it:
// every pair of bytes after a white letter, and a colour code before them.
TEST(TodaysGameRulesTest, EnemyTerritoryNeverShowsWhatItsClientDrops) {
  // Both ends of the range are included. The parameter is unsigned because plain char may be
  // signed, and a byte such as 0x80 would then be negative and fail the comparison.
  const auto dropped = [](unsigned char c) { return (c >= 0x80 && c <= 0xA0) || c == 0xFF; };
  for (int first = 1; first < 256; ++first) {
    for (int second = 1; second < 256; ++second) {
      // The leading "A" makes sure a name remains even when both bytes under test are dropped.
      // Each byte has a slot of its own, yet the two can still act together, as a caret and its
      // colour or as a UTF-8 pair.
      const GameView view = ApplyRules(&kEnemyTerritoryRules,
                                       Slots({"^7A", "^1", std::string(1, static_cast<char>(first)),
                                              std::string(1, static_cast<char>(second))}),
                                       "");
      // Only UTF-8's U+00FF (C3 BF) draws the cell 0xFF.
      const bool utf8 = view.verdict.find("UTF-8 character") != std::string::npos;
      // C3 BF decodes to U+00FF, as (0x03 << 6) | 0x3F is 0xFF, and neither byte is in the dropped
      // range. The two-byte forms of U+0080 to U+00A0 end in 0x80 to 0xA0, bytes the client has
      // already removed, so 0xFF is the only exception needed.
      for (const ShownGlyph& glyph : view.shown()) {
        ASSERT_FALSE(dropped(glyph.byte) && !(glyph.byte == 0xFF && utf8))
            << first << " " << second << ": " << view.verdict;
      }
      // Worked out from the input alone, so that the verdict is compared with something
      // independent of ApplyRules.
      const bool foreign =
          dropped(static_cast<unsigned char>(first)) || dropped(static_cast<unsigned char>(second));
      // Stands after the glyph loop on purpose: a refused name skips only the check of the
      // verdict's wording, and what it shows has still been checked.
      if (view.fate == NameFate::kRefused) continue;  // for a byte the client refuses
      // The comparison works both ways: the verdict must mention the drop when either byte is
      // foreign, and must not mention it when neither is.
      ASSERT_EQ(view.verdict.find("the ET: Legacy client drops") != std::string::npos, foreign)
          << first << " " << second << ": " << view.verdict;
    }
  }
}

// Every colour of the mode's scheme is selected by its own code, as the game
// reads it, and the game keeps the code.
TEST(TodaysGameRulesTest, EachColourCodeSelectsItsIndex) {
  for (const GameRules* rules : {&kOpenArenaRules, &kEnemyTerritoryRules, &kQuakeLiveRules}) {
    const ColorScheme& scheme = SchemeOfRules(rules);
    // Without this an empty table would let the loop below pass without checking a single colour.
    ASSERT_FALSE(scheme.colors.empty());
    // The second slot "^1B" is there for black: "^0A" alone has no letter outside black, so
    // OpenArena would drop its colour and the first glyph would no longer have index 0.
    for (const SchemeColor& color : scheme.colors) {
      // A letter after the colour, so that OpenArena counts it as shown.
      const GameView view =
          ApplyRules(rules, Slots({scheme.ShortCodeOf(color.index) + "A", "^1B"}), "");
      EXPECT_NE(view.fate, NameFate::kRefused) << color.name;
      // Guards the read of glyphs[0] below. A failed ASSERT leaves the test, while EXPECT would go
      // on and read a glyph that was never filled in.
      ASSERT_GE(view.glyph_count, 1);
      // The first glyph is the "A" straight after the code, because a code the game recognises
      // draws nothing itself.
      EXPECT_EQ(view.glyphs[0].color, color.index) << rules->game << " " << color.name;
    }
  }
  // Nine colours are the codes "^0" to "^8". ET: Legacy has 32 because its index is masked with
  // 31, giving 0 to 31.
  EXPECT_EQ(SchemeOfRules(&kOpenArenaRules).colors.size(), 9u);
  EXPECT_EQ(SchemeOfRules(&kEnemyTerritoryRules).colors.size(), 32u);
  // q_math.c: OpenArena's orange (1.00, 0.43, 0.00), ET's md.orange '@' (0.5,
  // 0.25, 0); the renderer's RB_SetColor (tr_backend.c) truncates each
  // channel times 255 to a byte.
  EXPECT_EQ(SchemeOfRules(&kOpenArenaRules).RgbOf(8), (Rgb{255, 109, 0}));
  // '@' is 64, and 64 - 48 is index 16. Truncation matters here: 0.5 * 255 is 127.5 and becomes
  // 127, and 0.25 * 255 is 63.75 and becomes 63, where rounding would give 128 and 64.
  EXPECT_EQ(SchemeOfRules(&kEnemyTerritoryRules).RgbOf(16), (Rgb{127, 63, 0}));
}

// The limit the colour effects fit names to is where each game's own rules
// stop keeping a name whole: a name of that many bytes is kept, one more is not.
TEST(NameBytesTest, AtTheLimitKeptOneMoreNot) {
  for (const GameRules* rules :
       {&kQuake3Rules, &kOpenArenaRules, &kEnemyTerritoryRules, &kQuakeLiveRules}) {
    // The limit counts bytes as written, colour codes included, so the names built below spend two
    // of them on "^1".
    const int limit = rules->name_bytes;
    const auto name = [](int bytes) {
      // Needs at least 2 bytes: a smaller number would make the difference negative, and the cast
      // to size_t would turn it into a huge length. The letters are red, so OpenArena's rule about
      // black text cannot change the name and only the length decides.
      NameBytes written{"^1" + std::string(static_cast<std::size_t>(bytes - 2), 'a'), {}};
      // Puts each byte in slot 1. It has to follow the construction of bytes, whose size it uses.
      written.slot_of.assign(written.bytes.size(), 1);
      return written;
    };
    EXPECT_EQ(ApplyRules(rules, name(limit), "").fate, NameFate::kKept) << rules->game;
    // Only "not kept" is asked for, because the games differ past the limit: OpenArena cuts the
    // name and reports it as changed, while ET: Legacy and minqlx refuse it.
    EXPECT_NE(ApplyRules(rules, name(limit + 1), "").fate, NameFate::kKept) << rules->game;
  }
}

}  // namespace
}  // namespace sigil
