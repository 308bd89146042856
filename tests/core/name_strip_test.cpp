// SPDX-License-Identifier: MIT
#include "core/name/name_strip.h"

#include <gtest/gtest.h>

namespace sigil {
namespace {

ModeSettings Quake3White() {
  return {"^7", CodeStyle::kColored, "name \"", "^7\" //SGC G2 v6.0", GameFolder::kQuake3};
}

// A sheet whose every pixel tells which cell it belongs to.
CharSheet NumberedSheet(std::uint32_t tint = 0) {
  std::vector<std::uint32_t> pixels(kSheetSize * kSheetSize);
  for (int y = 0; y < kSheetSize; ++y) {
    for (int x = 0; x < kSheetSize; ++x) {
      pixels[y * kSheetSize + x] =
          0xFF000000u | tint | static_cast<std::uint32_t>((y / 16) * 16 + x / 16);
    }
  }
  return CharSheet(std::move(pixels));
}

class NameStripTest : public ::testing::Test {
 protected:
  void Pick(int cell) { strip.PickCell(cell, Quake3Table(), sheet, mode); }

  ModeSettings mode = Quake3White();
  CharSheet sheet = NumberedSheet();
  NameStrip strip;
};

TEST_F(NameStripTest, EmptyStripComposesNothingAndShowsPrefixAndSuffix) {
  strip.NewName(mode);
  EXPECT_EQ(strip.ComposeRawSource(), "");
  EXPECT_EQ(strip.raw_source(), "");
  EXPECT_EQ(strip.command_line(), "name \"^7\" //SGC G2 v6.0");
  EXPECT_EQ(strip.cursor_slot(), 1);
  EXPECT_EQ(strip.marker_left_twips(), 0);
}

TEST_F(NameStripTest, PickWritesColouredCodeAndRebuildsBothOutputs) {
  Pick(65);
  EXPECT_EQ(strip.slot(1).code, "^7A");
  EXPECT_EQ(strip.raw_source(), "^7A");
  EXPECT_EQ(strip.command_line(), "name \"^7A^7\" //SGC G2 v6.0");
  EXPECT_EQ(strip.cursor_slot(), 2);
  EXPECT_EQ(strip.picked_origin(), (CellOrigin{16, 64}));
  mode.color_code = "^^0";
  Pick(66);
  EXPECT_EQ(strip.raw_source(), "^7A^^0B");
}

TEST_F(NameStripTest, PickCopiesTheCellsPixelsWhichLaterSheetsDoNotChange) {
  Pick(84);
  sheet = NumberedSheet(0x00FF0000);
  Pick(84);
  EXPECT_EQ(strip.slot(1).glyph->At(0, 0), 0xFF000000u | 84);
  EXPECT_EQ(strip.slot(2).glyph->At(15, 15), 0xFFFF0000u | 84);
  EXPECT_EQ(strip.picked_origin(), (CellOrigin{64, 80}));
}

TEST_F(NameStripTest, CursorClampsOnTheLastSlotAndFurtherPicksRewriteIt) {
  for (int i = 0; i < kSlotCount; ++i) Pick(65);
  EXPECT_EQ(strip.cursor_slot(), 26);
  EXPECT_EQ(strip.marker_slot(), 25);
  EXPECT_EQ(strip.marker_left_twips(), 5760);
  Pick(66);
  EXPECT_EQ(strip.cursor_slot(), 26);
  EXPECT_EQ(strip.marker_left_twips(), 5760);
  EXPECT_EQ(strip.slot(25).code, "^7B");
  EXPECT_EQ(strip.slot(24).code, "^7A");
  EXPECT_EQ(strip.raw_source().size(), 25u * 3u);

  strip.SelectSlot(25);
  Pick(67);
  EXPECT_EQ(strip.cursor_slot(), 26);
  EXPECT_EQ(strip.slot(25).code, "^7C");
}

TEST_F(NameStripTest, SelectSlotLeavesBlanksBeforeThePickAsSingleSpaces) {
  strip.NewName(mode);
  strip.SelectSlot(3);
  EXPECT_EQ(strip.marker_left_twips(), 480);
  Pick(65);
  EXPECT_EQ(strip.raw_source(), "  ^7A");
  EXPECT_EQ(strip.cursor_slot(), 4);
}

TEST_F(NameStripTest, RightTrimRemovesOnlyTrailingSpaces) {
  Pick(9);  // three spaces after the colour code
  Pick(65);
  Pick(0);  // a single space
  EXPECT_EQ(strip.raw_source(), "^7   ^7A^7");
  EXPECT_EQ(strip.slot(3).code, "^7 ");

  NameStrip plain;
  ModeSettings quake{"", CodeStyle::kPlain, "name \"", "\" //SGC G2 v6.0", GameFolder::kQuake};
  plain.AddChar(Glyph{}, "A  ", quake);
  EXPECT_EQ(plain.raw_source(), "A");
  EXPECT_EQ(plain.slot(1).code, "A  ");
  plain.AddChar(Glyph{}, "\t", quake);
  EXPECT_EQ(plain.raw_source(), "A  \t");
}

TEST_F(NameStripTest, DeleteBlanksTheCursorSlotAndRebuildsTheOutputs) {
  Pick(65);
  Pick(66);
  Pick(67);
  strip.DeleteSlot(mode);  // the cursor stands on slot 4: nothing to remove there
  EXPECT_EQ(strip.raw_source(), "^7A^7B^7C");

  strip.SelectSlot(3);
  strip.DeleteSlot(mode);
  EXPECT_FALSE(strip.slot(3).glyph.has_value());
  EXPECT_EQ(strip.slot(3).code, " ");
  EXPECT_EQ(strip.cursor_slot(), 3);
  EXPECT_EQ(strip.raw_source(), "^7A^7B");
  EXPECT_EQ(strip.command_line(), "name \"^7A^7B^7\" //SGC G2 v6.0");
}

TEST_F(NameStripTest, DeleteOnAFullStripBlanksTheLastSlot) {
  for (int i = 0; i < kSlotCount; ++i) Pick(65);
  strip.DeleteSlot(mode);
  EXPECT_EQ(strip.slot(25).code, " ");
  EXPECT_EQ(strip.cursor_slot(), 26);
  EXPECT_EQ(strip.raw_source().size(), 24u * 3u);
}

TEST_F(NameStripTest, UnknownCodeStyleKeepsTheCodeButStillPlacesAndAdvances) {
  Pick(65);
  strip.SelectSlot(1);
  ModeSettings unset;
  EXPECT_EQ(strip.PickCell(66, Quake3Table(), sheet, unset), AddOutcome::kUnknownCodeStyle);
  EXPECT_EQ(strip.slot(1).code, "^7A");
  EXPECT_EQ(strip.slot(1).glyph->At(0, 0), 0xFF000000u | 66);
  EXPECT_EQ(strip.cursor_slot(), 2);
}

TEST_F(NameStripTest, NewNameEmptiesEverySlot) {
  Pick(65);
  Pick(66);
  strip.NewName(mode);
  for (int k = 1; k <= kSlotCount; ++k) {
    EXPECT_EQ(strip.slot(k), Slot{});
  }
  EXPECT_EQ(strip.cursor_slot(), 1);
  EXPECT_EQ(strip.raw_source(), "");
}

}  // namespace
}  // namespace sigil
