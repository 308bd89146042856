// SPDX-License-Identifier: MIT
#include "core/text/darkplaces_text.h"

#include <gtest/gtest.h>

#include <random>

#include "core/text/oklab.h"

namespace sigil::darkplaces {
namespace {

using Glyphs = std::vector<DrawnGlyph>;

}  // namespace

// Readable failures: U+code point and the colour as its code.
void PrintTo(const DrawnGlyph& glyph, std::ostream* out) {
  *out << "U+" << std::hex << static_cast<unsigned>(glyph.code_point) << std::dec << ' '
       << ShortestCode(glyph.color);
}

namespace {

constexpr TextColor P(int index) { return TextColor::Palette(index); }
constexpr TextColor X(int rgb) { return TextColor::Rgb12(rgb); }

std::string Hex(std::string_view bytes) {
  std::string out;
  constexpr std::string_view kDigits = "0123456789abcdef";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      out += "\\x";
      out += kDigits[b >> 4];
      out += kDigits[b & 15];
    }
  }
  return out;
}

// DrawQ_String_Scale's loop (gl_draw.c) and u8_getnchar (utf8lib.c).
TEST(DarkPlacesDrawTest, ReadsColourCodesAndUtf8AsTheEngineDraws) {
  const struct Case {
    std::string_view why;
    std::string_view text;
    Glyphs glyphs;
  } cases[] = {
      {"plain text starts white (STRING_COLOR_DEFAULT)", "Ab", {{'A', P(7)}, {'b', P(7)}}},
      {"^[0-9] selects string_colors[]", "^1A^4B^9C", {{'A', P(1)}, {'B', P(4)}, {'C', P(9)}}},
      {"^x and three hex digits, upper case", "^xF80A", {{'A', X(0xF80)}}},
      {"^x and three hex digits, lower case", "^xaB0A", {{'A', X(0xAB0)}}},
      {"a digit after a code is a glyph", "^15", {{'5', P(1)}}},
      {"^x with a non-hex digit draws as text",
       "^xF8G",
       {{'^', P(7)}, {'x', P(7)}, {'F', P(7)}, {'8', P(7)}, {'G', P(7)}}},
      {"^x cut short by the end draws as text", "^2^x1", {{'^', P(2)}, {'x', P(2)}, {'1', P(2)}}},
      {"^X is no code", "^XFFF", {{'^', P(7)}, {'X', P(7)}, {'F', P(7)}, {'F', P(7)}, {'F', P(7)}}},
      {"^^ draws one caret, the next byte is fresh", "^^1", {{'^', P(7)}, {'1', P(7)}}},
      {"a trailing caret is a glyph", "A^", {{'A', P(7)}, {'^', P(7)}}},
      {"a caret before a space is a glyph", "^ A", {{'^', P(7)}, {' ', P(7)}, {'A', P(7)}}},
      {"a caret before UTF-8 is a glyph", "^\xC3\xA9", {{'^', P(7)}, {0xE9, P(7)}}},
      {"spaces keep the colour in force", "^3A B", {{'A', P(3)}, {' ', P(3)}, {'B', P(3)}}},
      {"a conchars code point", "\xEE\x80\x81\xEE\x83\xBF", {{0xE001, P(7)}, {0xE0FF, P(7)}}},
      {"a stray continuation byte is skipped",
       "A\x80"
       "B",
       {{'A', P(7)}, {'B', P(7)}}},
      {"a broken sequence is skipped up to the breaking byte",
       "A\xC3"
       "B",
       {{'A', P(7)}, {'B', P(7)}}},
      {"an overlong form is skipped whole",
       "\xE0\x80\x80"
       "A",
       {{'A', P(7)}}},
      {"U+10FFFF is refused (ch >= 0x10FFFF)",
       "\xF4\x8F\xBF\xBF"
       "A",
       {{'A', P(7)}}},
      {"a surrogate passes", "\xED\xA0\x80", {{0xD800, P(7)}}},
      {"unreadable bytes at the end end the string", "A\xF5\xF5", {{'A', P(7)}}},
      {"a skipped byte does not split a code",
       "^\x80"
       "1",
       {{'^', P(7)}, {'1', P(7)}}},
      {"NUL ends the string", std::string_view("A\0B", 3), {{'A', P(7)}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDrawnGlyphs(c.text), c.glyphs) << c.why << ": " << Hex(c.text);
  }
}

// string_colors[] (gl_draw.c) and DrawQ_GetTextColor's d / 15 for ^xRGB.
TEST(DarkPlacesPaletteTest, DrawsThePaletteAndRgbAsTheEngine) {
  const struct Case {
    TextColor color;
    Rgba rgba;
  } cases[] = {
      {P(0), {0, 0, 0, 255}},        {P(1), {255, 0, 0, 255}},
      {P(4), {0, 0, 255, 255}},  // 0, 0, 1 in Xonotic 0.8.6's engine
      {P(7), {255, 255, 255, 255}},  {P(8), {255, 255, 255, 128}},  // half transparent
      {P(9), {128, 128, 128, 255}},  {X(0xF80), {255, 136, 0, 255}},
      {X(0x123), {17, 34, 51, 255}},
  };
  for (const Case& c : cases) {
    const Rgba drawn = DrawnRgba(c.color);
    EXPECT_EQ(drawn, c.rgba) << int(c.color.value) << ": " << int(drawn.r) << " " << int(drawn.g)
                             << " " << int(drawn.b) << " " << int(drawn.a);
  }
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    EXPECT_EQ(kPalette[i].code, std::string({'^', static_cast<char>('0' + i)}));
  }
}

// The code of the ^xRGB that looks nearest (NearestRgbColor): a colour the
// grid draws finds itself, and the code reads back as that colour.
TEST(DarkPlacesPaletteTest, NearestRgbCodeWritesTheNearestColour) {
  const struct Case {
    Rgb rgb;
    std::string_view code;
  } cases[] = {
      {{0, 0, 0}, "^x000"},     {{255, 255, 255}, "^xFFF"}, {{17, 34, 51}, "^x123"},
      {{255, 136, 0}, "^xF80"}, {{119, 136, 136}, "^x788"},
  };
  for (const Case& c : cases) {
    const RgbCode code = NearestRgbCode(c.rgb);
    EXPECT_EQ(code.view(), c.code);
    EXPECT_EQ(ParseDrawnGlyphs(std::string(code.view()) + "A"), (Glyphs{{'A', code.color}}));
  }
  // 250 130 0: the channels rounded one by one give ^xF80, yet ^xF81 looks
  // nearer.
  EXPECT_EQ(NearestRgbCode({250, 130, 0}).view(), "^xF81");
}

TEST(DarkPlacesPaletteTest, ShortestCodeUsesThePaletteWhereItDrawsTheSame) {
  EXPECT_EQ(ShortestCode(X(0xF00)), "^1");
  EXPECT_EQ(ShortestCode(X(0xFFF)), "^7");
  EXPECT_EQ(ShortestCode(X(0x000)), "^0");
  EXPECT_EQ(ShortestCode(X(0x888)), "^x888");  // ^9 is 128, not 136
  EXPECT_EQ(ShortestCode(X(0x0AF)), "^x0AF");
  EXPECT_EQ(ShortestCode(P(4)), "^4");
  EXPECT_EQ(ShortestCode(P(8)), "^8");
}

TEST(DarkPlacesComposeTest, WritesACodeOnlyWhereTheShownColourChanges) {
  const struct Case {
    Glyphs glyphs;
    std::string_view compact;
    std::string_view every;
  } cases[] = {
      {{{'A', P(1)}, {'B', P(1)}, {'C', P(4)}}, "^1AB^4C", "^1A^1B^4C"},
      {{{'A', X(0xF00)}, {'B', P(1)}}, "^1AB", "^1A^1B"},  // the same red
      {{{'A', P(7)}}, "^7A", "^7A"},                       // the first glyph always has one
      {{{'A', P(1)}, {' ', P(3)}, {'B', P(1)}}, "^1A B", "^1A ^1B"},
      {{{' ', P(3)}, {'A', P(2)}}, " ^2A", " ^2A"},
      {{{'^', P(2)}, {'1', P(2)}}, "^2^^1", "^2^^^21"},
      {{{0xE081, X(0x0AF)}, {'x', X(0x0AF)}}, "^x0AF\xEE\x82\x81x", "^x0AF\xEE\x82\x81^x0AFx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComposeText(c.glyphs, CodeEmission::kCompact), c.compact);
    EXPECT_EQ(ComposeText(c.glyphs, CodeEmission::kEveryGlyph), c.every);
  }
}

// Any glyphs in any colours: the composed text draws them back, compacted or
// not, and compacting never makes it longer.
TEST(DarkPlacesComposeTest, ComposedTextParsesBackToTheSameGlyphs) {
  std::mt19937 random(22);
  const char32_t pool[] = {'^', '^', 'x',  'X',  '0',  '7',    '9',    'F',    'f',    ' ',    'a',
                           '$', '"', '\\', 0x7F, 0xE9, 0xE000, 0xE05E, 0xE0FF, 0x4E2D, 0x1F600};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pool) - 1);
  std::uniform_int_distribution<int> length(0, 30);
  std::uniform_int_distribution<int> rgb(0, 0xFFF);
  std::uniform_int_distribution<int> palette(0, 12);
  for (int round = 0; round < 3000; ++round) {
    Glyphs glyphs;
    for (int k = length(random); k > 0; --k) {
      const int p = palette(random);
      glyphs.push_back({pool[pick(random)], p < 10 ? P(p) : X(p == 10 ? 0xF00 : rgb(random))});
    }
    const std::string compact = ComposeText(glyphs, CodeEmission::kCompact);
    const std::string every = ComposeText(glyphs, CodeEmission::kEveryGlyph);
    EXPECT_TRUE(LookTheSame(ParseDrawnGlyphs(compact), glyphs)) << Hex(compact);
    EXPECT_TRUE(LookTheSame(ParseDrawnGlyphs(every), glyphs)) << Hex(every);
    EXPECT_LE(compact.size(), every.size());
  }
}

// The conchars cell each code point draws (DrawQ_String_Scale's E000..E0FF
// branch), u8_quake2utf8map's table (utf8lib.c) for the same cells.
TEST(DarkPlacesConcharsTest, CellsAreAsciiOrPrivateUseCodePoints) {
  const struct Case {
    int cell;
    char32_t code_point;
    std::string_view utf8;
  } cases[] = {
      {0, 0xE000, "\xEE\x80\x80"},
      {10, 0xE00A, "\xEE\x80\x8A"},
      {31, 0xE01F, "\xEE\x80\x9F"},
      {32, ' ', " "},
      {65, 'A', "A"},
      {94, '^', "^"},
      {126, '~', "~"},
      {127, 0xE07F, "\xEE\x81\xBF"},
      {128, 0xE080, "\xEE\x82\x80"},
      {160, 0xE0A0, "\xEE\x82\xA0"},
      {255, 0xE0FF, "\xEE\x83\xBF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConcharsCodePoint(c.cell), c.code_point) << c.cell;
    EXPECT_EQ(ConcharsUtf8(c.cell), c.utf8) << c.cell;
  }
  for (int cell = 0; cell < 256; ++cell) {
    EXPECT_EQ(ConcharsCellOf(ConcharsCodePoint(cell)), cell);
    EXPECT_EQ(ParseDrawnGlyphs(ConcharsUtf8(cell)), (Glyphs{{ConcharsCodePoint(cell), P(7)}}))
        << cell;
  }
  EXPECT_EQ(ConcharsCellOf(0xE041), 0x41);  // the sheet's own A
  for (const char32_t none : {0x00u, 0x1Fu, 0x7Fu, 0xE9u, 0xDFFFu, 0xE100u}) {
    EXPECT_EQ(ConcharsCellOf(none), std::nullopt) << static_cast<unsigned>(none);
  }
}

// Cmd_QuoteString (cmd.c) as Cvar_WriteVariables calls it, read back by
// Cmd_PreprocessString and COM_ParseToken_Console.
TEST(DarkPlacesConfigTest, QuotesAsTheEngineWritesItsOwnConfig) {
  const struct Case {
    std::string_view bytes;
    std::optional<std::string_view> quoted;
  } cases[] = {
      {"Player", "\"Player\""},
      {"a\"b", "\"a\\\"b\""},
      {"a\\b", "\"a\\\\b\""},
      {"$x", "\"$$x\""},
      {"a;b // c", "\"a;b // c\""},
      {"", "\"\""},
      {"a\nb", std::nullopt},
      {"a\rb", std::nullopt},
      {std::string_view("a\0b", 3), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuoteConsoleArgument(c.bytes), c.quoted) << Hex(c.bytes);
  }
  EXPECT_EQ(NameCvarLine("^1A$"), "seta _cl_name \"^1A$$\"");
}

TEST(DarkPlacesConfigTest, ReadsAQuotedArgumentAsTheConsoleRunsIt) {
  const struct Case {
    std::string_view quoted;
    std::optional<std::string_view> bytes;
  } cases[] = {
      {"\"$$\"", "$"},
      {"\"a$\"", "a$"},                 // "$" before the end: Could not expand $
      {"\"$ a\"", "$ a"},               // an empty cvar name
      {"\"$foo\"", "$foo"},             // an unknown cvar stays
      {"\"${foo}x\"", "$foox"},         // without its braces
      {"\"${foo ?}x\"", "x"},           // optional
      {"\"${foo !}x\"", std::nullopt},  // required: nothing runs
      {"\"${foo$$\"", "${foo$$"},       // no closing brace: the rest as is
      {"\"a\\qb\"", "a\\qb"},           // only \" and \\ are escapes
      {"\"a\\\\\"", "a\\"},
      {"\"abc", "abc"},  // the line end closes the quotes
      {"abc", std::nullopt},
      {"\"a\" b", std::nullopt},
      {"\"a\nb\"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnquoteConsoleArgument(c.quoted), c.bytes) << Hex(c.quoted);
  }
}

// Every byte string the console can carry comes back from its quoted form:
// all strings of up to four of the bytes the quoting or the console treat
// specially, then random ones.
TEST(DarkPlacesConfigTest, QuotingRoundTripsEveryByteString) {
  const std::string_view special = "\"\\${}?! ;/xa\x7F\xEE\x01";
  std::vector<std::string> strings = {""};
  for (std::size_t begin = 0, length = 1; length <= 4; ++length) {
    const std::size_t end = strings.size();
    for (std::size_t k = begin; k < end; ++k) {
      for (const char c : special) strings.push_back(strings[k] + c);
    }
    begin = end;
  }
  std::mt19937 random(4);
  std::uniform_int_distribution<int> byte(1, 255);
  for (int round = 0; round < 2000; ++round) {
    std::string s;
    for (int k = round % 40; k > 0; --k) {
      const char c = static_cast<char>(byte(random));
      if (c != '\n' && c != '\r') s += c;
    }
    strings.push_back(s);
  }
  for (const std::string& bytes : strings) {
    const std::optional<std::string> quoted = QuoteConsoleArgument(bytes);
    ASSERT_TRUE(quoted) << Hex(bytes);
    EXPECT_EQ(UnquoteConsoleArgument(*quoted), bytes) << Hex(*quoted);
  }
}

// u8_COM_StringLengthNoColors (utf8lib.c), QuakeC's strlennocol.
TEST(DarkPlacesLengthTest, CountsShownUtf8CharactersAsStrlennocol) {
  const struct Case {
    std::string_view text;
    std::size_t length;
    bool valid;
  } cases[] = {
      {"abc", 3, true},
      {"^1abc", 3, true},
      {"^xF80ab", 2, true},
      {"^xF8Gab", 7, true},  // ^ x F 8 G a b
      {"^^", 1, true},
      {"a^", 2, false},  // an unfinished code
      {"^\xC3\xA9", 2, true},
      {"\xEE\x80\x80\xEE\x80\x81", 2, true},  // characters, not bytes
      {"\x80"
       "abc",
       3, true},
      {"\xC3", 0, true},
      // u8_analyze scans at most U8_ANALYZE_INFINITY (7) bytes: a longer
      // unreadable stretch ends the count, a shorter one is skipped.
      {"ab\xF5\xF5\xF5\xF5\xF5\xF5\xF5\xF5"
       "cd",
       2, true},
      {"ab\xF5\xF5\xF5"
       "cd",
       4, true},
  };
  for (const Case& c : cases) {
    bool valid = !c.valid;
    EXPECT_EQ(StringLengthNoColors(c.text, &valid), c.length) << Hex(c.text);
    EXPECT_EQ(valid, c.valid) << Hex(c.text);
  }
  EXPECT_EQ(Utf8Length("a\xEE\x80\x80\x80"
                       "b"),
            3u);  // u8_strlen
  EXPECT_EQ(Substring("a\xEE\x80\x80"
                      "bc",
                      1, 2),
            "\xEE\x80\x80"
            "b");  // VM_substring
  EXPECT_EQ(Substring("\x80"
                      "ab",
                      0, 1),
            "a");
  EXPECT_EQ(Substring("abc", 5, 1), "");
}

// textLengthUpToLength with strlennocol (qcsrc/common/util.qc), whose binary
// search steps over colour codes with checkColorCode (qcsrc/lib/string.qh).
TEST(DarkPlacesLengthTest, TextLengthUpToLengthKeepsCodesWhole) {
  const struct Case {
    std::string_view text;
    int max;
    std::size_t keep;  // characters
  } cases[] = {
      {"abcdef", 3, 3},
      {"abc", 3, 3},
      {"^1a^2b^3c^4d", 2, 8},  // "^1a^2b^3": the search lands on ^3's digit
      {"ab^xF80cd", 3, 8},     // "ab^xF80c": never inside ^xRGB
      {"^^1abc", 2, 3},        // an escaped caret starts no code
      {"^^1bcdefg", 1, 2},     // not "^1": the caret is the second of "^^"
      {"\xEE\x80\x81\xEE\x80\x81\xEE\x80\x81\xEE\x80\x81\xEE\x80\x81", 3, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextLengthUpToLength(c.text, c.max), c.keep) << Hex(c.text);
  }
}

// isInvisibleString (qcsrc/lib/string.qh) with utf8_enable on.
TEST(DarkPlacesNameRulesTest, InvisibleStringsAreSpacesAndBlankCells) {
  const struct Case {
    std::string_view text;
    bool invisible;
  } cases[] = {
      {"", true},
      {"   ", true},
      {"^1 ^xF80 ", true},
      {"\xEE\x80\x80", true},  // U+E000
      {"\xEE\x80\x8A", true},  // U+E00A
      {"\xEE\x80\xA0", true},  // U+E020
      {"\xEE\x82\xA0", true},  // U+E0A0
      {"\xC2\xA0\xE3\x80\x80\xEF\xBB\xBF", true},
      {"\xC3\x80", false},  // 192, a space only without UTF-8
      {"a", false},
      {"^", false},
      {"^xZZZ", false},
      {"\xEE\x81\x80", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsInvisibleString(c.text), c.invisible) << Hex(c.text);
  }
}

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += s;
  return out;
}

// CL_SendPlayerInfo (cl_parse.c), SV_ParseClientCommand (Xonotic's cmd.qc),
// SV_Name_f (sv_ccmds.c), PlayerFrame (Xonotic's client.qc),
// SV_UpdateToReliableMessages (sv_send.c).
TEST(DarkPlacesNameRulesTest, ServerKeepsCutsAndRenamesAsXonotic) {
  const std::string broken_tail = "aa" + Repeat("\xEE\x81\x81", 41) + "\xEE\x81";
  const struct Case {
    std::string why;
    std::string cl_name;
    std::string engine;
    std::string shown;
  } cases[] = {
      {"plain", "Player", "Player", "Player"},
      {"a last code other than ^7 gets ^7", "^1Red", "^1Red^7", "^1Red^7"},
      {"a last ^xRGB gets ^7", "^xF80Or", "^xF80Or^7", "^xF80Or^7"},
      {"ending in ^7 needs none", "^1Red^7", "^1Red^7", "^1Red^7"},
      {"a lone trailing caret is doubled", "a^", "a^^", "a^^"},
      {"byte 1 first gets ^7 in front",
       "\x01"
       "abc",
       "^7\x01"
       "abc",
       "^7\x01"
       "abc"},
      {"spaces only are renamed", "^1 ", "^1 ^7", "Player#1"},
      {"a blank cell only is renamed", "\xEE\x80\x80", "\xEE\x80\x80", "Player#1"},
      {"the tokenizer takes \\\\ as one backslash", "a\\\\b", "a\\b", "a\\b"},
      {"a quote splits the argument: the rest of the line as written", "a\"b", "\"a\"b\"",
       "\"a\"b\""},
      {"127 bytes, then 64 shown characters and ^7", Repeat("a", 130), Repeat("a", 127),
       Repeat("a", 64) + "^7"},
      {"the byte cut splits a UTF-8 character",
       broken_tail + "\x81"
                     "b",
       broken_tail, broken_tail},
      {"codes do not count toward 64", "^1" + Repeat("x", 70), "^1" + Repeat("x", 70) + "^7",
       "^1" + Repeat("x", 64) + "^7"},
      {"the byte cut inside ^xRGB leaves its start as text", Repeat("\xEE\x82\x81", 41) + "^xF80b",
       Repeat("\xEE\x82\x81", 41) + "^xF8", Repeat("\xEE\x82\x81", 41) + "^xF8"},
      {"a lone caret left by the byte cut is dropped", Repeat("\xEE\x82\x81", 42) + "^1c",
       Repeat("\xEE\x82\x81", 42), Repeat("\xEE\x82\x81", 42)},
      {"the ^7 Xonotic appends loses its 7 past 127 bytes", Repeat("^1", 31) + Repeat("a", 65),
       Repeat("^1", 31) + Repeat("a", 65), Repeat("^1", 31) + Repeat("a", 64) + "^"},
      {"no room for ^7 past 125 bytes", "^1" + Repeat("a", 124), "^1" + Repeat("a", 124),
       "^1" + Repeat("a", 64) + "^7"},
  };
  for (const Case& c : cases) {
    const ServerName name = ApplyXonoticNameRules(c.cl_name);
    EXPECT_FALSE(name.refused) << c.why;
    EXPECT_EQ(name.engine_name, c.engine) << c.why << ": " << Hex(name.engine_name);
    EXPECT_EQ(name.shown, c.shown) << c.why << ": " << Hex(name.shown);
  }
  const ServerName cut = ApplyXonoticNameRules(Repeat("a", 130));
  EXPECT_TRUE(cut.byte_cut && cut.visible_cut && !cut.renamed);
  const ServerName renamed = ApplyXonoticNameRules(" ", {.player_id = 7});
  EXPECT_EQ(renamed.shown, "Player#7");
  EXPECT_TRUE(renamed.renamed);
  EXPECT_EQ(ApplyXonoticNameRules(Repeat("a", 70), {.name_max_length = 0}).shown, Repeat("a", 70));
  // Invalid UTF-8: Xonotic drops the whole command.
  for (const std::string_view bad : {"A\x80",
                                     "\xC3"
                                     "A",
                                     "\xE0\x80\x80", "\xF5"}) {
    EXPECT_TRUE(ApplyXonoticNameRules(bad).refused) << Hex(bad);
  }
}

// Whatever the client holds, the server keeps at most 127 bytes.
TEST(DarkPlacesNameRulesTest, TheEngineNeverKeepsMoreThan127Bytes) {
  std::mt19937 random(127);
  const std::string_view pool = "a^x7F\"\\ \x01";
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  for (int round = 0; round < 500; ++round) {
    std::string name;
    for (int k = round; k > 0; --k) {
      name += k % 5 == 0 ? std::string("\xEE\x80\x81") : std::string(1, pool[pick(random)]);
    }
    const ServerName kept = ApplyXonoticNameRules(name);
    ASSERT_FALSE(kept.refused) << Hex(name);
    EXPECT_LE(kept.engine_name.size(), kMaxScoreboardName - 1) << Hex(name);
  }
}

}  // namespace
}  // namespace sigil::darkplaces
