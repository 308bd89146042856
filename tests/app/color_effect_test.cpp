// SPDX-License-Identifier: MIT
// The colour effect's preview: which slots it colours, the colours fitted to
// the game's limit, the bytes as written, compact codes when only they fit,
// the in-game verdict and the glyphs hard to read.
#include "app/color_effect.h"

#include <gtest/gtest.h>

#include <string>

#include "app/main_fakes.h"
#include "app/recording_view.h"

namespace sigil::app {
namespace {

class ColorEffectTest : public ::testing::Test {
 protected:
  ColorEffectTest() {
    view.Watch(controller);
    controller.StartUp();
  }

  void Type(std::string_view text) {
    for (const char c : text) controller.PickCell(static_cast<unsigned char>(c));
  }

  EffectPreview Preview(EffectChoice choice, ColorCodes codes = ColorCodes::kEveryGlyph,
                        std::optional<std::pair<int, int>> selection = std::nullopt) {
    return PreviewEffect(controller, EffectRangeOf(controller, selection), choice, codes);
  }

  testing::FakeMessages messages;
  testing::FakeSheetLoader sheets;
  testing::FakeFileDialogs dialogs;
  testing::CountingBeeper beeper;
  testing::RecordingView view;
  MainController controller{{messages, sheets, dialogs, "/data", beeper}, view};
};

TEST_F(ColorEffectTest, TheWholeNameOrTheSelectionWithBlanksAndSpacesShowingNoColour) {
  Type("Ab c");
  controller.SelectSlot(6);
  Type("d");  // slot 5 stays blank
  EXPECT_EQ(EffectRangeOf(controller, std::nullopt).glyphs,
            (std::vector<unsigned char>{'A', 'b', ' ', 'c', ' ', 'd'}));
  const EffectRange selected = EffectRangeOf(controller, std::pair{2, 4});
  EXPECT_EQ(selected.first_slot, 2);
  EXPECT_EQ(selected.glyphs, (std::vector<unsigned char>{'b', ' ', 'c'}));
  controller.NewName();
  EXPECT_TRUE(EffectRangeOf(controller, std::nullopt).glyphs.empty());
}

// A rainbow over a long name, every glyph coded, is cut; fitted with compact
// codes it is kept, and the compact choice is made.
TEST_F(ColorEffectTest, ALongRainbowFitsWithCompactCodesWhichItChecks) {
  Type("ABCDEFGHIJKLMNOPQRSTUVWXY");
  const EffectPreview fitted = Preview({});
  EXPECT_TRUE(fitted.fits);
  EXPECT_TRUE(fitted.compact_needed);
  EXPECT_EQ(fitted.codes, ColorCodes::kCompact);
  EXPECT_LE(fitted.bytes, 35);
  EXPECT_EQ(fitted.limit, 35);
  EXPECT_TRUE(fitted.reduced);
  EXPECT_LT(fitted.steps, fitted.nearest_steps);
  EXPECT_EQ(fitted.game.fate, NameFate::kKept) << fitted.game.verdict;
  EXPECT_EQ(fitted.colors.front(), 1);
  EXPECT_EQ(fitted.colors.back(), 6);
  EXPECT_EQ(EffectSizeLine(fitted).rfind(
                std::to_string(fitted.bytes) + " bytes as written, the game keeps 35: ", 0),
            0u)
      << EffectSizeLine(fitted);

  // Without the fit: every glyph its own colour, and the game cuts the name.
  const EffectPreview unfitted = Preview({.effect = {}, .fit = false});
  EXPECT_FALSE(unfitted.fits);
  EXPECT_FALSE(unfitted.compact_needed);
  EXPECT_FALSE(unfitted.too_long_in_one_colour);
  EXPECT_GT(unfitted.bytes, 35);
  EXPECT_EQ(unfitted.game.fate, NameFate::kChanged) << unfitted.game.verdict;

  // Codes the user chose are kept, fit or not.
  const EffectPreview as_given = PreviewEffect(controller, EffectRangeOf(controller, std::nullopt),
                                               {}, ColorCodes::kEveryGlyph, CodesChoice::kAsGiven);
  EXPECT_EQ(as_given.codes, ColorCodes::kEveryGlyph);
  EXPECT_FALSE(as_given.fits);
  EXPECT_TRUE(as_given.too_long_in_one_colour);
}

TEST_F(ColorEffectTest, AShortNameIsDrawnAsDesignedWithTheCodesAsTheyAre) {
  Type("Short");
  const EffectPreview preview = Preview({});
  EXPECT_TRUE(preview.fits);
  EXPECT_FALSE(preview.compact_needed);
  EXPECT_EQ(preview.codes, ColorCodes::kEveryGlyph);
  EXPECT_FALSE(preview.reduced);
  EXPECT_EQ(preview.bytes, 15);
  EXPECT_EQ(preview.colors, (std::vector<int>{1, 3, 5, 4, 6}));
  EXPECT_EQ(EffectSizeLine(preview), "15 bytes as written, the game keeps 35");
}

// The slots outside a selection count as they are written.
TEST_F(ColorEffectTest, TheRestOfTheNameCountsToo) {
  Type("ABCDEFGHIJKLMNOPQRSTUVWXY");
  const EffectPreview two = Preview({}, ColorCodes::kCompact, std::pair{1, 2});
  EXPECT_EQ(two.colors.size(), 2u);
  EXPECT_EQ(two.bytes, 2 + 1 + 2 + 1 + 2 + 23);  // red A, magenta B, white C to Y
  EXPECT_TRUE(two.fits);
}

// Where the name fits either way, compact codes are still checked when they
// keep it nearer the effect: in Xonotic a 25-glyph true-colour gradient with
// every glyph's code keeps fewer steps than with compact codes.
TEST_F(ColorEffectTest, CompactCodesAreCheckedWhenTheyKeepTheEffectNearer) {
  controller.ChooseMode(GameMode::kXonotic);
  Type("Sigilcraft Gradient Names");
  const EffectChoice gradient{
      .effect = {.kind = EffectKind::kGradient, .colors = {{{255, 0, 0}, {0, 0, 255}}}}};
  const EffectPreview preview = Preview(gradient);
  EXPECT_TRUE(preview.compact_needed);
  EXPECT_EQ(preview.codes, ColorCodes::kCompact);
  EXPECT_TRUE(preview.fits);
  EXPECT_TRUE(preview.fits_without_compact);
  const EffectPreview every_glyph =
      PreviewEffect(controller, EffectRangeOf(controller, std::nullopt), gradient,
                    ColorCodes::kEveryGlyph, CodesChoice::kAsGiven);
  EXPECT_TRUE(every_glyph.fits);
  EXPECT_EQ(preview.steps_without_compact, every_glyph.steps);
  EXPECT_GT(preview.steps, every_glyph.steps);
  EXPECT_LE(preview.bytes, 127);
  EXPECT_EQ(CompactCodesLine(preview), "Compact colour codes checked: with them the name keeps " +
                                           std::to_string(preview.steps) +
                                           " colour steps, without them only " +
                                           std::to_string(every_glyph.steps) + ".");
  // Written with DarkPlaces' own compact codes, the game keeps it whole.
  EXPECT_EQ(preview.game.fate, NameFate::kKept) << preview.game.verdict;
}

// Quake III's line closes the name with "^7" inside the quotes: 24 glyphs in
// two alternating colours take 34 bytes in five steps, which leaves the game
// a stray caret, so the fit takes four.
TEST_F(ColorEffectTest, TheClosingCodeIsKeptWhole) {
  Type("ABCDEFGHIJKLMNOPQRSTUVWX");
  const EffectChoice alternate{.effect = {.kind = EffectKind::kAlternate}};
  const EffectPreview preview = Preview(alternate, ColorCodes::kCompact);
  EXPECT_TRUE(preview.fits);
  EXPECT_EQ(preview.bytes, 32);
  EXPECT_EQ(preview.steps, 4);
  EXPECT_EQ(preview.game.fate, NameFate::kKept) << preview.game.verdict;
}

TEST_F(ColorEffectTest, ANameTooLongInOneColourSaysSo) {
  // In ET a caret before a letter makes a code, so even compact codes write
  // one after every caret glyph here.
  controller.ChooseMode(GameMode::kEnemyTerritory);
  Type("^a^a^a^a^a^a^a^a^a^a^a^a^");
  const EffectPreview preview = Preview({});
  EXPECT_FALSE(preview.fits);
  EXPECT_TRUE(preview.too_long_in_one_colour);
  EXPECT_EQ(preview.colors, std::vector<int>(25, 1));
  EXPECT_EQ(EffectSizeLine(preview),
            "75 bytes as written, the game keeps 35: too long even in one colour");
}

TEST_F(ColorEffectTest, GlyphsInDarkColoursAreCounted) {
  Type("Dark blue");
  const EffectChoice blue{.effect = {.kind = EffectKind::kOneColor, .colors = {{{0, 0, 255}}}}};
  EXPECT_EQ(Preview(blue).hard_to_read, 8);  // the space shows no colour
  const EffectChoice red{.effect = {.kind = EffectKind::kOneColor, .colors = {{{255, 0, 0}}}}};
  EXPECT_EQ(Preview(red).hard_to_read, 0);
  const EffectChoice alternate{
      .effect = {.kind = EffectKind::kAlternate, .colors = {{{255, 0, 0}, {0, 0, 255}}}}};
  EXPECT_EQ(Preview(alternate).hard_to_read, 4);  // a, k, l, e

  // Xonotic's "^xRGB" colours are judged by what they draw: a dark blue one
  // is hard to read, a light orange one is not.
  controller.ChooseMode(GameMode::kXonotic);
  Type("Dark blue");
  const EffectChoice navy{.effect = {.kind = EffectKind::kOneColor, .colors = {{{0, 0, 136}}}}};
  EXPECT_EQ(Preview(navy).colors.front(), kRgbColor + 0x008);
  EXPECT_EQ(Preview(navy).hard_to_read, 8);
  const EffectChoice orange{
      .effect = {.kind = EffectKind::kOneColor, .colors = {{{255, 170, 68}}}}};
  EXPECT_EQ(Preview(orange).colors.front(), kRgbColor + 0xFA4);
  EXPECT_EQ(Preview(orange).hard_to_read, 0);
}

}  // namespace
}  // namespace sigil::app
