// SPDX-License-Identifier: MIT
#include "core/text/color_scheme.h"

namespace sigil {
namespace {

// After a caret, each byte `takes` accepts selects colour ((c) - '0') & `bits`,
// every engine's ColorIndex (q_shared.h) with its own mask; any other byte
// leaves the caret a glyph.
constexpr CodeGrammar GrammarOf(bool (*takes)(int c), int bits) {
  CodeGrammar grammar{};
  grammar.fill(kNotACode);
  for (int c = 0; c < 0x100; ++c) {
    if (takes(c)) grammar[c] = static_cast<std::int8_t>((c - '0') & bits);
  }
  return grammar;
}

constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// ioquake3 reads "^" + a letter or a digit as a code (code/qcommon/q_shared.h,
// Q_IsColorString) and id's 1.32 any byte but a caret; this program reads
// back what both agree on and what it writes: "^" + a digit, whose colour is
// ColorIndex, ((c) - '0') & 7, so "^8" is black and "^9" red.
constexpr CodeGrammar Quake3Grammar() { return GrammarOf(IsDigit, 7); }

// OpenArena's gamecode, code/qcommon/q_shared.h: Q_IsColorString is
// "^[0-8]" and ColorIndex(c) is ((c) - '0'), so "^9" and "^a" are a caret
// glyph and the byte after it.
constexpr CodeGrammar OpenArenaGrammar() {
  return GrammarOf([](int c) { return c >= '0' && c <= '8'; }, 0xFF);
}

// ET: Legacy, src/qcommon/q_shared.h: Q_IsColorString takes a caret followed
// by any isgraph() byte but a caret, and any byte above 127 (the "p[1] >= 0"
// test on a signed char); ColorIndex(c) is (((c) - '0') & COLOR_BITS) with
// COLOR_BITS 31, so a lower-case letter selects the colour of its upper-case
// one ('a' - '0' and 'A' - '0' differ by 32).
// "^*" (COLOR_NULL) is no colour of the table: the console takes it back to
// CONSOLE_COLOR, white (src/client/cl_console.c, CL_ConsolePrint), and the
// text drawing to the colour the text is drawn in (src/client/cl_scrn.c,
// SCR_DrawStringExt; src/cgame/cg_drawtools.c, CG_DrawMultilineText), white
// for a name, the colour before any code.
constexpr CodeGrammar EnemyTerritoryGrammar() {
  CodeGrammar grammar = GrammarOf([](int c) { return c >= 0x21 && c != '^' && c != 0x7F; }, 31);
  grammar['*'] = 7;
  return grammar;
}

// How the two Quake III engines draw a caret and the byte after it:
// ioquake3, code/qcommon/q_shared.h, Q_IsColorString ("^[0-9a-zA-Z]"), and
// id's 1.32, code/game/q_shared.h, Q_IsColorString (a caret followed by any
// byte but a caret or the end); both take ColorIndex, ((c) - '0') & 7.
constexpr CodeGrammar Ioquake3Grammar() {
  return GrammarOf(
      [](int c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }, 7);
}
constexpr CodeGrammar OriginalQuake3Grammar() {
  return GrammarOf([](int c) { return c != 0 && c != '^'; }, 7);
}

// DarkPlaces, gl_draw.c, DrawQ_String_Scale: a caret and a digit selects
// string_colors[digit]; "^x" and three hexadecimal digits a colour of its own;
// "^^" draws one caret; a caret before anything else is drawn as itself.
constexpr CodeGrammar DarkPlacesGrammar() { return GrammarOf(IsDigit, 0xFF); }

// OpenJK, shared/qcommon/q_color.h: Q_IsColorString is "^[0-9]" and
// ColorIndex(c) is ((c) - '0') & Q_COLOR_BITS (0xF); the console (cl_console
// .cpp, CL_ConsolePrint) and the fonts (rd-common/tr_font.cpp,
// RE_Font_DrawString) read a caret and a digit alike, and draw a caret before
// anything else, another caret included, as itself.
constexpr CodeGrammar JediAcademyGrammar() { return GrammarOf(IsDigit, 0xF); }

// jk2mv, src/qcommon/q_shared.h: with a 1.04 server Q_IsColorString is
// "^[0-7]"; with a 1.02 (or 1.03) server (qcommon.h, MV_USE102COLOR) the
// console also takes Q_IsColorString_1_02, a caret and any byte but a caret
// or the end. Text the game prints, a player's name among it, gets
// ColorIndex(c), ((c) - '0') & 7, in both (cl_console.cpp, CL_ConsolePrint:
// the 16-entry ColorIndex_Extended is only for jk2mv's own lines, printed
// with Com_Printf_Ext(qtrue, ...)).
constexpr CodeGrammar JediOutcast104Grammar() {
  return GrammarOf([](int c) { return c >= '0' && c <= '7'; }, 7);
}
constexpr CodeGrammar JediOutcast102Grammar() {
  return GrammarOf([](int c) { return c != 0 && c != '^'; }, 7);
}

// Urban Terror's engine (FrozenSand ioq3-for-UrbanTerror-4, code/qcommon/
// q_shared.h): Q_IsColorString is "^[0-9]" and ColorIndex(c) is
// (((c) - '0') % 10), an index into its ten-entry g_color_table, so "^8" and
// "^9" are colours of their own and "^a" is a caret glyph and an "a".
constexpr CodeGrammar UrbanTerrorGrammar() { return GrammarOf(IsDigit, 0xFF); }

// Warfork (github.com/Warfork/warfork-qfusion), source/gameshared/
// q_shared.c, Q_GrabCharFromColorString: a caret and a digit selects
// ColorIndex(c), ((c) - '0') for the ten colours (q_shared.h, MAX_S_COLORS);
// "^^" is one caret glyph; a caret before anything else is drawn as itself
// and the byte after it read on its own.
constexpr CodeGrammar WarforkGrammar() { return GrammarOf(IsDigit, 0xFF); }

constexpr CodeReading kQuake3Engines[] = {{Ioquake3Grammar()}, {OriginalQuake3Grammar()}};
constexpr CodeReading kOpenArenaEngine[] = {{OpenArenaGrammar()}};
constexpr CodeReading kEnemyTerritoryEngine[] = {{EnemyTerritoryGrammar()}};
constexpr CodeReading kUrbanTerrorEngine[] = {{UrbanTerrorGrammar()}};
constexpr CodeReading kDarkPlacesEngine[] = {
    {.grammar = DarkPlacesGrammar(), .rgb_codes = true, .caret_pair = true}};
constexpr CodeReading kWarforkEngine[] = {{.grammar = WarforkGrammar(), .caret_pair = true}};
constexpr CodeReading kJediAcademyEngine[] = {{JediAcademyGrammar()}};
// 1.04 first, the reading the in-game row shows; the names this program
// writes read alike on 1.02 servers.
constexpr CodeReading kJediOutcastEngines[] = {{JediOutcast104Grammar()},
                                               {JediOutcast102Grammar()}};

constexpr std::string_view kQuake3White = "q3a/q3-white.gif";

// OpenArena's gamecode, code/qcommon/q_math.c, g_color_table[9]: the eight
// colours of Quake III (so their sheets serve), then COLOR_MENU, orange.
// Black is kept in a name (g_client.c, ClientCleanName), so it is a plain "^0".
constexpr SchemeColor kOpenArenaColors[] = {
    {"White", "^7", "q3a/q3-white.gif", EngineRgb(1, 1, 1), 7},
    {"Red", "^1", "q3a/q3-red.gif", EngineRgb(1, 0, 0), 1},
    {"Black", "^0", "q3a/q3-black.gif", EngineRgb(0, 0, 0), 0},
    {"Magenta", "^6", "q3a/q3-magenta.gif", EngineRgb(1, 0, 1), 6},
    {"Green", "^2", "q3a/q3-green.gif", EngineRgb(0, 1, 0), 2},
    {"Yellow", "^3", "q3a/q3-yellow.gif", EngineRgb(1, 1, 0), 3},
    {"Blue", "^4", "q3a/q3-blue.gif", EngineRgb(0, 0, 1), 4},
    {"Cyan", "^5", "q3a/q3-cyan.gif", EngineRgb(0, 1, 1), 5},
    {"Orange", "^8", "", EngineRgb(1.00f, 0.43f, 0.00f), 8},
};

// ET: Legacy, src/qcommon/q_math.c, g_color_table[32], in its order. The
// first twenty are named after its comments; the last twelve have none there,
// so they are named after what they draw (20 is q_math.c's colorLtBlue). Each
// code is a caret and a byte that ColorIndex, ((c) - '0') & 31, turns into the
// colour: '0' + index, the character q_shared.h's COLOR_* defines give, but
// for colour 11. Its ';' ("//#define COLOR_LTGREY ';'" in q_shared.h) is a
// byte the client's Info_SetValueForKey (src/qcommon/q_shared.c) refuses in
// any userinfo value, so a name holding it never reaches the server; '[' is
// 11 too ('[' - '0' is 43). A name read back still takes "^;" as colour 11.
// No sheet files: every colour is the white sheet tinted.
constexpr SchemeColor kEnemyTerritoryColors[] = {
    {"Black", "^0", "", EngineRgb(0.0, 0.0, 0.0), 0},
    {"Red", "^1", "", EngineRgb(1.0, 0.0, 0.0), 1},
    {"Green", "^2", "", EngineRgb(0.0, 1.0, 0.0), 2},
    {"Yellow", "^3", "", EngineRgb(1.0, 1.0, 0.0), 3},
    {"Blue", "^4", "", EngineRgb(0.0, 0.0, 1.0), 4},
    {"Cyan", "^5", "", EngineRgb(0.0, 1.0, 1.0), 5},
    {"Purple", "^6", "", EngineRgb(1.0, 0.0, 1.0), 6},
    {"White", "^7", "", EngineRgb(1.0, 1.0, 1.0), 7},
    {"Orange", "^8", "", EngineRgb(1.0, 0.5, 0.0), 8},
    {"Medium grey", "^9", "", EngineRgb(0.5, 0.5, 0.5), 9},
    {"Light grey", "^:", "", EngineRgb(0.75, 0.75, 0.75), 10},
    {"Light grey ([)", "^[", "", EngineRgb(0.75, 0.75, 0.75), 11},
    {"Medium green", "^<", "", EngineRgb(0.0, 0.5, 0.0), 12},
    {"Medium yellow", "^=", "", EngineRgb(0.5, 0.5, 0.0), 13},
    {"Medium blue", "^>", "", EngineRgb(0.0, 0.0, 0.5), 14},
    {"Medium red", "^?", "", EngineRgb(0.5, 0.0, 0.0), 15},
    {"Medium orange", "^@", "", EngineRgb(0.5, 0.25, 0.0), 16},
    {"Light orange", "^A", "", EngineRgb(1.0, 0.6f, 0.1f), 17},
    {"Medium cyan", "^B", "", EngineRgb(0.0, 0.5, 0.5), 18},
    {"Medium purple", "^C", "", EngineRgb(0.5, 0.0, 0.5), 19},
    {"Azure", "^D", "", EngineRgb(0.0, 0.5, 1.0), 20},
    {"Violet", "^E", "", EngineRgb(0.5, 0.0, 1.0), 21},
    {"Steel blue", "^F", "", EngineRgb(0.2f, 0.6f, 0.8f), 22},
    {"Pale green", "^G", "", EngineRgb(0.8f, 1.0, 0.8f), 23},
    {"Dark green", "^H", "", EngineRgb(0.0, 0.4f, 0.2f), 24},
    {"Crimson", "^I", "", EngineRgb(1.0, 0.0, 0.2f), 25},
    {"Brick red", "^J", "", EngineRgb(0.7f, 0.1f, 0.1f), 26},
    {"Rust", "^K", "", EngineRgb(0.6f, 0.2f, 0.0), 27},
    {"Goldenrod", "^L", "", EngineRgb(0.8f, 0.6f, 0.2f), 28},
    {"Light olive", "^M", "", EngineRgb(0.6f, 0.6f, 0.2f), 29},
    {"Cream", "^N", "", EngineRgb(1.0, 1.0, 0.75), 30},
    {"Pale yellow", "^O", "", EngineRgb(1.0, 1.0, 0.5), 31},
};

// DarkPlaces, gl_draw.c, string_colors[], as the engine of Xonotic's current
// release (0.8.6, whose darkplaces tag xonotic-v0.8.6 is commit f244ef2)
// draws it: Quake III's eight, blue still (0, 0, 1) (the lighter
// (0.05, 0.15, 1.0) came with commit dbebfea of December 2024, after that
// release), then [515]'s BX_COLOREDTEXT pair: white at half alpha, which on
// the dark console shows as half brightness, and half brightness. No sheet
// files: every colour is the white sheet tinted. DarkPlaces hands the floats
// to the card as vertex colours, which it rounds to 8 bits.
constexpr Rgb RoundedRgb(double r, double g, double b) {
  const auto byte = [](double c) { return static_cast<std::uint8_t>(c * 255 + 0.5); };
  return {byte(r), byte(g), byte(b)};
}
constexpr SchemeColor kDarkPlacesColors[] = {
    {"Black", "^0", "", RoundedRgb(0.0, 0.0, 0.0), 0},
    {"Red", "^1", "", RoundedRgb(1.0, 0.0, 0.0), 1},
    {"Green", "^2", "", RoundedRgb(0.0, 1.0, 0.0), 2},
    {"Yellow", "^3", "", RoundedRgb(1.0, 1.0, 0.0), 3},
    {"Blue", "^4", "", RoundedRgb(0.0, 0.0, 1.0), 4},
    {"Cyan", "^5", "", RoundedRgb(0.0, 1.0, 1.0), 5},
    {"Magenta", "^6", "", RoundedRgb(1.0, 0.0, 1.0), 6},
    {"White", "^7", "", RoundedRgb(1.0, 1.0, 1.0), 7},
    {"Half transparent", "^8", "", RoundedRgb(0.5, 0.5, 0.5), 8},
    {"Half bright", "^9", "", RoundedRgb(0.5, 0.5, 0.5), 9},
};

// OpenJK, shared/qcommon/q_color.c, g_color_table: Quake III's eight, then
// orange and medium grey. Black is kept in a name (codemp/game/g_client.c,
// ClientCleanName: its black check is under #if 0). The engine draws with
// floats, so each channel is truncated as Quake III's renderer does.
constexpr SchemeColor kJediAcademyColors[] = {
    {"White", "^7", "", EngineRgb(1.0, 1.0, 1.0), 7},
    {"Red", "^1", "", EngineRgb(1.0, 0.0, 0.0), 1},
    {"Black", "^0", "", EngineRgb(0.0, 0.0, 0.0), 0},
    {"Magenta", "^6", "", EngineRgb(1.0, 0.0, 1.0), 6},
    {"Green", "^2", "", EngineRgb(0.0, 1.0, 0.0), 2},
    {"Yellow", "^3", "", EngineRgb(1.0, 1.0, 0.0), 3},
    {"Blue", "^4", "", EngineRgb(0.0, 0.0, 1.0), 4},
    {"Cyan", "^5", "", EngineRgb(0.0, 1.0, 1.0), 5},
    {"Orange", "^8", "", EngineRgb(1.0, 0.5, 0.0), 8},
    {"Grey", "^9", "", EngineRgb(0.5, 0.5, 0.5), 9},
};

// jk2mv, src/qcommon/q_math.cpp, g_color_table: the first eight are those a
// name can select (see the grammars above). Black is not among them: the
// game drops every code whose ColorIndex is 0 (mvsdk code/game/g_client.c,
// ClientCleanName, "don't allow black in a name, period").
constexpr SchemeColor kJediOutcastColors[] = {
    {"White", "^7", "", EngineRgb(1.0, 1.0, 1.0), 7},
    {"Red", "^1", "", EngineRgb(1.0, 0.0, 0.0), 1},
    {"Magenta", "^6", "", EngineRgb(1.0, 0.0, 1.0), 6},
    {"Green", "^2", "", EngineRgb(0.0, 1.0, 0.0), 2},
    {"Yellow", "^3", "", EngineRgb(1.0, 1.0, 0.0), 3},
    {"Blue", "^4", "", EngineRgb(0.0, 0.0, 1.0), 4},
    {"Cyan", "^5", "", EngineRgb(0.0, 1.0, 1.0), 5},
};

// Urban Terror's engine, code/qcommon/q_math.c, g_color_table[10]: Quake
// III's eight (so their sheets serve), then orange and olive (q_shared.h,
// COLOR_ORANGE and COLOR_OLIVE). Whether the closed game code keeps black in
// a name is not known, so it is a plain "^0".
constexpr SchemeColor kUrbanTerrorColors[] = {
    {"White", "^7", "q3a/q3-white.gif", EngineRgb(1, 1, 1), 7},
    {"Red", "^1", "q3a/q3-red.gif", EngineRgb(1, 0, 0), 1},
    {"Black", "^0", "q3a/q3-black.gif", EngineRgb(0, 0, 0), 0},
    {"Magenta", "^6", "q3a/q3-magenta.gif", EngineRgb(1, 0, 1), 6},
    {"Green", "^2", "q3a/q3-green.gif", EngineRgb(0, 1, 0), 2},
    {"Yellow", "^3", "q3a/q3-yellow.gif", EngineRgb(1, 1, 0), 3},
    {"Blue", "^4", "q3a/q3-blue.gif", EngineRgb(0, 0, 1), 4},
    {"Cyan", "^5", "q3a/q3-cyan.gif", EngineRgb(0, 1, 1), 5},
    {"Orange", "^8", "", EngineRgb(0.88f, 0.31f, 0.13f), 8},
    {"Olive", "^9", "", EngineRgb(0.29f, 0.30f, 0.19f), 9},
};

// Warfork, source/gameshared/q_math.c, color_table[MAX_S_COLORS]: Quake
// III's eight, then orange (1, 0.5, 0) and grey (0.5); q_shared.h names them
// COLOR_ORANGE and COLOR_GREY. The game keeps black in a name (source/game/
// p_client.cpp, G_SetName, drops no colour). Drawn from the white sheet.
constexpr SchemeColor kWarforkColors[] = {
    {"White", "^7", "", EngineRgb(1.0, 1.0, 1.0), 7},
    {"Red", "^1", "", EngineRgb(1.0, 0.0, 0.0), 1},
    {"Black", "^0", "", EngineRgb(0.0, 0.0, 0.0), 0},
    {"Magenta", "^6", "", EngineRgb(1.0, 0.0, 1.0), 6},
    {"Green", "^2", "", EngineRgb(0.0, 1.0, 0.0), 2},
    {"Yellow", "^3", "", EngineRgb(1.0, 1.0, 0.0), 3},
    {"Blue", "^4", "", EngineRgb(0.0, 0.0, 1.0), 4},
    {"Cyan", "^5", "", EngineRgb(0.0, 1.0, 1.0), 5},
    {"Orange", "^8", "", EngineRgb(1.0, 0.5, 0.0), 8},
    {"Grey", "^9", "", EngineRgb(0.5, 0.5, 0.5), 9},
};

constexpr ColorScheme kSchemes[] = {
    {.id = ColorSchemeId::kQuake3,
     .list_caption = "Q3:A Colors",
     .colors = kQuake3Colors,
     .white_sheet = kQuake3White,
     .palette_size = 8,
     .reading = {Quake3Grammar()},
     .literal_caret = "a caret followed by anything but a digit",
     .drawn_by = kQuake3Engines},
    {.id = ColorSchemeId::kOpenArena,
     .list_caption = "Colours",
     .colors = kOpenArenaColors,
     .white_sheet = kQuake3White,
     .palette_size = 9,
     .reading = {OpenArenaGrammar()},
     .literal_caret = "a caret followed by anything but 0 to 8",
     .drawn_by = kOpenArenaEngine},
    {.id = ColorSchemeId::kEnemyTerritory,
     .list_caption = "Colours",
     .colors = kEnemyTerritoryColors,
     .white_sheet = kQuake3White,
     .palette_size = 32,
     .reading = {EnemyTerritoryGrammar()},
     .literal_caret = "a caret followed by a caret, a blank, a control byte or the end",
     .drawn_by = kEnemyTerritoryEngine},
    {.id = ColorSchemeId::kDarkPlaces,
     .list_caption = "Colours",
     .colors = kDarkPlacesColors,
     .white_sheet = "qw/quakeworld.gif",
     .palette_size = 10,
     .reading = kDarkPlacesEngine[0],
     .literal_caret = "two carets",
     .drawn_by = kDarkPlacesEngine},
    {.id = ColorSchemeId::kJediAcademy,
     .list_caption = "Colours",
     .colors = kJediAcademyColors,
     .white_sheet = "jka/jka-console.gif",
     .palette_size = 10,
     .reading = kJediAcademyEngine[0],
     .literal_caret = "a caret followed by anything but a digit",
     .drawn_by = kJediAcademyEngine},
    {.id = ColorSchemeId::kJediOutcast,
     .list_caption = "Colours",
     .colors = kJediOutcastColors,
     .white_sheet = "jk2/jk2-console.gif",
     .palette_size = 8,
     .reading = kJediOutcastEngines[0],
     .literal_caret = "a caret followed by a caret or the end",
     .drawn_by = kJediOutcastEngines},
    {.id = ColorSchemeId::kUrbanTerror,
     .list_caption = "Colours",
     .colors = kUrbanTerrorColors,
     .white_sheet = kQuake3White,
     .palette_size = 10,
     .reading = {UrbanTerrorGrammar()},
     .literal_caret = "a caret followed by anything but a digit",
     .drawn_by = kUrbanTerrorEngine},
    {.id = ColorSchemeId::kWarfork,
     .list_caption = "Colours",
     .colors = kWarforkColors,
     .white_sheet = "wf/wf-console.gif",
     .palette_size = 10,
     .reading = kWarforkEngine[0],
     .literal_caret = "two carets",
     .drawn_by = kWarforkEngine},
};

// SchemeOf indexes the table by the id; every colour's code selects it, in
// the program's reading and in every engine's.
constexpr bool SchemesAreConsistent() {
  for (std::size_t i = 0; i < std::size(kSchemes); ++i) {
    const ColorScheme& scheme = kSchemes[i];
    if (scheme.id != static_cast<ColorSchemeId>(i)) return false;
    for (const SchemeColor& color : scheme.colors) {
      if (color.index < 0 || color.index >= scheme.palette_size) return false;
      const auto code = static_cast<unsigned char>(color.code.back());
      if (scheme.reading.grammar[code] != color.index) return false;
      for (const CodeReading& engine : scheme.drawn_by) {
        if (engine.grammar[code] != color.index) return false;
      }
    }
  }
  return std::size(kSchemes) == kColorSchemeCount;
}
static_assert(SchemesAreConsistent());

}  // namespace

int ColorScheme::RowOf(int color) const {
  for (std::size_t row = 0; row < colors.size(); ++row) {
    if (colors[row].index == color) return static_cast<int>(row);
  }
  return 0;
}

const ColorScheme& SchemeOf(ColorSchemeId id) { return kSchemes[static_cast<std::size_t>(id)]; }

const CodeReading& Quake3EngineReading(ColorRule rule) {
  return kQuake3Engines[rule == ColorRule::kIoquake3 ? 0 : 1];
}

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string RgbCode(int color) {
  const int rgb = color - kRgbColor;
  return {'^', 'x', kHexDigits[(rgb >> 8) & 0xF], kHexDigits[(rgb >> 4) & 0xF],
          kHexDigits[rgb & 0xF]};
}

}  // namespace

bool ColorScheme::Has(int color) const {
  if (reading.rgb_codes && IsRgbColor(color)) return true;
  return colors[RowOf(color)].index == color;
}

std::string ColorScheme::CodeOf(int color) const {
  if (reading.rgb_codes && IsRgbColor(color)) return RgbCode(color);
  return std::string(colors[RowOf(color)].code);
}

std::string ColorScheme::ShortCodeOf(int color) const {
  if (reading.rgb_codes && IsRgbColor(color)) return RgbCode(color);
  return {'^', colors[RowOf(color)].code.back()};
}

Rgb ColorScheme::RgbOf(int color) const {
  if (reading.rgb_codes && IsRgbColor(color)) {
    // gl_draw.c, DrawQ_GetTextColor: each digit / 15.
    const int rgb = color - kRgbColor;
    const auto level = [](int digit) { return static_cast<std::uint8_t>(digit * 17); };
    return {level((rgb >> 8) & 0xF), level((rgb >> 4) & 0xF), level(rgb & 0xF)};
  }
  return colors[RowOf(color)].rgb;
}

}  // namespace sigil
