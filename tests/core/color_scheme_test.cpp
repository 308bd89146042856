// SPDX-License-Identifier: MIT
#include "core/text/color_scheme.h"

#include <gtest/gtest.h>

#include "core/games/mode_catalogue.h"
#include "core/name/name_decoder.h"
#include "core/text/darkplaces_text.h"

namespace sigil {
namespace {

const ColorScheme& OpenArena() { return SchemeOf(ColorSchemeId::kOpenArena); }
const ColorScheme& EnemyTerritory() { return SchemeOf(ColorSchemeId::kEnemyTerritory); }

// Which byte after a caret makes a code, and the colour it selects, as each
// engine's q_shared.h (Q_IsColorString, ColorIndex) reads it.
TEST(ColorSchemeTest, EachGrammarReadsTheCodesItsEngineReads) {
  struct Case {
    const ColorScheme& scheme;
    char next;
    int color;  // kNotACode: the caret is a glyph
  };
  const Case cases[] = {
      // Quake III, as this program reads it back: "^" + a digit, & 7.
      {Quake3Scheme(), '7', 7},
      {Quake3Scheme(), '8', 0},
      {Quake3Scheme(), '9', 1},
      {Quake3Scheme(), 'a', kNotACode},
      {Quake3Scheme(), '^', kNotACode},
      // OpenArena: "^[0-8]", ColorIndex(c) = c - '0'.
      {OpenArena(), '0', 0},
      {OpenArena(), '8', 8},
      {OpenArena(), '9', kNotACode},
      {OpenArena(), 'A', kNotACode},
      // ET: Legacy: any isgraph() byte but a caret, and any byte above 127;
      // ((c) - '0') & 31, so a letter of either case selects one colour.
      {EnemyTerritory(), '8', 8},
      {EnemyTerritory(), ':', 10},
      {EnemyTerritory(), '@', 16},
      {EnemyTerritory(), 'A', 17},
      {EnemyTerritory(), 'a', 17},
      {EnemyTerritory(), 'O', 31},
      {EnemyTerritory(), 'o', 31},
      {EnemyTerritory(), 'P', 0},
      {EnemyTerritory(), '$', 20},  // S_COLOR_BLUE, "4 is unreadable"
      {EnemyTerritory(), '*', 7},   // COLOR_NULL: the text's own colour, white
      {EnemyTerritory(), '\xE9', (0xE9 - '0') & 31},
      {EnemyTerritory(), '^', kNotACode},
      {EnemyTerritory(), ' ', kNotACode},
      {EnemyTerritory(), '\x7F', kNotACode},
      {EnemyTerritory(), '\x1F', kNotACode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scheme.list_caption) + " ^" + c.next);
    EXPECT_EQ(c.scheme.ColorOfCode(c.next), c.color);
  }
}

// g_color_table's floats become bytes as the renderer truncates them.
TEST(ColorSchemeTest, ColoursAreTheBytesTheEngineDraws) {
  const auto colour = [](const ColorScheme& scheme, std::string_view code) {
    for (const SchemeColor& color : scheme.colors) {
      if (color.code == code) return color.rgb;
    }
    return Rgb{1, 2, 3};
  };
  EXPECT_EQ(colour(OpenArena(), "^8"), (Rgb{255, 109, 0}));         // 1.00f, 0.43f, 0.00f
  EXPECT_EQ(colour(EnemyTerritory(), "^A"), (Rgb{255, 153, 25}));   // 1.0, 0.6f, 0.1f
  EXPECT_EQ(colour(EnemyTerritory(), "^:"), (Rgb{191, 191, 191}));  // 0.75
  EXPECT_EQ(colour(EnemyTerritory(), "^9"), (Rgb{127, 127, 127}));  // 0.5
  EXPECT_EQ(colour(Quake3Scheme(), "^^0"), (Rgb{0, 0, 0}));
  EXPECT_EQ(EnemyTerritory().colors.size(), 32u);
  EXPECT_EQ(OpenArena().colors.size(), 9u);
}

// Every mode's colour list: its caption, and a row for each of its colours.
TEST(ColorSchemeTest, TheListCaptionStaysForQuake3Only) {
  EXPECT_EQ(Quake3Scheme().list_caption, "Q3:A Colors");
  EXPECT_EQ(OpenArena().list_caption, "Colours");
  EXPECT_EQ(EnemyTerritory().list_caption, "Colours");
  for (const SchemeColor& color : EnemyTerritory().colors) {
    EXPECT_EQ(EnemyTerritory().RowOf(color.index), color.index) << color.name;
  }
}

const ColorScheme& DarkPlaces() { return SchemeOf(ColorSchemeId::kDarkPlaces); }

// DarkPlaces (gl_draw.c, DrawQ_String_Scale and RGBstring_to_colorindex):
// a digit, "x" and exactly three hexadecimal digits of either case, or a
// second caret, which draws one caret.
TEST(ColorSchemeTest, DarkPlacesReadsDigitsRgbCodesAndCaretPairs) {
  struct Case {
    std::string_view text;
    int color;
    std::size_t size;
  } const cases[] = {
      {"^7A", 7, 2},
      {"^9", 9, 2},
      {"^xF0a", kRgbColor + 0xF0A, 5},
      {"^x0Aff", kRgbColor + 0x0AF, 5},
      {"^xF0", kNotACode, 0},   // too short: a caret glyph
      {"^xF0g", kNotACode, 0},  // not hexadecimal
      {"^^", kNotACode, 2},     // one caret
      {"^a", kNotACode, 0},
      {"^", kNotACode, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CodeReading::Code code = DarkPlaces().reading.At(c.text, 0);
    EXPECT_EQ(code.color, c.color);
    EXPECT_EQ(code.size, c.size);
  }
  // No other scheme reads either.
  EXPECT_EQ(Quake3Scheme().reading.At("^xF00", 0).size, 0u);
  EXPECT_EQ(EnemyTerritory().reading.At("^^", 0).size, 0u);
}

TEST(ColorSchemeTest, RgbColoursAreWrittenAndDrawnAsDarkPlacesDoes) {
  EXPECT_EQ(DarkPlaces().CodeOf(kRgbColor + 0xF0A), "^xF0A");
  EXPECT_EQ(DarkPlaces().CodeOf(4), "^4");
  EXPECT_EQ(DarkPlaces().RgbOf(kRgbColor + 0xF0A), (Rgb{255, 0, 170}));  // digit / 15
  EXPECT_EQ(DarkPlaces().RgbOf(4), (Rgb{0, 0, 255}));                    // Xonotic 0.8.6's engine
  // The palette as the engine's text code draws it, ^8's half alpha over
  // the dark console.
  for (int i = 0; i < 10; ++i) {
    if (i != 8) {
      EXPECT_EQ(DarkPlaces().RgbOf(i), darkplaces::kPalette[i].rgb) << i;
    }
  }
  // Quake III's black is "^^0" before a picked glyph, "^0" after one.
  EXPECT_EQ(Quake3Scheme().CodeOf(0), "^^0");
  EXPECT_EQ(Quake3Scheme().ShortCodeOf(0), "^0");
}

NameFormat FormatOf(GameMode mode) {
  const ModeEntry& entry = ModeOf(mode);
  return {entry.decode,
          &TableOf(entry.table),
          entry.line_prefix,
          entry.line_suffix,
          ColorCodes::kEveryGlyph,
          &SchemeOf(entry.scheme),
          TableEntryOf(entry.table).encoding,
          entry.quoting};
}

std::vector<DecodedGlyph> Decode(std::string_view text, GameMode mode) {
  const DecodedName decoded = DecodeName(text, FormatOf(mode));
  EXPECT_TRUE(decoded.ok()) << text << ": " << decoded.refusal->Message();
  return decoded.glyphs;
}

// The import reads each scheme's own codes.
TEST(ColorSchemeTest, ImportReadsEachSchemesCodes) {
  // ET: letter codes of either case; a caret before a caret or the end is a glyph.
  EXPECT_EQ(Decode("^aX^Ly^^", GameMode::kEnemyTerritory),
            (std::vector<DecodedGlyph>{{'X', 17}, {'y', 28}, {'^', 28}, {'^', 28}}));
  // OpenArena: "^8" orange, "^9" a caret and a nine.
  EXPECT_EQ(Decode("^8A^9", GameMode::kOpenArena),
            (std::vector<DecodedGlyph>{{'A', 8}, {'^', 8}, {'9', 8}}));
  // The same text in Quake III: "^8" is black there, "^9" red.
  EXPECT_EQ(Decode("^8A^9B", GameMode::kQuake3), (std::vector<DecodedGlyph>{{'A', 0}, {'B', 1}}));
  // Quake Live's command line.
  EXPECT_EQ(Decode("!name ^1Q^7L", GameMode::kQuakeLive),
            (std::vector<DecodedGlyph>{{'Q', 1}, {'L', 7}}));
  // Xonotic: palette and "^xRGB" codes, a caret pair, a conchars glyph as its
  // private-use character, and a saved line's doubled dollar.
  EXPECT_EQ(
      Decode("^3a^xf80^^\xEE\x82\x80", GameMode::kXonotic),
      (std::vector<DecodedGlyph>{{'a', 3}, {'^', kRgbColor + 0xF80}, {0x80, kRgbColor + 0xF80}}));
  EXPECT_EQ(Decode("seta _cl_name \"^1$$5\" //SGC G2 v6.0", GameMode::kXonotic),
            (std::vector<DecodedGlyph>{{'$', 1}, {'5', 1}}));
}

}  // namespace
}  // namespace sigil
