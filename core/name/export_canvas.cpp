// SPDX-License-Identifier: MIT
#include "core/name/export_canvas.h"

namespace sigil {

Canvas RenderExportCanvas(const NameStrip& strip) {
  Canvas canvas{kExportWidth, kExportHeight,
                std::vector<std::uint32_t>(kExportWidth * kExportHeight, kBlack)};
  const int copied_slots = ExportCopyWidth(strip.cursor_slot()) / kGlyphSize;
  for (int k = 1; k <= copied_slots; ++k) {
    const std::optional<Glyph>& glyph = strip.slot(k).glyph;
    if (!glyph) continue;  // a blank slot is drawn black, as the canvas already is
    const int left = kGlyphSize * (k - 1);
    for (int y = 0; y < kGlyphSize; ++y) {
      for (int x = 0; x < kGlyphSize; ++x) {
        // The window draws glyphs opaque: a sheet's transparency was composed
        // over black when it was loaded.
        canvas.pixels[y * kExportWidth + left + x] = glyph->At(x, y) | 0xFF000000u;
      }
    }
  }
  return canvas;
}

}  // namespace sigil
