// SPDX-License-Identifier: MIT
#pragma once

// Colours compared in OKLab (Björn Ottosson, "A perceptual color space for
// image processing", 2020), where a straight distance follows how far apart
// two colours look; and the "^xRGB" colour that looks nearest to another.

#include "core/text/color_scheme.h"

namespace sigil {

struct OkLab {
  double l = 0;  // lightness, 0 (black) to 1 (white)
  double a = 0;  // green (negative) to red
  double b = 0;  // blue (negative) to yellow
};

// An sRGB colour (8 bits a channel) in OKLab, and back: the nearest sRGB
// colour, each channel clamped to its range and rounded.
[[nodiscard]] OkLab ToOkLab(Rgb color);
[[nodiscard]] Rgb ToRgb(OkLab color);

[[nodiscard]] double SquaredDistance(const OkLab& x, const OkLab& y);

// How different two colours look: their straight distance in OKLab (about
// 0.02 is barely visible; black to white is 1).
[[nodiscard]] double PerceptualDistance(Rgb x, Rgb y);

// The "^xRGB" colour (kRgbColor + its three digits, drawn as each digit
// times 17, gl_draw.c, DrawQ_GetTextColor) that looks nearest to `target`
// over all 4096, and its squared OKLab distance; on a tie, the lowest digits.
struct NearestRgb {
  int color = 0;
  double squared = 0;
};
[[nodiscard]] NearestRgb NearestRgbTo(const OkLab& target);
[[nodiscard]] int NearestRgbColor(Rgb rgb);

}  // namespace sigil
