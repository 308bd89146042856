// SPDX-License-Identifier: MIT
#include "core/games/game_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "core/name/char_table.h"
#include "support/game_rules_in_mode.h"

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

// The scoreboard's second charset: each byte with its high bit flipped.
std::string Alt(std::string text) {
  for (char& c : text) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0x80);
  return text;
}

// The closing text each mode writes after the name.
std::string_view SuffixOf(const GameRules* rules) {
  return rules == &kQuake3Rules ? "^7\" //SGC G2 v6.0" : "\" //SGC G2 v6.0";
}

struct Case {
  const char* what;
  const GameRules* rules;
  NameBytes name;
  NameFate fate;
  std::string verdict;
  std::string shown;
};

void Check(const Case& c) {
  const GameView view = ApplyRules(c.rules, c.name, SuffixOf(c.rules));
  EXPECT_EQ(view.fate, c.fate) << c.what;
  EXPECT_EQ(view.verdict, c.verdict) << c.what;
  EXPECT_EQ(Shown(view), c.shown) << c.what;
}

TEST(GameRulesTest, Quake3) {
  const GameRules* q3 = &kQuake3Rules;
  const Case cases[] = {
      {"fits", q3, Name({"^1A", "^7B"}), NameFate::kKept, "fits: 8 of 35 bytes with the closing ^7",
       "^1A^7B"},
      {"cut", q3, Repeated("^7A", 25), NameFate::kChanged,
       "cut after slot 11: 77 bytes with the closing ^7, Quake III keeps 35", "^7AAAAAAAAAAA"},
      {"compact fits", q3, Name({"^7AAAAAAAAAAAAAAAAAAAAAAAAA"}), NameFate::kKept,
       "fits: 29 of 35 bytes with the closing ^7", "^7AAAAAAAAAAAAAAAAAAAAAAAAA"},
      // 35 bytes leave no room for the closing ^7, which goes unseen; 34
      // leave room for its caret only.
      {"35 bytes", q3, Name({std::string(35, 'A')}), NameFate::kKept,
       "fits: 35 of 35 bytes with the closing ^7", "^7" + std::string(35, 'A')},
      {"stray caret", q3, Name({std::string(34, 'A')}), NameFate::kChanged,
       "Quake III keeps only the caret of the closing ^7: a stray caret shows at the end; id's "
       "1.32 servers drop a colour code that does not fit",
       "^7" + std::string(34, 'A') + "^"},
      {"high byte", q3, Name({"^3\xE9"}), NameFate::kChanged,
       "Quake III shows 1 byte above 127 or % as a dot", "^3."},
      {"percent", q3, Name({"^7A", "^7%", "^7\x80"}), NameFate::kChanged,
       "Quake III shows 2 bytes above 127 or % as dots", "^7A.."},
      {"control byte", q3, Name({"^5\x02"}), NameFate::kRefused,
       "current ioquake3 servers refuse the control byte in slot 1: the player is called badinfo "
       "and dropped; older servers keep it",
       "^7badinfo"},
      {"delete byte", q3, Name({"^7A", "^7\x7F"}), NameFate::kRefused,
       "current ioquake3 servers refuse the control byte in slot 2: the player is called badinfo "
       "and dropped; older servers keep it",
       "^7badinfo"},
      {"backslash", q3, Name({"^7A", "^7\\"}), NameFate::kRefused,
       "Quake III refuses a backslash in a name: the player is called UnnamedPlayer",
       "^7UnnamedPlayer"},
      {"semicolon", q3, Name({"^7;"}), NameFate::kRefused,
       "Quake III refuses a semicolon in a name: the player is called UnnamedPlayer",
       "^7UnnamedPlayer"},
      // The command ends at the line feed; the name has no closing ^7 then.
      {"line feed", q3, Name({"^7A", "\n", "^7B"}), NameFate::kChanged,
       "Quake III ends the name at the line feed in slot 2", "^7A"},
      {"carriage return", q3, Name({"^7A", "\r", "^7B"}), NameFate::kChanged,
       "Quake III ends the name at the carriage return in slot 2", "^7A"},
      // The words after the quote join the name, the comment's text too.
      {"stray quote", q3, Name({"^7A", "\"", "^7B"}), NameFate::kChanged,
       "Quake III takes the double quote in slot 2 for the name's end and joins the words after "
       "it with spaces",
       "^7A B  //SGC G2 v6.0"},
      // Outside quotes the engine's signed char makes a high byte a blank.
      {"high byte after a stray quote", q3, Name({"^7A", "\"", "\xE9", "^7B", "\"", "^7C"}),
       NameFate::kChanged,
       "Quake III takes the double quote in slot 2 for the name's end and joins the words after "
       "it with spaces",
       "^7A B C"},
      {"semicolon after a stray quote", q3, Name({"^7A", "\"", ";", "^7B"}), NameFate::kChanged,
       "Quake III ends the name at the semicolon in slot 3; takes the double quote in slot 2 for "
       "the name's end and joins the words after "
       "it with spaces",
       "^7A"},
      // The black code goes caret and all; the caret glyph written before it
      // then makes a code of the next letter, which vanishes too. id's game
      // code reads the two carets as a code instead.
      {"black", q3, Name({"^7A", "^^0B"}), NameFate::kChanged,
       "Quake III drops black colour codes; id's 1.32 servers take a caret and any character "
       "after it for a colour code",
       "^7A"},
      {"only black", q3, Name({"^^0A"}), NameFate::kChanged,
       "nothing left to show: the player is called UnnamedPlayer; id's 1.32 servers take a caret "
       "and any character after it for a colour code",
       "^7UnnamedPlayer"},
      {"caret and a sign", q3, Name({"^7A", "^7^!B"}), NameFate::kChanged,
       "fits: 10 of 35 bytes with the closing ^7; id's 1.32 servers take a caret and any "
       "character after it for a colour code",
       "^7A^!B"},
      {"lone caret at the end", q3, Name({"^7A", "^7^", "\n"}), NameFate::kChanged,
       "Quake III ends the name at the line feed in slot 3; id's 1.32 servers drop the lone "
       "caret at the end",
       "^7A^"},
      {"leading", q3, Name({"", "^7A"}), NameFate::kChanged, "Quake III drops leading spaces",
       "^7A"},
      {"spaces", q3, Name({"^7A", "", "", "", "", "^7B"}), NameFate::kChanged,
       "Quake III keeps three spaces in a row", "^7A   B"},
      {"cut and black", q3, Repeated("^7A^^0B", 8), NameFate::kChanged,
       "cut after slot 7: 58 bytes with the closing ^7, Quake III keeps 35; drops black colour "
       "codes; id's 1.32 servers take a caret and any character after it for a colour code and "
       "drop a colour code that does not fit",
       "^7AAAAAAA^^"},
  };
  for (const Case& c : cases) Check(c);
}

// Urban Terror's engine (FrozenSand ioq3-for-UrbanTerror-4); its game code
// is closed, which every verdict that gets past the engine says.
TEST(GameRulesTest, UrbanTerror) {
  const GameRules* ut = &kUrbanTerrorRules;
  const std::string closed = "; the game's own name checks are not public";
  const Case cases[] = {
      // q_shared.h:364 ColorIndex is ((c) - '0') % 10 into q_math.c:50's
      // ten colours: ^8 and ^9 are orange and olive, not black and red.
      {"ten colours", ut, Name({"^1A", "^8B", "^9C"}), NameFate::kKept,
       "fits: 9 of 31 bytes" + closed, "^1A^8B^9C"},
      // q_shared.h:352 Q_IsColorString is "^[0-9]": "^a" is two glyphs.
      {"caret and a letter", ut, Name({"^7A", "^a"}), NameFate::kKept,
       "fits: 5 of 31 bytes" + closed, "^7A^a"},
      // sv_client.c:1261 Q_strncpyz into server.h:135 name[MAX_NAME_LENGTH],
      // q_shared.h:194 32: 31 bytes and the zero.
      {"31 bytes", ut, Name({std::string(31, 'A')}), NameFate::kKept,
       "fits: 31 of 31 bytes" + closed, "^7" + std::string(31, 'A')},
      {"32 bytes", ut, Name({std::string(31, 'A'), "B"}), NameFate::kChanged,
       "cut after slot 1: 32 bytes, Urban Terror's engine keeps 31" + closed,
       "^7" + std::string(31, 'A')},
      // A colour code across the limit keeps its caret, drawn as a glyph.
      {"code at the limit", ut, Name({std::string(30, 'A'), "^1B"}), NameFate::kChanged,
       "cut after slot 2: 33 bytes, Urban Terror's engine keeps 31" + closed,
       "^7" + std::string(30, 'A') + "^"},
      {"code ending at the limit", ut, Name({std::string(29, 'A'), "^1", "B"}), NameFate::kChanged,
       "cut after slot 1: 32 bytes, Urban Terror's engine keeps 31" + closed,
       "^7" + std::string(29, 'A')},
      // q_shared.c:1409 Info_SetValueForKey's blacklist: no name reaches the
      // server.
      {"backslash", ut, Name({"^7A", "^7\\"}), NameFate::kRefused,
       "Urban Terror's engine refuses a backslash in a name: the server gets none; what the game "
       "calls the player is not public",
       ""},
      {"semicolon", ut, Name({"^7;"}), NameFate::kRefused,
       "Urban Terror's engine refuses a semicolon in a name: the server gets none; what the game "
       "calls the player is not public",
       ""},
      // msg.c:320 and :440-444: high bytes and '%' arrive as dots.
      {"high byte and percent", ut, Name({"^3\xE9", "%"}), NameFate::kChanged,
       "Urban Terror's engine shows 2 bytes above 127 or % as dots" + closed, "^3.."},
      // cmd.c:186 Cbuf_Execute knows no comments: past a stray quote a
      // semicolon ends the command even after "//" (ioquake3 reads on).
      {"semicolon after a comment", ut, Name({"A", "\"", "//", ";", "B"}), NameFate::kChanged,
       "Urban Terror's engine ends the name at the semicolon in slot 4; takes the double quote "
       "in slot 2 for the name's end and joins the words after it with spaces" +
           closed,
       "^7A"},
      {"line feed", ut, Name({"^7A", "\n", "^7B"}), NameFate::kChanged,
       "Urban Terror's engine ends the name at the line feed in slot 2" + closed, "^7A"},
  };
  for (const Case& c : cases) Check(c);
}

// The row shows the deathmatch scoreboard, which draws names in the second
// charset.
TEST(GameRulesTest, Quake2) {
  const GameRules* q2 = &kQuake2Rules;
  const std::string keeps_old = ": the player keeps the name they had (\"unnamed\" at first)";
  const std::string q2pro_malformed =
      "; Q2PRO servers refuse the connection (\"Malformed userinfo string\")";
  const std::string q2pro_no_name =
      "; Q2PRO servers refuse the connection (\"Please set your name before connecting\")";
  const Case cases[] = {
      {"fits", q2, Name({"A", "b"}), NameFate::kKept, "fits: 2 of 15 characters", Alt("Ab")},
      {"high bit", q2, Name({"\xC1", "\x85", "B"}), NameFate::kChanged,
       "Quake II clears the high bit of 2 bytes; drops 1 control byte", Alt("AB")},
      {"cut", q2, Repeated("A", 16), NameFate::kChanged,
       "cut after slot 15: 16 characters, Quake II keeps 15; the CTF scoreboard shows 12",
       Alt(std::string(15, 'A'))},
      {"CTF", q2, Repeated("A", 13), NameFate::kKept,
       "fits: 13 of 15 characters; the CTF scoreboard shows 12", Alt(std::string(13, 'A'))},
      {"CTF fits", q2, Repeated("A", 12), NameFate::kKept, "fits: 12 of 15 characters",
       Alt(std::string(12, 'A'))},
      {"stray quote", q2, Name({"A", "\"", "B"}), NameFate::kRefused,
       "Quake II discards the line (the double quote in slot 2 is left unmatched)" + keeps_old,
       Alt("unnamed")},
      {"line feed", q2, Name({"A", "\n", "B"}), NameFate::kRefused,
       "Quake II discards the line (the line feed in slot 2 splits the line)" + keeps_old,
       Alt("unnamed")},
      {"two stray quotes", q2, Name({"A", "\"", "B", "\"", "C"}), NameFate::kChanged,
       "Quake II ends the name at the double quote in slot 2", Alt("A")},
      {"semicolon after a stray quote", q2, Name({"A", "\"", ";", "B"}), NameFate::kChanged,
       "Quake II ends the name at the double quote in slot 2; the semicolon in slot 3 ends the "
       "command",
       Alt("A")},
      // "$x\"" outside quotes is a cvar's value, which takes the quote along.
      {"dollar", q2, Name({"A", "\"", "$", "x"}), NameFate::kChanged,
       "Quake II ends the name at the double quote in slot 2", Alt("A")},
      {"semicolon", q2, Name({"A", ";"}), NameFate::kRefused,
       "Quake II refuses a semicolon in a name" + keeps_old, Alt("unnamed")},
      {"high semicolon", q2, Name({"A", "\xBB"}), NameFate::kRefused,
       "Quake II clears the high bit of the byte in slot 2, which makes a semicolon: the game "
       "calls the player badinfo" +
           q2pro_malformed,
       Alt("badinfo")},
      {"high quote", q2, Name({"\xA2", "A"}), NameFate::kRefused,
       "Quake II clears the high bit of the byte in slot 1, which makes a double quote: the "
       "game calls the player badinfo" +
           q2pro_malformed,
       Alt("badinfo")},
      {"high backslash", q2, Name({"A", "\xDC", "B"}), NameFate::kChanged,
       "Quake II clears the high bit of 1 byte; clearing the high bit of the byte in slot 2 "
       "makes a backslash, which ends the name" +
           q2pro_malformed,
       Alt("A")},
      {"nothing left", q2, Name({"\x85"}), NameFate::kChanged,
       "nothing left to show: the player's name is empty; clears the high bit of 1 byte; drops "
       "1 control byte" +
           q2pro_no_name,
       ""},
      // Q2PRO looks at the first 15 bytes for something other than a blank.
      {"blanks", q2, Name({" ", "\xA0"}), NameFate::kChanged,
       "Quake II clears the high bit of 1 byte" + q2pro_no_name, Alt("  ")},
      {"blanks for 15 bytes", q2, Name({std::string(15, ' '), "A"}), NameFate::kChanged,
       "cut after slot 1: 16 characters, Quake II keeps 15; the CTF scoreboard shows 12" +
           q2pro_no_name,
       Alt(std::string(15, ' '))},
      {"a letter among the first 15", q2, Name({std::string(14, ' '), "A"}), NameFate::kKept,
       "fits: 15 of 15 characters; the CTF scoreboard shows 12", Alt(std::string(14, ' ') + "A")},
  };
  for (const Case& c : cases) Check(c);
}

// What the server holds after a map change, when the client sends the name
// again and the server reads it once more.
TEST(GameRulesTest, HexenTwoOnTheQuakeEngine) {
  const GameRules* h2 = &kNetQuakeRules;
  const Case cases[] = {
      {"fits", h2, Name({"A", "\xC1"}), NameFate::kKept, "fits: 2 of 15 characters", "A\xC1"},
      {"cut", h2, Repeated("A", 17), NameFate::kChanged,
       "cut after slot 15: 17 characters, Hexen II keeps 15", std::string(15, 'A')},
      {"semicolon in quotes", h2, Name({"A", ";", "B"}), NameFate::kKept,
       "fits: 3 of 15 characters", "A;B"},
      // Three words: the name is the rest of the line, and the map change
      // reads that again, with one quote more.
      {"quote", h2, Name({"A", "\"", "B"}), NameFate::kChanged,
       "cut after slot 3: 19 characters, Hexen II keeps 15; reads on past the double quote in "
       "slot 2 to the end of the line, quotes and all; reads the name again at every map "
       "change, and the quotes split it anew",
       "\"\"A\"B\" //SGC G2"},
      {"brace", h2, Name({"A", "{", "B"}), NameFate::kChanged,
       "Hexen II ends the name at the brace in slot 2", "A"},
      {"only a brace", h2, Name({"{"}), NameFate::kChanged,
       "nothing left to show: the scoreboard leaves the player out; ends the name at the brace "
       "in slot 1",
       ""},
      {"semicolon after a stray quote", h2, Name({"\"", ";"}), NameFate::kChanged,
       "nothing left to show: the scoreboard leaves the player out; ends the name at the double "
       "quote in slot 1; the semicolon in slot 2 ends the command",
       ""},
      {"quote then line feed", h2, Name({"a", "b", "\"", "\n"}), NameFate::kChanged,
       "Hexen II ends the name at the double quote in slot 3; the line feed in slot 4 ends the "
       "command",
       "ab"},
      {"line feed in quotes", h2, Name({"a", "b", "\n", "c"}), NameFate::kChanged,
       "Hexen II ends the name at the line feed in slot 3; the line feed in slot 3 leaves the "
       "name's quotes open: the result depends on the line before",
       "ab"},
      {"byte 0xFF", h2, Name({"a", "\xFF", "b"}), NameFate::kChanged,
       "Hexen II ends the name at the byte 0xFF in slot 2 when it reaches the server; a map "
       "change leaves the name's quotes open: the result depends on the line before",
       "a"},
  };
  for (const Case& c : cases) Check(c);
}

TEST(GameRulesTest, ModesWithoutKnownRulesSaySo) {
  const GameView view = ApplyRules(nullptr, Name({"A"}), "");
  EXPECT_EQ(view.fate, NameFate::kNoRules);
  EXPECT_EQ(view.verdict, "no game rules known");
  EXPECT_EQ(view.glyph_count, 0);
}

TEST(GameRulesTest, ShownGlyphsRememberTheirSlots) {
  const GameView view = ApplyRules(&kQuake3Rules, Name({"", "^1A", "^2B"}), "");
  ASSERT_EQ(view.glyph_count, 2);
  EXPECT_EQ(view.glyphs[0], (ShownGlyph{'A', 1, 2}));
  EXPECT_EQ(view.glyphs[1], (ShownGlyph{'B', 2, 3}));
}

// Whatever the name, Quake III and Urban Terror's engine show at most the
// bytes they keep (35 and 31), each glyph from a slot in order, or Quake
// III's own "UnnamedPlayer"; the network leaves no byte above 127 and no '%'.
TEST(GameRulesTest, Quake3EnginesNeverShowMoreThanTheyKeep) {
  for (const GameRules* rules : {&kQuake3Rules, &kUrbanTerrorRules}) {
    for (int cell = 0; cell < kCellCount; ++cell) {
      for (const char* color : {"^7", "^^0", "^1", "^9"}) {
        const GameView view =
            ApplyRules(rules, Repeated(color + Quake3Table()[cell], 25), SuffixOf(rules));
        ASSERT_LE(view.glyph_count, rules->name_bytes) << rules->game << " " << cell;
        int slot = 0;
        for (const ShownGlyph& glyph : view.shown()) {
          ASSERT_TRUE(glyph.byte <= 127 && glyph.byte != '%') << cell;
          if (glyph.slot == 0) continue;
          ASSERT_GE(glyph.slot, slot) << cell;
          slot = glyph.slot;
        }
      }
    }
  }
}

// Whatever the cell, the Quake II deathmatch scoreboard draws every glyph in
// its second charset, and neither game shows more than its 15 characters;
// Hexen II never keeps a brace.
TEST(GameRulesTest, QuakeEngineScoreboardsForEveryCell) {
  for (int cell = 0; cell < kCellCount; ++cell) {
    const NameBytes name = Repeated(QuakeEngineTable()[cell], 25);
    const GameView quake2 = ApplyRules(&kQuake2Rules, name, SuffixOf(&kQuake2Rules));
    ASSERT_LE(quake2.glyph_count, 15) << cell;
    for (const ShownGlyph& glyph : quake2.shown()) ASSERT_GE(glyph.byte, 0xA0) << cell;
    const GameView hexen2 = ApplyRules(&kNetQuakeRules, name, SuffixOf(&kNetQuakeRules));
    ASSERT_LE(hexen2.glyph_count, 15) << cell;
    for (const ShownGlyph& glyph : hexen2.shown()) ASSERT_NE(glyph.byte, '{') << cell;
  }
}

// Each rules row names what its game calls a player it will not name as
// written: a name the game empties or refuses shows one of those names.
TEST(GameRulesTest, ReplacedNamesAreTheRowsReplacementNames) {
  struct Replaced {
    const GameRules* rules;
    NameBytes name;
  };
  const Replaced cases[] = {
      {&kQuake3Rules, Name({"^1", "^2"})},          // g_client.c ClientCleanName: empty
      {&kQuake3Rules, Name({"A", "\x01"})},         // sv_client.c: Info_Validate, "badinfo"
      {&kQuakeWorldRules, Name({"A", "\\"})},       // common.c Info_SetValueForStarKey
      {&kQuake2Rules, Name({"A", ";"})},            // client/cl_main.c keeps "unnamed"
      {&kQuake2Rules, Name({"A", "\xBB"})},         // high bit cleared: ';', "badinfo"
      {&kOpenArenaRules, Name({"^1", "^2"})},       // OA g_client.c:1022 "Nameless"
      {&kEnemyTerritoryRules, Name({"^1", "^2"})},  // ETL g_client.c:1560
      {&kXonoticRules, Name({"^1", " "})},          // client.qc: invisible, Player#<n>
      {&kJediAcademyRules, Name({"^1", "^2"})},     // OpenJK g_client.c ClientCleanName
      {&kJediOutcastRules, Name({"A", ";"})},       // no name in the userinfo: "Padawan"
      {&kWarforkRules, Name({"^1", " "})},          // p_client.cpp G_SetName: "Player"
  };
  std::set<const GameRules*> covered;
  for (const Replaced& c : cases) {
    const GameView view = ApplyRules(c.rules, c.name, SuffixOf(c.rules));
    std::string shown;
    // Quake II's scoreboard draws the name from the font's other half.
    for (const ShownGlyph& glyph : view.shown()) shown += static_cast<char>(glyph.byte & 0x7F);
    bool named = false;
    for (const std::string_view replacement : c.rules->replacement_names) {
      // "Player#<number>": the part before the number.
      named |= shown.starts_with(replacement.substr(0, replacement.find('<')));
    }
    EXPECT_TRUE(named) << c.rules->game << " shows \"" << shown << "\"";
    covered.insert(c.rules);
  }
  for (const ModeEntry& mode : ModeCatalogue()) {
    if (mode.rules != nullptr && !mode.rules->replacement_names.empty()) {
      EXPECT_TRUE(covered.contains(mode.rules)) << mode.rules->game << " has no case here";
    }
  }
}

}  // namespace
}  // namespace sigil
