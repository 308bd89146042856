// SPDX-License-Identifier: MIT
#include "app/in_game_preview.h"

#include "app/main_controller.h"

#include <gtest/gtest.h>

#include "main_fakes.h"
#include "recording_view.h"

namespace sigil::app {
namespace {

using testing::FakeSheetLoader;

// Every pixel tells which cell it belongs to.
CharSheet NumberedSheet() {
  std::vector<std::uint32_t> pixels(kSheetSize * kSheetSize);
  for (int y = 0; y < kSheetSize; ++y) {
    for (int x = 0; x < kSheetSize; ++x) {
      // Integer division finds the cell: pixel x = 19, y = 195 lies in row 12, column 1, and gets
      // 12 * 16 + 1 = 193, or 0xC1. The top byte stays 0xFF, so tests mask a pixel before
      // comparing cell numbers.
      pixels[y * kSheetSize + x] = 0xFF000000u | static_cast<std::uint32_t>((y / 16) * 16 + x / 16);
    }
  }
  return CharSheet(std::move(pixels));
}

// Builds a name without a controller. Each pair gets a copy of the base mode with its own colour
// code, and a blank glyph, so the pictures the preview shows cannot have come from the strip.
NameStrip Picked(std::initializer_list<std::pair<const char*, const char*>> codes,
                 const ModeSettings& base) {
  NameStrip strip;
  for (const auto& [color, code] : codes) {
    ModeSettings mode = base;
    mode.color_code = color;
    (void)strip.AddChar(Glyph{}, code, mode);
  }
  return strip;
}

const ModeSettings kQuake3{"^7", CodeStyle::kColored, "name \"", "^7\"", GameFolder::kQuake3};
const ModeSettings kQuake{"", CodeStyle::kPlain, "name \"", "\"", GameFolder::kQuake};

TEST(InGamePreviewTest, Quake3GlyphsComeFromTheSheetOfTheirColour) {
  FakeSheetLoader sheets;
  ColorSheets cache(sheets, "/data");
  InGamePreview preview(cache);
  const NameStrip strip = Picked({{"^1", "A"}, {"^7", "B"}, {"^1", "C"}}, kQuake3);
  // The sheet argument is default-built, so the colours expected below have to come from the
  // cache.
  preview.Update(&kQuake3Rules, strip, kQuake3, CharSheet());
  ASSERT_EQ(preview.glyphs().size(), 3u);
  const std::uint32_t red = FakeSheetLoader::ColourOf("/data/q3a/q3-red.gif");
  const std::uint32_t white = FakeSheetLoader::ColourOf("/data/q3a/q3-white.gif");
  EXPECT_EQ(preview.glyphs()[0].At(0, 0), red);
  EXPECT_EQ(preview.glyphs()[1].At(15, 15), white);
  EXPECT_EQ(preview.glyphs()[2].At(0, 0), red);
  EXPECT_FALSE(preview.warning());
  // Each colour's sheet is read once, however often the name changes.
  preview.Update(&kQuake3Rules, strip, kQuake3, CharSheet());
  EXPECT_EQ(sheets.loaded.size(), 2u);
}

// The deathmatch scoreboard draws names in the second charset: the row takes
// each glyph from the cell with the high bit flipped.
TEST(InGamePreviewTest, Quake2ShowsTheScoreboardsSecondCharset) {
  FakeSheetLoader sheets;
  ColorSheets cache(sheets, "/data");
  InGamePreview preview(cache);
  preview.Update(&kQuake2Rules, Picked({{"", "A"}}, kQuake), kQuake, NumberedSheet());
  ASSERT_EQ(preview.glyphs().size(), 1u);
  // 'A' is 0x41, and flipping the high bit gives 0xC1. The mask drops the alpha byte.
  EXPECT_EQ(preview.glyphs()[0].At(3, 3) & 0xFFu, 0xC1u);
  EXPECT_FALSE(preview.warning());
  EXPECT_EQ(preview.view().verdict, "fits: 1 of 15 characters");
  EXPECT_TRUE(sheets.loaded.empty());
}

TEST(InGamePreviewTest, FollowsTheCompactCodesTheModeWrites) {
  FakeSheetLoader sheets;
  ColorSheets cache(sheets, "/data");
  InGamePreview preview(cache);
  NameStrip strip;
  for (int k = 0; k < kSlotCount; ++k) (void)strip.AddChar(Glyph{}, "A", kQuake3);
  preview.Update(&kQuake3Rules, strip, kQuake3, CharSheet());
  EXPECT_TRUE(preview.warning());
  // The strip stays as it is and only the mode changes. With a code before each of the 25 glyphs
  // the name takes 25 * 3 + 2 = 77 bytes, over the limit of 35; with one shared code it takes 2 +
  // 25 + 2 = 29.
  ModeSettings compact = kQuake3;
  compact.color_codes = ColorCodes::kCompact;
  preview.Update(&kQuake3Rules, strip, compact, CharSheet());
  EXPECT_FALSE(preview.warning());
  EXPECT_EQ(preview.view().verdict, "fits: 29 of 35 bytes with the closing ^7");
  EXPECT_EQ(preview.glyphs().size(), 25u);
}

// Warfork's colours have no sheets of their own: each glyph is the console
// sheet's, tinted; a caret glyph written "^^" shows as one caret.
TEST(InGamePreviewTest, WarforkTintsItsConsoleSheet) {
  FakeSheetLoader sheets;
  ColorSheets cache(sheets, "/data");
  InGamePreview preview(cache);
  ModeSettings warfork{"^7", CodeStyle::kColored, "seta name \"", "\" //SGC G2 v6.0",
                       GameFolder::kWarfork};
  warfork.scheme = &SchemeOf(ColorSchemeId::kWarfork);
  preview.Update(&kWarforkRules, Picked({{"^8", "A"}, {"^7", "^^"}}, warfork), warfork,
                 CharSheet());
  ASSERT_EQ(preview.glyphs().size(), 2u);
  EXPECT_EQ(preview.view().shown()[1].byte, '^');
  const std::uint32_t white = FakeSheetLoader::ColourOf("/data/wf/wf-console.gif");
  EXPECT_NE(preview.glyphs()[0].At(0, 0), white);
  EXPECT_EQ(preview.glyphs()[1].At(0, 0), white);
  EXPECT_FALSE(preview.warning());
  // The count is of characters shown, not bytes written: "^8A^7^^" is seven bytes long but shows
  // only "A" and "^".
  EXPECT_EQ(preview.view().verdict, "fits: 2 of 15 characters; a name already in use gets ^7(1)");
}

TEST(InGamePreviewTest, NoRulesNoGlyphs) {
  FakeSheetLoader sheets;
  ColorSheets cache(sheets, "/data");
  InGamePreview preview(cache);
  // Null is a normal input here, since the controller has no rules for some modes, such as
  // kRivCtfVikingMod. The name and the sheet are usable, so the empty row is due to the null
  // pointer alone.
  preview.Update(nullptr, Picked({{"", "A"}}, kQuake), kQuake, NumberedSheet());
  EXPECT_TRUE(preview.glyphs().empty());
  EXPECT_FALSE(preview.warning());
  EXPECT_EQ(preview.view().verdict, "no game rules known");
}

}  // namespace
}  // namespace sigil::app

namespace sigil::app {
namespace {

class ControllerRulesTest : public ::testing::Test {
 protected:
  ControllerRulesTest() {
    view.Watch(controller);
    controller.StartUp();
  }

  // The controller is built from the members above it. Members are initialised in the order they
  // are declared, so it has to stay last.
  testing::FakeMessages messages;
  FakeSheetLoader sheets;
  testing::FakeFileDialogs dialogs;
  testing::CountingBeeper beeper;
  testing::RecordingView view;
  MainController controller{{messages, sheets, dialogs, "/data", beeper}, view};
};

TEST_F(ControllerRulesTest, RulesFollowTheModeActuallyChosen) {
  EXPECT_EQ(controller.game_rules(), &kQuake3Rules);
  controller.ChooseMode(GameMode::kHexen2Mod);  // the picture dialog cancelled
  EXPECT_EQ(controller.game_rules(), &kQuake3Rules);
  // The fake dialog hands out queued answers from the front and reports a cancel when the queue is
  // empty. That is why the choice above left the rules alone and the next one changes them.
  dialogs.open_answers = {std::string("/pics/font.bmp")};
  controller.ChooseMode(GameMode::kQuakeWorldMod);
  EXPECT_EQ(controller.game_rules(), &kQuakeWorldRules);
  controller.ChooseMode(GameMode::kRivCtfVikingMod);
  EXPECT_EQ(controller.game_rules(), nullptr);
}

TEST_F(ControllerRulesTest, CompactCodesRewriteANameButNotAModesFixedText) {
  // After start-up the command line is a fixed text, not one composed from the empty strip.
  // Composing it would add the closing ^7, so an unchanged line shows that the setting left it
  // alone.
  const std::string fixed = controller.strip().command_line();
  controller.SetColorCodes(ColorCodes::kCompact);
  EXPECT_EQ(controller.strip().command_line(), fixed);
  controller.PickCell(65);
  controller.PickCell(66);
  // One code serves both glyphs because they share a colour. Switching back below rewrites the
  // glyphs already picked, without a new pick.
  EXPECT_EQ(controller.strip().raw_source(), "^7AB");
  controller.SetColorCodes(ColorCodes::kEveryGlyph);
  EXPECT_EQ(controller.strip().raw_source(), "^7A^7B");
  EXPECT_EQ(controller.strip().command_line(), "name \"^7A^7B^7\" //SGC G2 v6.0");
}

}  // namespace
}  // namespace sigil::app
