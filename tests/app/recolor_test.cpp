// SPDX-License-Identifier: MIT
// Recolouring slots of the name: each glyph keeps its cell and takes the new
// colour's code and pixels, all in one undo step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_controller.h"
#include "app/main_fakes.h"
#include "app/recording_view.h"
#include "core/name/char_table.h"

namespace sigil::app {
namespace {

using testing::FakeSheetLoader;

constexpr const char* kData = "/data";

std::uint32_t ColourOf(const std::string& relative) {
  return FakeSheetLoader::ColourOf(std::string(kData) + "/" + relative);
}

class RecolorTest : public ::testing::Test {
 protected:
  RecolorTest() {
    view.Watch(controller);
    controller.StartUp();
  }

  void PickAll(std::initializer_list<int> cells) {
    for (const int cell : cells) controller.PickCell(cell);
  }

  testing::FakeMessages messages;
  FakeSheetLoader sheets;
  testing::FakeFileDialogs dialogs;
  testing::CountingBeeper beeper;
  testing::RecordingView view;
  MainController controller{{messages, sheets, dialogs, kData, beeper}, view};
};

TEST_F(RecolorTest, GlyphsTakeTheColoursCodesAndPixelsInOneUndoStep) {
  // A, blank, space, B, C; then the colours for slots 1 to 4.
  controller.PickCell(65);
  controller.SelectSlot(3);
  PickAll({32, 66, 67});
  const NameStrip before = controller.strip();
  const int colors[] = {1, 5, 4, 0};  // red, cyan, green, black
  controller.RecolorSlots(1, colors);

  const NameStrip& strip = controller.strip();
  EXPECT_EQ(strip.slot(1).code, "^1A");
  EXPECT_EQ(strip.slot(1).glyph->At(0, 0), ColourOf("q3a/q3-red.gif"));
  EXPECT_EQ(strip.slot(2), before.slot(2)) << "a blank slot stays blank";
  EXPECT_EQ(strip.slot(3), before.slot(3)) << "a space shows no colour";
  EXPECT_EQ(strip.slot(4).code, "^^0B");
  EXPECT_EQ(strip.slot(4).glyph->At(0, 0), ColourOf("q3a/q3-black.gif"));
  EXPECT_EQ(strip.slot(5), before.slot(5)) << "past the colours given";
  EXPECT_EQ(strip.raw_source(), "^1A ^7 ^^0B^7C");
  EXPECT_EQ(strip.command_line(), "name \"^1A ^7 ^^0B^7C^7\" //SGC G2 v6.0");
  EXPECT_EQ(strip.cursor_slot(), before.cursor_slot());
  EXPECT_TRUE(view.ShowsTheState());

  controller.Undo();
  EXPECT_EQ(controller.strip(), before) << "one step takes back every slot";
  EXPECT_TRUE(view.ShowsTheState());
  controller.Redo();
  EXPECT_EQ(controller.strip().raw_source(), "^1A ^7 ^^0B^7C");
}

// Sheets whose pixels tell both the file and the cell apart.
class CellSheetLoader : public platform::SheetLoader {
 public:
  FailureOr<CharSheet> Load(const std::string& path) override {
    std::vector<std::uint32_t> pixels(kSheetSize * kSheetSize);
    for (int cell = 0; cell < kCellCount; ++cell) {
      const CellOrigin origin = OriginOfCell(cell);
      const std::uint32_t colour = (FakeSheetLoader::ColourOf(path) & 0xFFFF00u) | cell;
      for (int y = 0; y < kGlyphSize; ++y) {
        std::fill_n(pixels.begin() + (origin.y + y) * kSheetSize + origin.x, kGlyphSize, colour);
      }
    }
    return CharSheet(std::move(pixels));
  }
};

// The cell, not the code, says which glyph is drawn again: Quake III writes
// the quote's cell as "~", like the tilde's own.
TEST(RecolorCellTest, AGlyphKeepsItsCellWhereCellsShareACode) {
  ASSERT_EQ(Quake3Table()[34], Quake3Table()[126]);
  testing::FakeMessages messages;
  CellSheetLoader sheets;
  testing::FakeFileDialogs dialogs;
  testing::CountingBeeper beeper;
  testing::RecordingView view;
  MainController controller{{messages, sheets, dialogs, kData, beeper}, view};
  view.Watch(controller);
  controller.StartUp();
  controller.PickCell(34);
  controller.PickCell(126);
  const int red[] = {1, 1};
  controller.RecolorSlots(1, red);
  EXPECT_EQ(controller.strip().raw_source(), "^1~^1~");
  const std::uint32_t red_file = FakeSheetLoader::ColourOf("/data/q3a/q3-red.gif") & 0xFFFF00u;
  EXPECT_EQ(controller.strip().slot(1).glyph->At(5, 5), red_file | 34);
  EXPECT_EQ(controller.strip().slot(2).glyph->At(5, 5), red_file | 126);
  EXPECT_TRUE(view.ShowsTheState());
}

TEST_F(RecolorTest, CompactCodesFollowTheNewColours) {
  controller.SetColorCodes(ColorCodes::kCompact);
  PickAll({65, 66, 67, 68});
  const int colors[] = {1, 1, 1};
  controller.RecolorSlots(2, colors);
  EXPECT_EQ(controller.strip().raw_source(), "^7A^1BCD");
  const int back[] = {7};
  controller.RecolorSlots(2, back);
  EXPECT_EQ(controller.strip().raw_source(), "^7AB^1CD");
  EXPECT_TRUE(view.ShowsTheState());
}

TEST_F(RecolorTest, OnlyTheSchemesColoursOnTheStripsSlotsChangeAnything) {
  controller.PickCell(65);
  controller.SelectColor(1);  // red: not the colour the list falls back to
  controller.PickCell(66);
  const NameStrip before = controller.strip();
  const int unknown[] = {12, -1};  // Quake III has eight colours
  controller.RecolorSlots(1, unknown);
  const int red[] = {1, 1};
  controller.RecolorSlots(0, red);
  controller.RecolorSlots(26, red);
  EXPECT_EQ(controller.strip(), before);
  controller.Undo();
  EXPECT_EQ(controller.strip().raw_source(), "^7A") << "no step was recorded";
  controller.Redo();

  // Past the last slot the colours are left out.
  controller.SelectSlot(25);
  controller.PickCell(90);
  const int cyan[] = {5, 5};
  controller.RecolorSlots(25, cyan);
  EXPECT_EQ(controller.strip().slot(25).code, "^5Z");

  controller.ChooseMode(GameMode::kQuake2);
  PickAll({65, 66});
  const NameStrip plain = controller.strip();
  controller.RecolorSlots(1, red);
  EXPECT_EQ(controller.strip(), plain);
  controller.Undo();
  EXPECT_EQ(controller.strip().raw_source(), "A") << "no step was recorded";
}

// Colours without a sheet file are the white sheet tinted, from the one cache.
TEST_F(RecolorTest, TintedColoursComeFromTheWindowsCache) {
  controller.ChooseMode(GameMode::kEnemyTerritory);
  PickAll({65, 66});
  const int orange[] = {8, 8};
  controller.RecolorSlots(1, orange);
  const ColorScheme& scheme = controller.scheme();
  EXPECT_EQ(controller.strip().slot(2).code, std::string(scheme.CodeOf(8)) + "B");
  EXPECT_EQ(controller.strip().slot(2).glyph->At(0, 0),
            controller.color_sheets().Of(scheme, 8).GlyphOfCell(66).At(0, 0));
  EXPECT_TRUE(view.ShowsTheState());
}

}  // namespace
}  // namespace sigil::app
