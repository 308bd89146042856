// SPDX-License-Identifier: MIT
// Warfork's name rules as a table of cases, each naming the source line it
// stands on (github.com/Warfork/warfork-qfusion, as core/games/rules/
// warfork.cpp cites it), and a check over every cell and colour.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/games/game_rules.h"
#include "core/name/char_table.h"
#include "core/text/color_scheme.h"
#include "support/game_rules_in_mode.h"

namespace sigil {
namespace {

std::vector<std::string> Each(const std::string& code, int slots) {
  return std::vector<std::string>(static_cast<std::size_t>(slots), code);
}

GameView Apply(const NameBytes& name) {
  return ApplyGameRules(&kWarforkRules, name, "\" //SGC G2 v6.0",
                        SchemeOf(ColorSchemeId::kWarfork));
}

struct Case {
  const char* source;  // the line the case stands on
  NameBytes name;
  NameFate fate;
  std::string verdict;
  std::string shown;
};

const std::string kInUse = "; a name already in use gets ^7(1)";
const std::string kPlayer = "^7Player";

TEST(WarforkRulesTest, NamesAsTheSourceTakesThem) {
  const Case cases[] = {
      // Colours and carets (q_shared.c, Q_GrabCharFromColorString).
      {"if( ( *pstr )[1] >= '0' && ( *pstr )[1] < '0' + MAX_S_COLORS ): ^0 to ^9",
       Slots({"^0A", "^8B", "^9C"}), NameFate::kKept, "fits: 3 of 15 characters" + kInUse,
       "^0A^8B^9C"},
      {"else if( ( *pstr )[1] == Q_COLOR_ESCAPE ): ^^ is one caret", Slots({"^^", "^11"}),
       NameFate::kKept, "fits: 2 of 15 characters" + kInUse, "^7^^11"},
      {"default: // normal char: any other caret is a glyph", Slots({"^a", "^"}), NameFate::kKept,
       "fits: 3 of 15 characters" + kInUse, "^7^a^"},
      // The limits (q_shared.h, G_SetName).
      {"MAX_NAME_CHARS 15", Slots(Each("A", 15)), NameFate::kKept,
       "fits: 15 of 15 characters" + kInUse, "^7" + std::string(15, 'A')},
      {"COM_SanitizeColorString( ..., maxchars, COLOR_WHITE ): the 16th goes", Slots(Each("A", 16)),
       NameFate::kChanged, "cut after slot 15: 16 characters, Warfork shows 15" + kInUse,
       "^7" + std::string(15, 'A')},
      {"MAX_NAME_BYTES 32: codes count, 31 bytes kept",
       Slots({"^1A", "^2B", "^3C", "^4D", "^5E", "^6F", "^7G", "^8H", "^9I", "^0J", "K"}),
       NameFate::kKept, "fits: 11 of 15 characters" + kInUse, "^1A^2B^3C^4D^5E^6F^7G^8H^9I^0JK"},
      {"Q_strncpyz( name, original_name, sizeof( name ) ) splits a code: its caret shows",
       Slots(Each("^1A", 15)), NameFate::kChanged,
       "cut after slot 11: 45 bytes, Warfork keeps 31" + kInUse, "^1AAAAAAAAAA^"},
      {"if( !( out + numbytes < end ) ) break; // a character with its code must fit",
       Slots({"^1A", "^2B", "^3C", "^4D", "^5E", "^6F", "^7G", "^8H", "^9I", "^0J", "^^"}),
       NameFate::kChanged, "cut after slot 10: 32 bytes, Warfork keeps 31" + kInUse,
       "^1A^2B^3C^4D^5E^6F^7G^8H^9I^0J"},
      {"COM_SanitizeColorString( ..., COLOR_WHITE ): '7', no colour index, so ^7 is written too",
       Slots({"^7A", "^2B", "^3C", "^4D", "^5E", "^6F", "^7G", "^8H", "^9I", "^0J", "^^"}),
       NameFate::kChanged, "cut after slot 10: 32 bytes, Warfork keeps 31" + kInUse,
       "^7A^2B^3C^4D^5E^6F^7G^8H^9I^0J"},
      // The bytes it drops or changes (p_client.cpp, G_SanitizeUserString).
      {"strip_highchars: if( ( unsigned char )*in < 127 )", Slots({"A", "\x7F", "\xE9", "B"}),
       NameFate::kChanged, "Warfork drops 2 bytes of 127 and above" + kInUse, "^7AB"},
      {"Q_trim( string )", Slots({" ", "^1 A", " "}), NameFate::kChanged,
       "Warfork trims the spaces at its ends" + kInUse, "^1A"},
      // The names it replaces (p_client.cpp, G_SetName).
      {"if( !c_ascii ) Q_strncpyz( name, \"Player\", ... )", Slots({"\xE9", "^1", " "}),
       NameFate::kChanged, "nothing visible: Warfork calls the player Player", kPlayer},
      {"invalid_prefixes: \"console\"", Slots({"Console", "X"}), NameFate::kChanged,
       "starts with console: Warfork calls the player Player", kPlayer},
      {"invalid_prefixes: \"[team]\", Q_strnicmp on the colourless name", Slots({"^1[Te", "^2am]"}),
       NameFate::kChanged, "starts with [team]: Warfork calls the player Player", kPlayer},
      {"invalid_prefixes: the spectators' tag, in any case, over two slots", Slots({"[Sp", "EC]"}),
       NameFate::kChanged, "starts with [\x73pec]: Warfork calls the player Player", kPlayer},
      {"invalid_prefixes: \"[bot]\"", Slots({"[BOT]"}), NameFate::kChanged,
       "starts with [bot]: Warfork calls the player Player", kPlayer},
      {"invalid_prefixes: \"[coach]\"", Slots({"[coach]x"}), NameFate::kChanged,
       "starts with [coach]: Warfork calls the player Player", kPlayer},
      {"invalid_prefixes: \"[tv]\"", Slots({" [tv]"}), NameFate::kChanged,
       "starts with [tv]: Warfork calls the player Player", kPlayer},
      {"only the start counts", Slots({"x[tv]"}), NameFate::kKept,
       "fits: 5 of 15 characters" + kInUse, "^7x[tv]"},
      // The client (cvar.c, Cvar_InfoValidate; cmd.c and q_shared.c).
      {"strchr( s, ';' )", Slots({"A", ";"}), NameFate::kRefused,
       "Warfork's client refuses a semicolon in a name: the player keeps the name they had", ""},
      {"strchr( s, '\\\\' )", Slots({"A", "\\"}), NameFate::kRefused,
       "Warfork's client refuses a backslash in a name: the player keeps the name they had", ""},
      {"strlen( s ) >= MAX_INFO_VALUE", Slots({std::string(64, 'A')}), NameFate::kRefused,
       "Warfork's client refuses a name of 64 bytes (it takes 63): the player keeps the name "
       "they had",
       ""},
      {"Cvar_SetWithFlag_f: if( Cmd_Argc() != 3 ), after a double quote ends the value",
       Slots({"A", "\"", "B"}), NameFate::kRefused,
       "Warfork's console reads the double quote in slot 2 as the name's end and the rest as "
       "more words, so seta sets nothing: the player keeps the name they had",
       ""},
      {"Cbuf_Execute: if( ( c == '\\n' ) ... break; a line feed ends the command",
       Slots({"A", "\n", "B"}), NameFate::kChanged,
       "Warfork ends the name at the line feed in slot 2" + kInUse, "^7A"},
  };
  for (const Case& c : cases) {
    const GameView view = Apply(c.name);
    EXPECT_EQ(view.fate, c.fate) << c.source;
    EXPECT_EQ(view.verdict, c.verdict) << c.source;
    EXPECT_EQ(ShownByDigit(view), c.shown) << c.source;
  }
}

// The glyphs a name written in the mode stands for, read as the scheme reads
// it: what the game would show with no limits.
std::vector<ShownGlyph> Intended(const NameBytes& name) {
  const ColorScheme& scheme = SchemeOf(ColorSchemeId::kWarfork);
  std::vector<ShownGlyph> glyphs;
  int color = 7;
  for (std::size_t k = 0; k < name.bytes.size(); ++k) {
    if (name.bytes[k] == '^') {
      const CodeReading::Code code = scheme.reading.At(name.bytes, k);
      if (code.size == 2 && code.color != kNotACode) {
        color = code.color;
        ++k;
        continue;
      }
      if (code.size == 2) ++k;
    }
    glyphs.push_back({static_cast<unsigned char>(name.bytes[k]), color, name.slot_of[k]});
  }
  return glyphs;
}

// Any name made of the mode's cells and colours: the client refuses it only
// past 63 bytes; the game shows at most 15 printable ASCII glyphs, and they
// are the name's own glyphs in their colours from its start, but for a last
// caret that a cut left of a colour code.
TEST(WarforkRulesTest, ShowsTheStartOfWhatTheModeWrote) {
  const ColorScheme& scheme = SchemeOf(ColorSchemeId::kWarfork);
  const CharTable& table = WarforkTable();
  std::vector<int> cells;
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (table[cell] != " ") cells.push_back(cell);
  }
  std::mt19937 random(20261218);
  for (int round = 0; round < 4000; ++round) {
    std::vector<std::string> slots;
    const int length = 1 + static_cast<int>(random() % 25);
    for (int s = 0; s < length; ++s) {
      const SchemeColor& color = scheme.colors[random() % scheme.colors.size()];
      slots.push_back(std::string(color.code) + table[cells[random() % cells.size()]]);
    }
    const NameBytes name = Slots(slots);
    const GameView view = Apply(name);
    // The client takes 63 bytes: 25 slots with a code each can be more.
    ASSERT_EQ(view.fate == NameFate::kRefused, name.bytes.size() >= 64) << name.bytes;
    if (view.fate == NameFate::kRefused) continue;
    ASSERT_LE(view.glyph_count, 15) << name.bytes;
    if (view.verdict.ends_with("calls the player Player")) continue;
    const std::vector<ShownGlyph> intended = Intended(name);
    // Spaces at the start are trimmed.
    std::size_t first = 0;
    while (first < intended.size() && intended[first].byte == ' ') ++first;
    const auto shown = view.shown();
    ASSERT_LE(shown.size(), intended.size() - first) << name.bytes;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      ASSERT_TRUE(shown[i].byte >= 32 && shown[i].byte < 127) << name.bytes;
      const ShownGlyph& want = intended[first + i];
      if (i + 1 == shown.size() && shown[i].byte == '^') continue;
      ASSERT_EQ(shown[i], want) << name.bytes << " glyph " << i;
    }
  }
}

}  // namespace
}  // namespace sigil
