// SPDX-License-Identifier: MIT
// The Jedi Knight games' name rules as tables of cases, each naming the
// source line it stands on, at the commits core/games/rules/jedi.cpp cites:
// OpenJK 8cce3ea for Jedi Academy; jk2mv fd7ce68 and the Jedi Outcast 1.04
// game source (mvsdk dc5721a) for Jedi Outcast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/games/game_rules.h"
#include "core/name/char_table.h"
#include "core/text/color_scheme.h"
#include "support/game_rules_in_mode.h"

namespace sigil {
namespace {

struct Case {
  const char* source;  // the line the case stands on
  NameBytes name;
  NameFate fate;
  std::string verdict;
  std::string shown;
};

// Each game's rules read colours from its mode's scheme.
void Check(const GameRules& rules, ColorSchemeId scheme, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const GameView view = ApplyGameRules(&rules, c.name, "\" //SGC G2 v6.0", SchemeOf(scheme));
    EXPECT_EQ(view.fate, c.fate) << c.source;
    EXPECT_EQ(view.verdict, c.verdict) << c.source;
    EXPECT_EQ(ShownByDigit(view), c.shown) << c.source;
  }
}

const std::string k35(35, 'A');
const std::string kDelay = "; a rename within 5 seconds of the last is refused";

TEST(JediRulesTest, JediAcademy) {
  Check(
      kJediAcademyRules, ColorSchemeId::kJediAcademy,
      {
          {"q_color.h:16 ^0 to ^9 are colours", Slots({"^1A", "^8B", "^9C"}), NameFate::kKept,
           "fits: 9 of 35 bytes" + kDelay, "^1A^8B^9C"},
          {"q_color.h:16 a caret before a letter or a caret is a glyph", Slots({"^aB", "^^1C"}),
           NameFate::kKept, "fits: 7 of 35 bytes" + kDelay, "^7^aB^^1C"},
          {"g_client.c:1426 black is kept (#if 0)", Slots({"^0A", "^1B"}), NameFate::kKept,
           "fits: 6 of 35 bytes" + kDelay, "^0A^1B"},
          {"g_local.h:478 35 bytes", Slots({k35}), NameFate::kKept, "fits: 35 of 35 bytes" + kDelay,
           "^7" + k35},
          {"g_client.c:1396 36 bytes", Slots({"A", k35}), NameFate::kChanged,
           "cut after slot 2: 36 bytes, Jedi Academy keeps 35" + kDelay,
           "^7" + std::string(35, 'A')},
          {"g_client.c:1396 a colour code cut from its glyph", Slots({std::string(33, 'A'), "^1B"}),
           NameFate::kChanged, "cut after slot 1: 36 bytes, Jedi Academy keeps 35" + kDelay,
           "^7" + std::string(33, 'A')},
          {"g_client.c:1390 leading spaces", Slots({"  ", "A"}), NameFate::kChanged,
           "leading spaces dropped" + kDelay, "^7A"},
          {"g_client.c:1402 runs of spaces", Slots({"A", "     ", "B"}), NameFate::kChanged,
           "spaces after the third in a row dropped" + kDelay, "^7A   B"},
          {"g_client.c:1409 a third @ takes two bytes along", Slots({"A@@@B"}), NameFate::kChanged,
           "a third @ in a row drops itself and the two bytes before it" + kDelay, "^7AB"},
          {"g_client.c:1400 spaces do not break a run of @", Slots({"x@ @ @y"}), NameFate::kChanged,
           "a third @ in a row drops itself and the two bytes before it" + kDelay, "^7x@ y"},
          {"g_client.c:1415 control bytes and A0 dropped", Slots({"A\x01", "\xA0", "B\x80"}),
           NameFate::kChanged, "control bytes and 81 8D 8F 90 9D A0 AD dropped" + kDelay,
           "^7AB\x80"},
          {"msg.cpp:503 % read as a dot, high bytes kept", Slots({"%\xC4"}), NameFate::kChanged,
           "the server reads % as a dot" + kDelay, "^7.\xC4"},
          {"g_client.c:1453 colour codes only", Slots({"^1", "^2"}), NameFate::kChanged,
           "nothing shown: Jedi Academy calls the player Padawan" + kDelay, "^7Padawan"},
          {"g_client.c:1453 @ and spaces show nothing", Slots({"@ @"}), NameFate::kChanged,
           "nothing shown: Jedi Academy calls the player Padawan" + kDelay, "^7Padawan"},
          {"q_shared.c:989, g_client.c:2099 semicolon", Slots({"A;"}), NameFate::kRefused,
           "OpenJK's client leaves out a name with a semicolon, and the server drops a player "
           "without one",
           ""},
          {"q_shared.c:989 backslash", Slots({"A", "\\"}), NameFate::kRefused,
           "OpenJK's client leaves out a name with a backslash, and the server drops a player "
           "without one",
           ""},
          {"g_client.c:2079 a carriage return", Slots({"A\r"}), NameFate::kRefused,
           "OpenJK's server drops a player whose name holds a line break", ""},
      });
}

TEST(JediRulesTest, JediOutcast) {
  Check(kJediOutcastRules, ColorSchemeId::kJediOutcast,
        {
            {"q_shared.h:710 ^1 to ^7 are colours on both", Slots({"^1A", "^7b"}), NameFate::kKept,
             "fits: 6 of 35 bytes", "^1A^7b"},
            {"g_client.c:923 black dropped", Slots({"^0A", "^1B"}), NameFate::kChanged,
             "caret pairs the game reads as black dropped", "^7A^1B"},
            {"g_client.c:923 ^8 is black to the game", Slots({"^8A"}), NameFate::kChanged,
             "caret pairs the game reads as black dropped", "^7A"},
            {"g_client.c:923 a caret and a space are black", Slots({"A^ B"}), NameFate::kChanged,
             "caret pairs the game reads as black dropped", "^7AB"},
            {"q_shared.h:711 1.02 reads ^a as red", Slots({"A^aB"}), NameFate::kKept,
             "fits: 4 of 35 bytes; 1.02 servers show \"AB\"", "^7A^aB"},
            {"q_shared.h:710 ^9 is no code on 1.04", Slots({"^9A"}), NameFate::kKept,
             "fits: 3 of 35 bytes; 1.02 servers show \"A\"", "^7^9A"},
            {"g_client.c:911 leading spaces", Slots({"  ", "A"}), NameFate::kChanged,
             "leading spaces dropped", "^7A"},
            {"g_client.c:942 runs of spaces", Slots({"A", "     ", "B"}), NameFate::kChanged,
             "spaces after the third in a row dropped", "^7A   B"},
            {"g_client.c:918 a caret at the end", Slots({"A", "^"}), NameFate::kChanged,
             "the caret at the end dropped", "^7A"},
            {"g_client.c:962 colour codes only", Slots({"^1", "^2"}), NameFate::kChanged,
             "nothing shown: Jedi Outcast calls the player Padawan", "^7Padawan"},
            {"g_client.c:962 a caret pair shows nothing", Slots({"^a"}), NameFate::kChanged,
             "nothing shown: Jedi Outcast calls the player Padawan", "^7Padawan"},
            {"msg.cpp:437,441 % and high bytes read as dots", Slots({"\xC4%"}), NameFate::kChanged,
             "the server reads % and bytes above 127 as dots", "^7.."},
            {"g_local.h:315 35 bytes", Slots({k35}), NameFate::kKept, "fits: 35 of 35 bytes",
             "^7" + k35},
            {"g_client.c:929 a caret pair whole or not at all",
             Slots({std::string(34, 'A'), "^1B"}), NameFate::kChanged,
             "cut after slot 1: 37 bytes, Jedi Outcast keeps 35", "^7" + std::string(34, 'A')},
            {"sv_client.cpp:1060 jk2mv keeps 60 bytes",
             Slots({"^0A", "^0A", "^0A", "^0A", "^0A", "^0A", "^0A", "^0A", "^0A", "^0A", "^0A",
                    "^0A", "^0A", "^0A", "^0A", "^0A", "^0A", "^0A", "^0A", "^0A", "^0B"}),
             NameFate::kChanged,
             "cut after slot 20: 63 bytes, jk2mv keeps 60; caret pairs the game reads as black "
             "dropped",
             "^7" + std::string(20, 'A')},
            {"q_shared.cpp:1267 semicolon", Slots({"A;"}), NameFate::kRefused,
             "jk2mv's client leaves out a name with a semicolon: the player is called Padawan",
             "^7Padawan"},
        });
}

// Every cell the Jedi table offers reaches the scoreboard as its own glyph:
// the table leaves out exactly what the client refuses or the game drops.
TEST(JediRulesTest, EveryOfferedCellIsShown) {
  const CharTable& table = JediTable();
  for (int cell = 0; cell < kCellCount; ++cell) {
    const std::string& code = table[cell];
    if (code == " ") continue;
    ASSERT_EQ(code.size(), 1u) << cell;
    const GameView view = ApplyGameRules(&kJediAcademyRules, Slots({"^1A", code + "B"}), "",
                                         SchemeOf(ColorSchemeId::kJediAcademy));
    EXPECT_EQ(view.fate, NameFate::kKept) << cell << ": " << view.verdict;
    EXPECT_EQ(ShownByDigit(view), "^1A" + code + "B") << cell;
  }
}

}  // namespace
}  // namespace sigil
