// SPDX-License-Identifier: MIT
#include "core/name/export_canvas.h"

#include <gtest/gtest.h>

namespace sigil {
namespace {

// A glyph whose every pixel tells which slot, column and row it came from.
Glyph MarkedGlyph(int slot) {
  Glyph glyph;
  for (int y = 0; y < kGlyphSize; ++y) {
    for (int x = 0; x < kGlyphSize; ++x) {
      glyph.pixels[y * kGlyphSize + x] =
          0xFF000000u | static_cast<std::uint32_t>(slot << 16 | (x + 1) << 8 | (y + 1));
    }
  }
  return glyph;
}

NameStrip FullStrip() {
  ModeSettings mode;
  mode.code_style = CodeStyle::kPlain;
  NameStrip strip;
  for (int k = 1; k <= kSlotCount; ++k) (void)strip.AddChar(MarkedGlyph(k), "a", mode);
  return strip;
}

// Every canvas pixel: the strip's pixel inside the copied width and the 16
// glyph rows, black everywhere else.
void ExpectCanvas(const NameStrip& strip, const Canvas& canvas, int copied_width) {
  ASSERT_EQ(canvas.width, 433);
  ASSERT_EQ(canvas.height, 25);
  ASSERT_EQ(canvas.pixels.size(), 433u * 25u);
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      std::uint32_t expected = kBlack;
      if (x < copied_width && y < kGlyphSize) {
        const auto& glyph = strip.slot(x / kGlyphSize + 1).glyph;
        if (glyph) expected = glyph->At(x % kGlyphSize, y);
      }
      ASSERT_EQ(canvas.At(x, y), expected) << "pixel " << x << ", " << y;
    }
  }
}

TEST(ExportCanvasTest, CopiesWholeSlotsBeforeTheCursor) {
  struct Case {
    int cursor;
    int width;
  };
  for (const Case c : {Case{1, 0}, Case{4, 48}, Case{kFullCursor, 400}}) {
    SCOPED_TRACE(c.cursor);
    NameStrip strip = FullStrip();
    // The cursor moved back over placed glyphs: the copy still follows it.
    if (c.cursor != kFullCursor) strip.SelectSlot(c.cursor);
    ASSERT_EQ(strip.cursor_slot(), c.cursor);
    EXPECT_EQ(ExportCopyWidth(c.cursor), c.width);
    ExpectCanvas(strip, RenderExportCanvas(strip), c.width);
  }
}

TEST(ExportCanvasTest, EmptyStripExportsABlackCanvas) {
  const NameStrip strip;
  const Canvas canvas = RenderExportCanvas(strip);
  ExpectCanvas(strip, canvas, 0);
  for (std::uint32_t pixel : canvas.pixels) ASSERT_EQ(pixel, kBlack);
}

TEST(ExportCanvasTest, BlankSlotsBetweenGlyphsStayBlack) {
  ModeSettings mode;
  mode.code_style = CodeStyle::kPlain;
  NameStrip strip = FullStrip();
  strip.SelectSlot(2);
  strip.DeleteSlot(mode);
  strip.SelectSlot(4);
  const Canvas canvas = RenderExportCanvas(strip);
  ExpectCanvas(strip, canvas, 48);
  EXPECT_EQ(canvas.At(20, 5), kBlack);
  EXPECT_EQ(canvas.At(40, 15), MarkedGlyph(3).At(8, 15));
}

}  // namespace
}  // namespace sigil
