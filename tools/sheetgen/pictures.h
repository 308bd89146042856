// SPDX-License-Identifier: MIT
#pragma once

// The program's own pictures, in the look of the sheets: the side panel's
// bevel frame pieces, the banner, the window and About icons, the program's
// icon at the desktop's sizes and the pointing-hand cursor of the side
// panel's labels.

#include <vector>

#include "tools/sheetgen/console_font.h"
#include "tools/sheetgen/sheets.h"

namespace sigil::sheetgen {

struct PictureFonts {
  const ConsoleFont& small;   // 16 pixels, the sheets' face
  const ConsoleFont& banner;  // 22 pixels
  const ConsoleFont& icon;    // 24 pixels
  const ConsoleFont& large;   // 32 pixels
};

// Paths under "pictures/": bevel-top-left, bevel-top-right, bevel-bottom-left,
// bevel-bottom-right (14 x 14), bevel-left, bevel-right (14 x 1), bevel-top,
// bevel-bottom (1 x 14), banner (136 x 31), icon-32, icon-16, about-icon
// (32 x 32), hand-cursor (32 x 32, hot spot at (12, 1)) and the desktop's
// larger sizes of the program's icon, icon-48, icon-64, icon-128 and
// icon-256, all ".png".
[[nodiscard]] std::vector<Artwork> DrawPictures(const PictureFonts& fonts);

// One labelled picture of all sheets and pictures, for reviewing the art.
[[nodiscard]] Image DrawContactSheet(const std::vector<Artwork>& sheets,
                                     const std::vector<Artwork>& pictures,
                                     const ConsoleFont& label_font);

}  // namespace sigil::sheetgen
