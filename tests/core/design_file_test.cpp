// SPDX-License-Identifier: MIT
#include "core/games/design_file.h"

#include <gtest/gtest.h>

#include <random>

namespace sigil {
namespace {

// Any design the program could hold: every mode, blanks and glyphs in any
// slot, the mode's colours (palette and "^xRGB"), a sheet path of any bytes
// for the MOD modes, either codes choice, with or without an effect.
Design RandomDesign(std::mt19937& random) {
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Design design;
  const auto modes = ModeCatalogue();
  design.mode = modes[static_cast<std::size_t>(pick(0, static_cast<int>(modes.size()) - 1))].mode;
  const ColorScheme& scheme = SchemeOf(ModeOf(design.mode).scheme);
  for (DecodedGlyph& slot : design.glyphs) {
    if (pick(0, 3) == 0) continue;
    slot.cell = pick(0, 255);
    if (!ModeHasColors(design.mode)) continue;
    if (scheme.reading.rgb_codes && pick(0, 1) == 0) {
      slot.color = kRgbColor + pick(0, 0xFFF);
    } else {
      slot.color =
          scheme
              .colors[static_cast<std::size_t>(pick(0, static_cast<int>(scheme.colors.size()) - 1))]
              .index;
    }
  }
  if (ModeHasCustomSheet(design.mode) && pick(0, 3) != 0) {
    const int length = pick(1, 12);
    for (int i = 0; i < length; ++i) design.sheet += static_cast<char>(pick(1, 255));
  }
  design.codes = pick(0, 1) ? ColorCodes::kCompact : ColorCodes::kEveryGlyph;
  if (pick(0, 1)) {
    EffectChoice effect;
    effect.effect.kind = static_cast<EffectKind>(pick(0, 3));
    effect.effect.color_count = pick(2, kMaxEffectColors);
    effect.effect.colors[1] = {static_cast<std::uint8_t>(pick(0, 255)), 7, 200};
    effect.fit = pick(0, 1) != 0;
    design.effect = effect;
  }
  return design;
}

TEST(DesignFileTest, EveryDesignReadsBackAsWritten) {
  std::mt19937 random(31);
  for (int run = 0; run < 2000; ++run) {
    const Design design = RandomDesign(random);
    const std::string text = DesignText(design);
    const DesignRead read = ReadDesign(text);
    ASSERT_TRUE(std::holds_alternative<Design>(read))
        << std::get<DesignError>(read).Message() << "\n"
        << text;
    EXPECT_EQ(std::get<Design>(read), design) << text;
  }
}

TEST(DesignFileTest, WritesTheDocumentedText) {
  Design design;
  design.mode = GameMode::kXonotic;
  design.glyphs[0] = {83, 1};
  design.glyphs[2] = {105, kRgbColor + 0xF80};
  design.codes = ColorCodes::kCompact;
  const std::string text = DesignText(design);
  EXPECT_TRUE(
      text.starts_with("sigilcraft-design 1\nmode Xonotic\ncompact yes\nslot 1 83 1\n"
                       "slot 2 -\nslot 3 105 xf80\nslot 4 -\n"))
      << text;
  EXPECT_TRUE(text.ends_with("slot 25 -\nend\n")) << text;

  Design mod;
  mod.mode = GameMode::kHexen2Mod;
  mod.sheet = "C:\\fonts\\100%\nfont.png";
  EXPECT_NE(DesignText(mod).find("\nsheet C:\\fonts\\100%25%0Afont.png\n"), std::string::npos);
}

TEST(DesignFileTest, ReadsWhatAnotherToolMayWrite) {
  // A byte-order mark, CR LF, comments, blank lines, slots left out, a
  // colour's hexadecimal digits in upper case, keys in another order.
  const DesignRead read = ReadDesign(
      "\xEF\xBB\xBFsigilcraft-design 1\r\n# made by hand\r\nmode Xonotic\r\n\r\n"
      "slot 3 65 xF0a\r\neffect rainbow glyph fit 2 ff0000 0000ff ffff00 00ff00\r\n"
      "slot 1 66 7\r\nend\r\n");
  ASSERT_TRUE(std::holds_alternative<Design>(read)) << std::get<DesignError>(read).Message();
  const Design& design = std::get<Design>(read);
  EXPECT_EQ(design.mode, GameMode::kXonotic);
  EXPECT_EQ(design.glyphs[0], (DecodedGlyph{66, 7}));
  EXPECT_EQ(design.glyphs[1], DecodedGlyph{});
  EXPECT_EQ(design.glyphs[2], (DecodedGlyph{65, kRgbColor + 0xF0A}));
  EXPECT_EQ(design.codes, ColorCodes::kEveryGlyph);
  ASSERT_TRUE(design.effect.has_value());
  EXPECT_EQ(design.effect->effect.kind, EffectKind::kRainbow);
}

TEST(DesignFileTest, RefusesBadTextNamingTheLine) {
  const std::string head = "sigilcraft-design 1\nmode Q3A\n";
  struct Case {
    std::string text;
    std::int64_t line;
    std::string_view reason_part;
  };
  const Case cases[] = {
      {"", 0, "empty"},
      {"\x89PNG\r\n\x1a\n", 1, "not a Sigilcraft design"},
      {"name \"^1Bob\"\nend\n", 1, "not a Sigilcraft design"},
      {"sigilcraft-design 2\nmode Q3A\nend\n", 1, "version 2, from a newer Sigilcraft"},
      {"sigilcraft-design one\nend\n", 1, "no number"},
      {"sigilcraft-design 1\nslot 1 65 1\nmode Q3A\nend\n", 2, "before the mode line"},
      {"sigilcraft-design 1\nmode Quake9\nend\n", 2, "unknown mode \"Quake9\""},
      {head + "mode Q3A\nend\n", 3, "second mode"},
      {head + "slot 0 65 1\nend\n", 3, "slot number"},
      {head + "slot 26 65 1\nend\n", 3, "slot number"},
      {head + "slot 1 256 1\nend\n", 3, "0 to 255"},
      {head + "slot 1 -5 1\nend\n", 3, "0 to 255"},
      {head + "slot 1 65\nend\n", 3, "no colour"},
      {head + "slot 1\nend\n", 3, "no cell"},
      {head + "slot 1 65 9\nend\n", 3, "\"9\" is no colour"},
      {head + "slot 1 65 xF80\nend\n", 3, "no colour"},  // Quake III reads no ^xRGB
      {head + "slot 2 65 1\nslot 2 66 1\nend\n", 4, "given twice"},
      {"sigilcraft-design 1\nmode QuakeWorld\nslot 1 65 1\nend\n", 3, "has no colours"},
      {head + "compact maybe\nend\n", 3, "\"yes\" or \"no\""},
      {head + "effect sparkle\nend\n", 3, "effect \"sparkle\""},
      {head + "sheet /x.png\nend\n", 3, "no sheet of the user's choosing"},
      {"sigilcraft-design 1\nmode Hexen2MOD\nsheet /x%4\nend\n", 3, "% escape"},
      {head + "colour red\nend\n", 3, "unknown line"},
      {head + "slot 1 65 1\nslot 2 66 1", 4, "cut short"},
      {head + "end\nslot 1 65 1\n", 4, "after the \"end\" line"},
      {"sigilcraft-design 1\nend\n", 2, "names no mode"},
      {std::string(kMaxDesignBytes + 1, '#'), 0, "at most 64 KiB"},
  };
  for (const Case& c : cases) {
    const DesignRead read = ReadDesign(c.text);
    ASSERT_TRUE(std::holds_alternative<DesignError>(read)) << c.text;
    const DesignError& error = std::get<DesignError>(read);
    EXPECT_EQ(error.line, c.line) << c.text << "\n" << error.Message();
    EXPECT_NE(error.reason.find(c.reason_part), std::string::npos) << error.Message();
  }
  EXPECT_EQ((DesignError{3, "slot 2 is given twice"}).Message(), "line 3: slot 2 is given twice");
}

TEST(DesignFileTest, SlotsOfAStripGiveBackEachGlyphsCellAndColour) {
  // Quake III's black ("^^0"), DarkPlaces' "^xRGB", and modes without colours.
  for (const GameMode game : {GameMode::kQuake3, GameMode::kXonotic, GameMode::kQuake2}) {
    const ModeEntry& entry = ModeOf(game);
    ModeSettings mode;
    mode.code_style = TableEntryOf(entry.table).style;
    mode.scheme = &SchemeOf(entry.scheme);
    mode.encoding = TableEntryOf(entry.table).encoding;
    const CharTable& table = TableOf(entry.table);
    const bool colored = ModeHasColors(game);
    std::vector<DecodedGlyph> glyphs = {{65, colored ? 0 : kNoGlyphColor},
                                        {kBlankCell, kNoGlyphColor},
                                        {200, colored ? 3 : kNoGlyphColor}};
    if (game == GameMode::kXonotic) glyphs.push_back({66, kRgbColor + 0x0F8});
    NameStrip strip;
    const CharSheet sheet;
    FillStrip(strip, glyphs, table, mode, [&sheet](int) -> const CharSheet& { return sheet; });
    const std::array<DecodedGlyph, kSlotCount> slots = DesignSlotsOf(strip, table, mode);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      EXPECT_EQ(slots[i], glyphs[i]) << entry.caption << " slot " << i + 1;
    }
    EXPECT_EQ(slots[glyphs.size()], DecodedGlyph{});
  }
}

}  // namespace
}  // namespace sigil
