// SPDX-License-Identifier: MIT
#include "core/name/name_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "core/formats/name_script.h"
#include "core/games/mode_catalogue.h"
#include "core/name/compact_codes.h"
#include "core/name/name_strip.h"
#include "core/text/color_scheme.h"
#include "core/text/cp1252.h"

namespace sigil {
namespace {

struct TestMode {
  std::string name;
  std::string object_name;  // the menu item's, with " compact" for compact codes
  DecodeRule rule;
  const CharTable& table;
  ModeSettings settings;
  [[nodiscard]] NameFormat Format() const {
    return {rule,
            &table,
            settings.line_prefix,
            settings.line_suffix,
            settings.color_codes,
            settings.scheme,
            settings.encoding,
            settings.quoting};
  }
};

TestMode FromCatalogue(const ModeEntry& entry, std::string name,
                       ColorCodes codes = ColorCodes::kEveryGlyph) {
  ModeSettings settings;
  settings.color_code = "^7";
  settings.code_style = TableEntryOf(entry.table).style;
  settings.encoding = TableEntryOf(entry.table).encoding;
  settings.quoting = entry.quoting;
  settings.line_prefix = entry.line_prefix;
  settings.line_suffix = entry.line_suffix;
  settings.color_codes = codes;
  settings.scheme = &SchemeOf(entry.scheme);
  std::string object_name(entry.object_name);
  if (codes == ColorCodes::kCompact) object_name += " compact";
  return {std::move(name), std::move(object_name), entry.decode, TableOf(entry.table), settings};
}

// The modes of the Game/Mode menu, and those with colours with compact colour codes.
const std::vector<TestMode>& Modes() {
  static const std::vector<TestMode> modes = [] {
    std::vector<TestMode> all;
    for (const ModeEntry& entry : ModeCatalogue()) {
      all.push_back(FromCatalogue(entry, std::string(entry.caption)));
    }
    all.push_back(
        FromCatalogue(ModeOf(GameMode::kQuake3), "Quake III compact", ColorCodes::kCompact));
    // Every other scheme's compact codes, written by its own engines' readings.
    for (const ModeEntry& entry : ModeCatalogue()) {
      if (TableEntryOf(entry.table).style == CodeStyle::kColored &&
          entry.scheme != ColorSchemeId::kQuake3) {
        all.push_back(
            FromCatalogue(entry, std::string(entry.caption) + " compact", ColorCodes::kCompact));
      }
    }
    return all;
  }();
  return modes;
}

// Short names for the modes the cases below use.
const TestMode& ModeNamed(std::string_view name) {
  const std::pair<std::string_view, std::string_view> kShort[] = {
      {"Quake III", "Quake3: Arena/Q3Demo"},
      {"RivCTF/Viking", "RivCTF/Viking Server MOD"},
      {"Jedi Outcast", "Jedi &Knight II: Jedi Outcast (jk2mv)"},
      {"Enemy Territory", "Wolfenstein: &Enemy Territory"},
  };
  for (const auto& [short_name, caption] : kShort) {
    if (name == short_name) name = caption;
  }
  for (const TestMode& mode : Modes()) {
    if (mode.name == name) return mode;
  }
  throw std::invalid_argument(std::string(name));
}

// Sheets whose pixels tell the colour they belong to.
const CharSheet& SheetOfColor(int color) {
  static const std::vector<CharSheet> sheets = [] {
    std::vector<CharSheet> all;
    for (int c = 0; c <= 32; ++c) {  // no colour, then ET: Legacy's 32
      all.emplace_back(std::vector<std::uint32_t>(kSheetSize * kSheetSize, 0xFF000000u | c));
    }
    return all;
  }();
  return sheets[color + 1];
}

NameStrip Imported(const DecodedName& decoded, const TestMode& mode) {
  NameStrip strip;
  FillStrip(strip, decoded.glyphs, mode.table, mode.settings, SheetOfColor);
  return strip;
}

// A name the user could make: picks (under any colour of the scheme), jumps
// to a slot and deletions, in any order. Half the picks are of the cells that
// make colour codes tricky in the Quake III font (a caret, a space, digits,
// letters, ET: Legacy's "*"), which any cell rarely is.
NameStrip RandomName(std::mt19937& random, const TestMode& mode) {
  static constexpr int kTricky[] = {'^', '^', '^', ' ', ' ', '0', '7', '9', 'a', 'Z', '*', ':'};
  ModeSettings settings = mode.settings;
  NameStrip strip;
  strip.NewName(settings);
  const int steps = std::uniform_int_distribution<int>(1, 40)(random);
  for (int step = 0; step < steps; ++step) {
    const int what = std::uniform_int_distribution<int>(0, 9)(random);
    if (what == 0) {
      strip.SelectSlot(std::uniform_int_distribution<int>(1, kSlotCount)(random));
    } else if (what == 1) {
      strip.DeleteSlot(settings);
    } else {
      const std::span<const SchemeColor> colors = settings.scheme->colors;
      const int color = std::uniform_int_distribution<int>(0, colors.size() - 1)(random);
      settings.color_code = colors[color].code;
      const int cell = what < 6 ? kTricky[std::uniform_int_distribution<std::size_t>(
                                      0, std::size(kTricky) - 1)(random)]
                                : std::uniform_int_distribution<int>(0, kCellCount - 1)(random);
      strip.PickCell(cell, mode.table, SheetOfColor(-1), settings);
    }
  }
  return strip;
}

// Whether two names show the same glyphs in the same colours, as the mode's
// reading of every glyph's code sees them.
testing::AssertionResult SameColoredGlyphs(const NameStrip& a, const NameStrip& b,
                                           const TestMode& mode) {
  if (mode.rule != DecodeRule::kColorCoded) return testing::AssertionSuccess();
  ModeSettings every_glyph = mode.settings;
  every_glyph.color_codes = ColorCodes::kEveryGlyph;
  const std::string a_text = a.ComposeRawSource(every_glyph);
  const std::string b_text = b.ComposeRawSource(every_glyph);
  const CodeReading& reading = mode.settings.scheme->reading;
  if (LookTheSame(ParseColoredGlyphs(a_text, reading), ParseColoredGlyphs(b_text, reading))) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << testing::PrintToString(a_text) << " shows otherwise than "
                                     << testing::PrintToString(b_text);
}

bool HasBlack(const NameStrip& strip) {
  for (int k = 1; k <= kSlotCount; ++k) {
    if (strip.slot(k).code.starts_with("^^0")) return true;
  }
  return false;
}

// Each mode draws its names from a stream of its own, seeded from its
// objectName, so adding a mode leaves the names every other mode tries as
// they were.
std::mt19937 StreamOf(const TestMode& mode) {
  // FNV-1a of the objectName: the same stream on every system and compiler.
  std::uint32_t hash = 2166136261u;
  for (const char c : mode.object_name) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return std::mt19937(hash);
}

// Names per mode: enough to reach the rare mixes of caret glyphs, spaces and
// colour changes, and a few seconds in the sanitizer build.
constexpr int kRounds = 100;

TEST(NameDecoderTest, EveryComposableNameReadsBackToTheSameTexts) {
  for (const TestMode& mode : Modes()) {
    std::mt19937 random = StreamOf(mode);
    for (int round = 0; round < kRounds; ++round) {
      const NameStrip original = RandomName(random, mode);
      const std::string raw = original.ComposeRawSource(mode.settings);
      if (raw.empty()) continue;
      const std::string command_line = ComposeNameLine(original, mode.settings);
      std::vector<std::string> texts = {raw, command_line, MarkedNameLine(original, mode.settings)};
      // A copied line's line end, where the line's signature shows where the name ends.
      if (!mode.settings.line_suffix.empty()) texts.push_back(command_line + "\r\n");
      // Compact codes write black as the game reads "^^0", a caret glyph and
      // then black, which several names share; those are left out here.
      if (mode.settings.color_codes == ColorCodes::kCompact && HasBlack(original)) continue;
      const DecodedName decoded = DecodeName(raw, mode.Format());
      ASSERT_TRUE(decoded.ok()) << mode.name << " " << testing::PrintToString(raw) << ": "
                                << decoded.refusal->Message();
      const NameStrip strip = Imported(decoded, mode);
      ASSERT_EQ(strip.raw_source(), raw) << mode.name << " " << testing::PrintToString(raw);
      ASSERT_TRUE(SameColoredGlyphs(strip, original, mode))
          << mode.name << " " << testing::PrintToString(raw);
      ASSERT_EQ(strip.command_line(), mode.settings.line_prefix +
                                          QuoteName(raw, mode.settings.quoting) +
                                          mode.settings.line_suffix)
          << mode.name;
      // Every other form holds the same name.
      for (const std::string& text : texts) {
        ASSERT_EQ(DecodeName(text, mode.Format()).glyphs, decoded.glyphs)
            << mode.name << " " << testing::PrintToString(text);
        ASSERT_EQ(
            DecodeNameUtf8(NameTextAsUtf8(text, mode.settings.encoding), mode.Format()).glyphs,
            decoded.glyphs)
            << mode.name << " " << testing::PrintToString(text);
      }
    }
  }
}

// A glyph of a name given slot by slot: the cell of its byte in the colour
// of `code`, or a blank slot.
struct Pick {
  char byte = ' ';
  std::string_view code;  // empty: a blank slot
};

NameStrip Picked(std::initializer_list<Pick> picks, const TestMode& mode) {
  ModeSettings settings = mode.settings;
  NameStrip strip;
  strip.NewName(settings);
  int slot = 1;
  for (const Pick& pick : picks) {
    strip.SelectSlot(slot++);
    if (pick.code.empty()) continue;
    settings.color_code = pick.code;
    // The Quake III font's cell of a byte is the byte (a caret's code is
    // two carets in DarkPlaces).
    (void)strip.PickCell(static_cast<unsigned char>(pick.byte), mode.table, SheetOfColor(-1),
                         settings);
  }
  return strip;
}

// A caret glyph before blank slots makes a code under one reading of the
// scheme and not the other in Quake III ("^ ") and Jedi Outcast, so compact
// codes keep every glyph's code there; the rest of the name (colour changes,
// glyphs after the blanks) must still read back as written. Space glyphs
// after a caret at the end are not written, nor a code to guard the caret
// from them. The other schemes' engines agree, and compact these as usual.
TEST(NameDecoderTest, CompactTextsWithACaretBeforeSpacesReadBackAsWritten) {
  const Pick kBlankSlot{};
  const std::initializer_list<Pick> names[] = {
      {{'s', "^6"}, {'^', "^6"}, kBlankSlot, kBlankSlot, {'\xDB', "^1"}, {'~', "^3"}, {'~', "^3"}},
      {{'^', "^1"}, kBlankSlot, {'A', "^1"}},
      {{'A', "^2"}, {'^', "^2"}, kBlankSlot, kBlankSlot, kBlankSlot, {'B', "^5"}},
      {{'^', "^3"}, {'^', "^3"}, kBlankSlot, {'^', "^4"}, kBlankSlot, {'7', "^4"}},
      {{'A', "^1"}, {'^', "^4"}, {' ', "^4"}, {' ', "^4"}},
  };
  for (const TestMode& mode : Modes()) {
    if (mode.settings.color_codes != ColorCodes::kCompact) continue;
    for (const std::initializer_list<Pick>& picks : names) {
      const NameStrip original = Picked(picks, mode);
      const std::string raw = original.ComposeRawSource(mode.settings);
      SCOPED_TRACE(mode.name + " " + testing::PrintToString(raw));
      for (const std::string& text : {raw, ComposeNameLine(original, mode.settings)}) {
        const DecodedName decoded = DecodeName(text, mode.Format());
        ASSERT_TRUE(decoded.ok()) << decoded.refusal->Message();
        const NameStrip strip = Imported(decoded, mode);
        EXPECT_EQ(strip.raw_source(), raw);
        EXPECT_TRUE(SameColoredGlyphs(strip, original, mode));
      }
    }
  }
}

struct Expected {
  int cell;
  int color = kNoGlyphColor;
};

std::vector<DecodedGlyph> Glyphs(std::initializer_list<Expected> expected) {
  std::vector<DecodedGlyph> glyphs;
  for (const Expected& e : expected) glyphs.push_back({e.cell, e.color});
  return glyphs;
}

constexpr int kWhite = 7, kRed = 1, kBlack = 0, kGreen = 2;
constexpr int kBlank = kBlankCell;

struct ForeignCase {
  const char* mode;
  std::string text;
  std::vector<DecodedGlyph> glyphs;
};

// Texts this program did not write read as the game shows them.
TEST(NameDecoderTest, ForeignTextsReadAsTheGameShowsThem) {
  const ForeignCase cases[] = {
      // Quake III: no colour yet is white; "^" + digit modulo 8; "^^0" black.
      {"Quake III", "Bob", Glyphs({{'B', kWhite}, {'o', kWhite}, {'b', kWhite}})},
      {"Quake III", "^1Bo", Glyphs({{'B', kRed}, {'o', kRed}})},
      {"Quake III", "^9A^8B^0C^^0D",
       Glyphs({{'A', kRed}, {'B', kBlack}, {'C', kBlack}, {'D', kBlack}})},
      {"Quake III", "^1^2A", Glyphs({{'A', kGreen}})},
      // Right after a colour code the longest code wins: three spaces are cell 9;
      // elsewhere a space is a blank slot.
      {"Quake III", "^7   A", Glyphs({{9, kWhite}, {'A', kWhite}})},
      {"Quake III", "^1A  B", Glyphs({{'A', kRed}, {kBlank}, {kBlank}, {'B', kRed}})},
      {"Quake III", "  ^7A", Glyphs({{kBlank}, {kBlank}, {'A', kWhite}})},
      // A caret that starts no colour code is a glyph of its own.
      {"Quake III", "^^7A^", Glyphs({{'^', kWhite}, {'A', kWhite}, {'^', kWhite}})},
      // Bytes two cells yield: the byte's own cell.
      {"Quake III", "\x03~'", Glyphs({{3, kWhite}, {'~', kWhite}, {'\'', kWhite}})},
      // "^^0" after a caret glyph: this program's black code where every glyph
      // has its code; in a compact text, the game's reading when that is the
      // one the text's own form gives back.
      {"Quake III", "^7^^^0X", Glyphs({{'^', kWhite}, {'X', kBlack}})},
      {"Quake III compact", "^7^^0X", Glyphs({{'^', kWhite}, {'X', kBlack}})},
      {"Quake III compact", "^1A    B", Glyphs({{'A', kRed}, {9, kRed}, {kBlank}, {'B', kRed}})},
      // A colour code at the end: the space this program's names lose, but
      // nothing in a game's line.
      {"Quake III", "^1B^7", Glyphs({{'B', kRed}, {' ', kWhite}})},
      {"Quake III", "seta name \"^1B^7\"", Glyphs({{'B', kRed}})},
      {"Quake III", "seta name \"^1B^7   ^4\"", Glyphs({{'B', kRed}})},
      // ET: Legacy's "^*" goes back to the text's own colour, white in a name.
      {"Enemy Territory", "^1A^*B", Glyphs({{'A', kRed}, {'B', kWhite}})},
      // Quake engine: the byte's own cell, else the first cell yielding it.
      {"Quake2", "A\"\x05\x0E", Glyphs({{'A'}, {34}, {5}, {14}})},
      {"Quake2", "\n\xA0\xA6\x9A", Glyphs({{9}, {255}, {166}, {154}})},
      {"Quake2", " x", Glyphs({{32}, {'x'}})},
      // ASCII: one cell below the byte; the space is cell 31.
      {"ICQ", "A \x01\xFF", Glyphs({{64}, {31}, {0}, {254}})},
      // Hexadecimal: either case, a space is a blank slot.
      {"RivCTF/Viking", "48 69", Glyphs({{0x48}, {kBlank}, {0x69}})},
      {"RivCTF/Viking", "4a0dFf", Glyphs({{0x4A}, {0x0D}, {0xFF}})},
  };
  for (const ForeignCase& c : cases) {
    const DecodedName decoded = DecodeName(c.text, ModeNamed(c.mode).Format());
    ASSERT_TRUE(decoded.ok()) << c.mode << " " << c.text << ": " << decoded.refusal->Message();
    EXPECT_EQ(decoded.glyphs, c.glyphs) << c.mode << " " << testing::PrintToString(c.text);
  }
}

// Spaces before a colour code that a full strip has no room to show leave
// blank slots at the end; a composed name never ends in them.
TEST(NameDecoderTest, BlankSlotsAtTheEndOfAFullStripAreNoGlyphs) {
  const std::string name = "^7" + std::string(23, 'A') + "  ^1";
  for (const std::string& text : {name, "name \"" + name + "^7\" //SGC G2 v6.0"}) {
    const DecodedName decoded = DecodeName(text, ModeNamed("Quake III").Format());
    ASSERT_TRUE(decoded.ok()) << decoded.refusal->Message();
    EXPECT_EQ(decoded.glyphs, std::vector<DecodedGlyph>(23, DecodedGlyph{'A', kWhite})) << text;
  }
}

// The same name, "AB" in the Quake-engine table, in every form it may come in.
TEST(NameDecoderTest, AcceptsTheProgramsLinesAndTheConsoleLinesGamesUse) {
  const std::string forms[] = {
      "AB",
      "name \"AB\" //SGC G2 v6.0",
      "name \"AB\" // SGC G2 v6.0",
      "name \"AB\" //SGC G2 v6.0 // SGC G2 v6.0",
      "name \"AB\" //SGC G2 v6.0\r\n",
      "name \"AB\"",
      "NAME \"AB\"",
      "seta name \"AB\"",
      "set name AB",
      "SetU NAME \"AB\" // my name",
      "  seta name AB\n",
      "seta rate 25000; seta name \"AB\"",
      "seta name \"xy\"\r\nseta rate 1\r\n\r\nseta name \"AB\"\r\nseta model sarge\r\n",
  };
  const TestMode& mode = ModeNamed("Quake2");
  for (const std::string& text : forms) {
    const DecodedName decoded = DecodeName(text, mode.Format());
    ASSERT_TRUE(decoded.ok()) << testing::PrintToString(text) << ": " << decoded.refusal->Message();
    EXPECT_EQ(decoded.glyphs, Glyphs({{'A'}, {'B'}})) << testing::PrintToString(text);
  }
  // Only the program's own line keeps quotes inside the name.
  EXPECT_EQ(DecodeName("name \"\"\" //SGC G2 v6.0", mode.Format()).glyphs, Glyphs({{34}}));
  // The Quake III suffix's closing white code is no glyph; the hexadecimal one's "u" neither.
  EXPECT_EQ(DecodeName("name \"^1A^7\" //SGC G2 v6.0", ModeNamed("Quake III").Format()).glyphs,
            Glyphs({{'A', kRed}}));
  EXPECT_EQ(DecodeName("name \"41\"u //SGC G2 v6.0", ModeNamed("RivCTF/Viking").Format()).glyphs,
            Glyphs({{0x41}}));
  EXPECT_EQ(DecodeName("A // SGC G2 v6.0", ModeNamed("ICQ").Format()).glyphs, Glyphs({{64}}));
}

struct RefusalCase {
  const char* mode;
  std::string text;
  std::int64_t line;
  std::size_t position;
  std::string reason;
};

TEST(NameDecoderTest, RefusesWithThePositionAndTheReason) {
  const RefusalCase cases[] = {
      {"Quake III", std::string(31, 'x'), 0, 26, "the name has 31 glyphs; the strip holds 25"},
      {"RivCTF/Viking", "name \"" + std::string(52, '4') + "\"", 0, 57,
       "the name has 26 glyphs; the strip holds 25"},
      {"Quake III", "Bo_b", 0, 3, "no cell of this mode yields \"_\" (byte 5F)"},
      {"Quake III", "A\"B", 0, 2, "no cell of this mode yields \"\"\" (byte 22)"},
      {"Quake III", "Bob\n", 0, 4, "no cell of this mode yields byte 0A"},
      {"Quake2", "A`", 0, 2, "no cell of this mode yields \"`\" (byte 60)"},
      {"ICQ", std::string("A\0", 2), 0, 2, "no cell of this mode yields byte 00"},
      {"Quake III", "seta rate 1\nseta name \"Bo_b\"\nseta model x", 2, 14,
       "no cell of this mode yields \"_\" (byte 5F)"},
      {"RivCTF/Viking", "4G", 0, 2,
       "\"G\" (byte 47) is not a hexadecimal digit; each glyph is two"},
      {"RivCTF/Viking", "x1", 0, 1, "\"x\" (byte 78) is not a hexadecimal digit"},
      {"RivCTF/Viking", "414", 0, 3, "a lone hexadecimal digit; each glyph is two"},
      {"RivCTF/Viking", "4 1", 0, 2,
       "\" \" (byte 20) is not a hexadecimal digit; each glyph is two"},
      {"Quake2", "", 0, 0, "the name is empty"},
      {"Quake2", "   ", 0, 0, "the name is empty"},
      {"Quake III", "name \"\" // SGC G2 v6.0", 0, 0, "the name is empty"},
      {"Quake III", "name \"^7\" //SGC G2 v6.0", 0, 0, "the name is empty"},
      {"Quake III", "seta name \"^1   ^2\"", 0, 0, "the name is empty"},
      // Its console draws ^0 black, a colour the mode's list leaves out.
      {"Jedi Outcast", "seta name \"^1B^^0o\"", 0, 16,
       "the code ^0 selects a colour this mode does not list"},
      {"Jedi Outcast", "^0A", 0, 1, "the code ^0 selects a colour this mode does not list"},
  };
  for (const RefusalCase& c : cases) {
    const DecodedName decoded = DecodeName(c.text, ModeNamed(c.mode).Format());
    ASSERT_FALSE(decoded.ok()) << c.mode << " " << testing::PrintToString(c.text);
    EXPECT_TRUE(decoded.glyphs.empty());
    EXPECT_EQ(decoded.refusal->line, c.line) << testing::PrintToString(c.text);
    EXPECT_EQ(decoded.refusal->position, c.position) << testing::PrintToString(c.text);
    EXPECT_EQ(decoded.refusal->reason, c.reason) << testing::PrintToString(c.text);
  }
}

TEST(NameDecoderTest, RefusesTextOutsideWindows1252AtItsCharacter) {
  const NameFormat format = ModeNamed("Quake III").Format();
  const DecodedName cyrillic = DecodeNameUtf8(
      "A\xC3\xA9\xD0\x96"
      "B",
      format);  // A, e acute, Zhe
  ASSERT_FALSE(cyrillic.ok());
  EXPECT_EQ(cyrillic.refusal->Message(),
            "character 3: \"\xD0\x96\" (U+0416) is not a Windows-1252 character");
  const DecodedName broken = DecodeNameUtf8("AB\xFF", format);
  ASSERT_FALSE(broken.ok());
  EXPECT_EQ(broken.refusal->Message(), "character 3: the text is not valid UTF-8 here");
  EXPECT_EQ(DecodeNameUtf8("\xE2\x82\xAC", ModeNamed("ICQ").Format()).glyphs,
            Glyphs({{0x7F}}));  // the euro sign is byte 80
}

// A long pasted text is taken piece by piece rather than encoded whole; it
// reads exactly as the whole text does, with two-byte characters on the
// pieces' edges, a line end of each kind, and lines the finder must cut.
TEST(NameDecoderTest, LongTextsReadAsTheWholeTextDoes) {
  const NameFormat format = ModeNamed("Quake III").Format();
  std::string filler;
  for (int i = 0; filler.size() < 100'000; ++i) {
    filler += i % 3 == 0   ? "bind \xC3\xA9 say h\xC3\xA9\r\n"
              : i % 3 == 1 ? "seta r\r"
                           : "set x 1\n";
  }
  const std::string long_line(5000, 'y');
  const std::pair<const char*, std::string> texts[] = {
      {"name line in the middle", filler + "seta name \"^1Bo\xC3\xA9\"\n" + filler},
      {"name line last, no line end", filler + filler + "name Al"},
      {"refused name line", filler + "seta name \"B_b\"\r\n" + filler},
      {"no name line", filler + filler},
      {"character outside Windows-1252", filler + "name \xD0\x96" + filler},
      {"name line the finder cuts", filler + "name " + long_line + "\n"},
      {"one long line", "name " + long_line + long_line + long_line},
      {"text ended by a NUL", filler + "name A\n" + std::string(1, '\0') + "name B\n" + filler},
  };
  for (const auto& [what, text] : texts) {
    SCOPED_TRACE(what);
    const Cp1252Encoding whole = EncodeCp1252(text);
    const DecodedName decoded = DecodeNameUtf8(text, format);
    if (whole.failure) {
      ASSERT_FALSE(decoded.ok());
      EXPECT_EQ(decoded.refusal->position, whole.failure->character);
      continue;
    }
    const DecodedName expected = DecodeName(whole.bytes, format);
    EXPECT_EQ(decoded.glyphs, expected.glyphs);
    ASSERT_EQ(decoded.ok(), expected.ok());
    if (!decoded.ok()) {
      EXPECT_EQ(decoded.refusal->Message(), expected.refusal->Message());
    }
  }
}

TEST(NameDecoderTest, RefusalMessagesSayWhereWhenTheyCan) {
  EXPECT_EQ((DecodeRefusal{2, 14, "why"}).Message(), "line 2, character 14: why");
  EXPECT_EQ((DecodeRefusal{0, 3, "why"}).Message(), "character 3: why");
  EXPECT_EQ((DecodeRefusal{0, 0, "why"}).Message(), "why");
}

// One byte reads as the cell typing it names, in every table.
TEST(NameDecoderTest, ASingleByteIsTheCellTypingNames) {
  for (const TestMode& mode : Modes()) {
    if (mode.rule == DecodeRule::kHexPairs) continue;
    for (int byte = 0; byte < 256; ++byte) {
      if (byte == ' ') continue;  // trimmed, as in a composed name
      const DecodedName decoded =
          DecodeName(std::string(1, static_cast<char>(byte)), mode.Format());
      const std::optional<int> cell = CellForByte(mode.table, static_cast<unsigned char>(byte));
      ASSERT_EQ(decoded.ok(), cell.has_value()) << mode.name << " byte " << byte;
      if (cell) {
        EXPECT_EQ(decoded.glyphs[0].cell, *cell) << mode.name << " byte " << byte;
      }
    }
  }
}

TEST(CellForByteTest, OwnCellFirstThenTheFirstCellYieldingTheByte) {
  EXPECT_EQ(CellForByte(AsciiTable(), 'A'), 64);
  EXPECT_EQ(CellForByte(Quake3Table(), 0x03), 3);  // cells 3 and 4 yield it
  EXPECT_EQ(CellForByte(Quake3Table(), '"'), std::nullopt);
  EXPECT_EQ(CellForByte(QuakeEngineTable(), '"'), 34);  // also cells 10 and 162
  EXPECT_EQ(CellForByte(QuakeEngineTable(), 0x0A), 9);
  EXPECT_EQ(CellForByte(QuakeEngineTable(), 0xA0), 255);
  EXPECT_EQ(CellForByte(QuakeEngineTable(), 0x00), std::nullopt);
}

TEST(FillStripTest, PlacesGlyphsFromTheirColoursSheetAndPutsTheCursorAfterThem) {
  const TestMode& quake3 = ModeNamed("Quake III");
  NameStrip strip;
  FillStrip(strip, Glyphs({{kBlank}, {'A', kRed}, {'B', kBlack}}), quake3.table, quake3.settings,
            SheetOfColor);
  EXPECT_EQ(strip.raw_source(), " ^1A^^0B");
  EXPECT_EQ(strip.cursor_slot(), 4);
  EXPECT_FALSE(strip.slot(1).glyph.has_value());
  EXPECT_EQ(strip.slot(2).glyph->At(0, 0), 0xFF000000u | (kRed + 1));
  EXPECT_EQ(strip.slot(3).glyph->At(0, 0), 0xFF000000u | (kBlack + 1));

  const DecodedName full = DecodeName(std::string(25, 'x'), quake3.Format());
  FillStrip(strip, full.glyphs, quake3.table, quake3.settings, SheetOfColor);
  EXPECT_EQ(strip.cursor_slot(), kFullCursor);
  EXPECT_EQ(strip.slot(1).code, "^7x");
}

}  // namespace
}  // namespace sigil
