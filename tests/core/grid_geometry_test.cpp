// SPDX-License-Identifier: MIT
#include "core/name/grid_geometry.h"

#include <gtest/gtest.h>

namespace sigil {
namespace {

TEST(GridGeometryTest, CellUnderAPoint) {
  struct Case {
    int x, y;
    std::optional<int> cell;
  };
  const Case cases[] = {
      {0, 0, 0},
      {15, 15, 0},
      {16, 0, 1},  // a shared pixel goes to the later cell
      {16, 16, 17},
      {255, 255, 255},
      {256, 256, 255},  // the last cell's 17th pixel
      {257, 0, std::nullopt},
      {0, 257, std::nullopt},
      {-1, 5, std::nullopt},
      {64, 80, 84},
  };
  for (const Case& c : cases) EXPECT_EQ(CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST(GridGeometryTest, EveryCellsRectangleMapsBackToIt) {
  for (int cell = 0; cell < kCellCount; ++cell) {
    const PixelRect rect = CellRect(cell);
    EXPECT_EQ(CellAt(rect.x, rect.y), cell);
    EXPECT_EQ(CellAt(rect.x + 15, rect.y + 15), cell);
  }
}

TEST(GridGeometryTest, SlotMarkerUnderAPoint) {
  EXPECT_EQ(SlotMarkerAt(0, 16), 1);
  EXPECT_EQ(SlotMarkerAt(16, 24), 2);
  EXPECT_EQ(SlotMarkerAt(400, 20), 25);
  EXPECT_EQ(SlotMarkerAt(401, 20), std::nullopt);
  EXPECT_EQ(SlotMarkerAt(5, 15), std::nullopt);  // the glyph row
  EXPECT_EQ(SlotMarkerAt(5, 25), std::nullopt);  // below the markers
  EXPECT_EQ(SlotMarkerRect(25), (PixelRect{384, 16, 17, 9}));
}

}  // namespace
}  // namespace sigil
