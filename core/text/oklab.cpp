// SPDX-License-Identifier: MIT
#include "core/text/oklab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace sigil {
namespace {

// sRGB's transfer function (IEC 61966-2-1), byte to linear light, once.
const std::array<double, 256>& LinearOfByte() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> linear{};
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      linear[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return linear;
  }();
  return table;
}

std::uint8_t ByteOfLinear(double linear) {
  const double c = std::clamp(linear, 0.0, 1.0);
  const double encoded = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::lround(encoded * 255));
}

// The 4096 "^xRGB" colours in OKLab, sorted by lightness, for an exact
// nearest search that looks only at the colours whose lightness alone is no
// farther than the best found so far.
struct GridColor {
  OkLab lab;
  int index;
};

const std::vector<GridColor>& GridByLightness() {
  static const std::vector<GridColor> grid = [] {
    std::vector<GridColor> colors;
    colors.reserve(0x1000);
    for (int rgb = 0; rgb < 0x1000; ++rgb) {
      // gl_draw.c, DrawQ_GetTextColor: each digit / 15, so digit * 17 in bytes.
      const auto level = [&](int shift) {
        return static_cast<std::uint8_t>((rgb >> shift & 0xF) * 17);
      };
      colors.push_back({ToOkLab({level(8), level(4), level(0)}), kRgbColor + rgb});
    }
    std::sort(colors.begin(), colors.end(), [](const GridColor& x, const GridColor& y) {
      return x.lab.l < y.lab.l || (x.lab.l == y.lab.l && x.index < y.index);
    });
    return colors;
  }();
  return grid;
}

}  // namespace

NearestRgb NearestRgbTo(const OkLab& target) {
  const std::vector<GridColor>& grid = GridByLightness();
  const auto middle =
      std::lower_bound(grid.begin(), grid.end(), target.l,
                       [](const GridColor& color, double l) { return color.lab.l < l; });
  NearestRgb best{-1, std::numeric_limits<double>::infinity()};
  const auto consider = [&](const GridColor& color) {
    const double squared = SquaredDistance(target, color.lab);
    if (squared < best.squared || (squared == best.squared && color.index < best.color)) {
      best = {color.index, squared};
    }
  };
  for (auto it = middle; it != grid.end(); ++it) {
    const double dl = it->lab.l - target.l;
    if (dl * dl > best.squared) break;
    consider(*it);
  }
  for (auto it = middle; it != grid.begin();) {
    --it;
    const double dl = target.l - it->lab.l;
    if (dl * dl > best.squared) break;
    consider(*it);
  }
  return best;
}

double SquaredDistance(const OkLab& x, const OkLab& y) {
  const double dl = x.l - y.l;
  const double da = x.a - y.a;
  const double db = x.b - y.b;
  return dl * dl + da * da + db * db;
}

OkLab ToOkLab(Rgb color) {
  const auto& linear = LinearOfByte();
  const double r = linear[color.r];
  const double g = linear[color.g];
  const double b = linear[color.b];
  // Linear sRGB to the cone responses, then their cube roots to OKLab.
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

Rgb ToRgb(OkLab color) {
  const double l_root = color.l + 0.3963377774 * color.a + 0.2158037573 * color.b;
  const double m_root = color.l - 0.1055613458 * color.a - 0.0638541728 * color.b;
  const double s_root = color.l - 0.0894841775 * color.a - 1.2914855480 * color.b;
  const double l = l_root * l_root * l_root;
  const double m = m_root * m_root * m_root;
  const double s = s_root * s_root * s_root;
  return {ByteOfLinear(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s),
          ByteOfLinear(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s),
          ByteOfLinear(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s)};
}

double PerceptualDistance(Rgb x, Rgb y) {
  return std::sqrt(SquaredDistance(ToOkLab(x), ToOkLab(y)));
}

int NearestRgbColor(Rgb rgb) { return NearestRgbTo(ToOkLab(rgb)).color; }

}  // namespace sigil
