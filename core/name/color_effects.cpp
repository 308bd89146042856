// SPDX-License-Identifier: MIT
#include "core/name/color_effects.h"

#include <algorithm>
#include <cmath>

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

double SquaredDistance(const OkLab& x, const OkLab& y) {
  const double dl = x.l - y.l;
  const double da = x.a - y.a;
  const double db = x.b - y.b;
  return dl * dl + da * da + db * db;
}

OkLab Mix(const OkLab& x, const OkLab& y, double f) {
  return {x.l + (y.l - x.l) * f, x.a + (y.a - x.a) * f, x.b + (y.b - x.b) * f};
}

// The hues of the colour wheel in the order a rainbow shows them, each at
// full strength; every scheme has them all.
constexpr Rgb kRainbow[] = {{255, 0, 0},   {255, 255, 0}, {0, 255, 0},
                            {0, 255, 255}, {0, 0, 255},   {255, 0, 255}};

// The scheme's colours in OKLab, in list order, for the nearest search; in a
// scheme of "^xRGB" colours, all 4096 of them.
class Palette {
 public:
  explicit Palette(const ColorScheme& scheme) : scheme_(scheme) {
    colors_.reserve(scheme.colors.size());
    for (const SchemeColor& color : scheme.colors) {
      if (EffectsUse(color)) colors_.push_back({ToOkLab(color.rgb), color.rgb, color.index});
    }
  }

  [[nodiscard]] int Nearest(Rgb color) const {
    // The 16 levels of each channel are evenly spread: the nearest level of
    // each is the grid's nearest colour in RGB, and no more than a step from
    // the nearest in OKLab.
    // A list colour drawn the same is the shorter code ("^1", not "^xF00").
    if (scheme_.reading.rgb_codes) {
      const int nearest = NearestRgbColor(color);
      for (const Entry& entry : colors_) {
        if (entry.rgb == scheme_.RgbOf(nearest)) return entry.index;
      }
      return nearest;
    }
    const OkLab target = ToOkLab(color);
    int best = colors_[0].index;
    double best_distance = SquaredDistance(target, colors_[0].lab);
    for (std::size_t i = 1; i < colors_.size(); ++i) {
      const double distance = SquaredDistance(target, colors_[i].lab);
      if (distance < best_distance) {
        best = colors_[i].index;
        best_distance = distance;
      }
    }
    return best;
  }

 private:
  struct Entry {
    OkLab lab;
    Rgb rgb;
    int index;
  };
  const ColorScheme& scheme_;
  std::vector<Entry> colors_;  // never empty: every scheme has usable colours
};

// The effect at `steps` evenly spread points, its first colour at step 0 and
// its last at step `steps` - 1.
class Sampler {
 public:
  explicit Sampler(const ColorEffect& effect) : effect_(effect), stops_(EffectStops(effect)) {
    for (std::size_t i = 0; i < stops_.size(); ++i) lab_[i] = ToOkLab(stops_[i]);
  }

  [[nodiscard]] Rgb At(int step, int steps) const {
    switch (effect_.kind) {
      case EffectKind::kOneColor:
        return stops_[0];
      case EffectKind::kAlternate:
        return stops_[step % 2];
      case EffectKind::kRainbow:
      case EffectKind::kGradient:
        break;
    }
    if (steps <= 1) return stops_[0];
    const int last = static_cast<int>(stops_.size()) - 1;
    if (step >= steps - 1) return stops_[last];
    // Exact at the stops, so a gradient's chosen colours show as chosen.
    const int scaled = step * last;  // the position times (steps - 1)
    const int segment = scaled / (steps - 1);
    const int within = scaled % (steps - 1);
    if (within == 0) return stops_[segment];
    return ToRgb(Mix(lab_[segment], lab_[segment + 1], static_cast<double>(within) / (steps - 1)));
  }

 private:
  const ColorEffect& effect_;
  std::span<const Rgb> stops_;
  std::array<OkLab, std::size(kRainbow)> lab_{};
};

bool IsSpace(unsigned char glyph) { return glyph == ' '; }

// The unit (glyph or word, per the effect's step) of each glyph, -1 for a
// space; returns how many units there are.
int NumberUnits(EffectStep step, std::span<const unsigned char> glyphs, std::vector<int>& unit_of) {
  unit_of.assign(glyphs.size(), -1);
  int units = 0;
  bool in_word = false;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (IsSpace(glyphs[i])) {
      in_word = false;
      continue;
    }
    if (step == EffectStep::kPerGlyph || !in_word) ++units;
    unit_of[i] = units - 1;
    in_word = true;
  }
  return units;
}

// Gives every glyph the colour of its group of `per_step` units: the nearest
// scheme colour to the effect sampled once per group. Spaces take the colour
// before them, or the first glyph's when they lead.
void ColorGroups(const Sampler& sampler, const Palette& palette, std::span<const int> unit_of,
                 int units, int per_step, std::vector<int>& colors) {
  const int steps = std::max(1, (units + per_step - 1) / per_step);
  int last_group = -1;
  int last_color = 0;
  std::size_t leading = 0;  // spaces before the first glyph
  for (std::size_t i = 0; i < unit_of.size(); ++i) {
    if (unit_of[i] < 0) {
      if (last_group < 0) {
        ++leading;
      } else {
        colors[i] = last_color;
      }
      continue;
    }
    const int group = unit_of[i] / per_step;
    if (group != last_group) {
      last_color = palette.Nearest(sampler.At(group, steps));
      last_group = group;
    }
    colors[i] = last_color;
  }
  const int first = last_group < 0 ? palette.Nearest(sampler.At(0, 1)) : colors[leading];
  std::fill_n(colors.begin(), leading, first);
}

}  // namespace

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

int NearestSchemeColor(const ColorScheme& scheme, Rgb color) {
  return Palette(scheme).Nearest(color);
}

bool EffectsUse(const SchemeColor& color) { return color.code.size() == 2; }

bool HardToRead(Rgb color) { return ToOkLab(color).l < kReadableLightness; }

std::span<const Rgb> EffectStops(const ColorEffect& effect) {
  switch (effect.kind) {
    case EffectKind::kOneColor:
      return {effect.colors.data(), 1};
    case EffectKind::kAlternate:
      return {effect.colors.data(), 2};
    case EffectKind::kRainbow:
      return kRainbow;
    case EffectKind::kGradient:
      break;
  }
  return {effect.colors.data(),
          static_cast<std::size_t>(std::clamp(effect.color_count, 2, kMaxEffectColors))};
}

std::vector<std::optional<Rgb>> TargetColors(const ColorEffect& effect,
                                             std::span<const unsigned char> glyphs) {
  std::vector<int> unit_of;
  const int units = NumberUnits(effect.step, glyphs, unit_of);
  const Sampler sampler(effect);
  std::vector<std::optional<Rgb>> targets(glyphs.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (unit_of[i] >= 0) targets[i] = sampler.At(unit_of[i], units);
  }
  return targets;
}

std::vector<int> NearestColors(const ColorEffect& effect, std::span<const unsigned char> glyphs,
                               const ColorScheme& scheme) {
  std::vector<int> unit_of;
  const int units = NumberUnits(effect.step, glyphs, unit_of);
  std::vector<int> colors(glyphs.size());
  ColorGroups(Sampler(effect), Palette(scheme), unit_of, units, 1, colors);
  return colors;
}

EffectFit FitEffect(const ColorEffect& effect, std::span<const unsigned char> glyphs,
                    const ColorScheme& scheme, WrittenSizeRef written_size, int limit) {
  std::vector<int> unit_of;
  const int units = NumberUnits(effect.step, glyphs, unit_of);
  const Sampler sampler(effect);
  const Palette palette(scheme);

  EffectFit fit;
  fit.colors.resize(glyphs.size());
  std::vector<int> tried(glyphs.size());
  int last_steps = -1;
  // Wider steps, from one unit each to one step over the whole name; a width
  // that gives as many steps as the last one tried gives the same colours.
  for (int per_step = 1; per_step <= std::max(units, 1); ++per_step) {
    const int steps = std::max(1, (units + per_step - 1) / per_step);
    if (steps == last_steps) continue;
    last_steps = steps;
    ColorGroups(sampler, palette, unit_of, units, per_step, tried);
    // The same colours as the last width cost the same bytes.
    if (per_step > 1 && tried == fit.colors) continue;
    fit.colors.swap(tried);
    fit.units_per_step = per_step;
    fit.bytes = written_size(fit.colors);
    if (fit.bytes <= limit) {
      fit.fits = true;
      return fit;
    }
  }
  return fit;
}

}  // namespace sigil
