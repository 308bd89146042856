// SPDX-License-Identifier: MIT
#pragma once

// Colour effects over a name (one colour, a rainbow, two alternating colours,
// a gradient) and their fit to a game's palette and byte limit.
//
// Colours are compared in OKLab (Björn Ottosson, "A perceptual color space
// for image processing", 2020), where a straight distance follows how far
// apart two colours look; gradients are mixed there too, so their middle
// does not sag into grey or dark the way a mix of sRGB bytes does.
//
// The fit gives each glyph the nearest colour of the scheme, and while the
// name as written is over the game's limit it gives each colour step more
// glyphs, sampling the effect at fewer, evenly spread points. How many bytes
// a choice of colours costs is the caller's to say: it knows how the mode
// writes its codes.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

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

// How different two colours look: their straight distance in OKLab (about
// 0.02 is barely visible; black to white is 1).
[[nodiscard]] double PerceptualDistance(Rgb x, Rgb y);

// Whether an effect may give a glyph this colour: its code is a caret and
// the byte that selects it. Quake III's black is not: it is written "^^0",
// which draws a caret glyph before the black one, and ioquake3 drops black
// codes from names anyway (code/game/g_client.c, ClientCleanName, "Disallow
// color black in names").
[[nodiscard]] bool EffectsUse(const SchemeColor& color);

// The engine colour index of the colour of the scheme that effects use (see
// EffectsUse) and that looks nearest to `color`; on a tie, the one first in
// the scheme's list.
[[nodiscard]] int NearestSchemeColor(const ColorScheme& scheme, Rgb color);

// Text darker than this OKLab lightness is hard to read on the games' dark
// consoles and scoreboards: black, and the blues, reds and purples at full or
// half strength (Quake III's blue is 0.45), while the half-strength greens
// and greys stay above it.
inline constexpr double kReadableLightness = 0.5;
[[nodiscard]] bool HardToRead(Rgb color);

enum class EffectKind {
  kOneColor,   // the first chosen colour
  kRainbow,    // red, yellow, green, cyan, blue, magenta
  kAlternate,  // the first two chosen colours, in turn
  kGradient,   // through the first `color_count` chosen colours (2 to 4)
};

enum class EffectStep {
  kPerGlyph,  // each glyph but a space takes the next colour
  kPerWord,   // each word (a run of glyphs between spaces) takes the next colour
};

inline constexpr int kMaxEffectColors = 4;

struct ColorEffect {
  EffectKind kind = EffectKind::kRainbow;
  // The chosen colours; rainbows use none of them.
  std::array<Rgb, kMaxEffectColors> colors = {
      {{255, 0, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 0}}};
  int color_count = 2;  // a gradient's stops, 2 to 4; other kinds ignore it
  EffectStep step = EffectStep::kPerGlyph;

  friend bool operator==(const ColorEffect&, const ColorEffect&) = default;
};

// The colours the effect passes through in order: a gradient's stops, the
// rainbow's hues, the alternation's pair, the one colour.
[[nodiscard]] std::span<const Rgb> EffectStops(const ColorEffect& effect);

// The colour the effect wants for each glyph of `glyphs` (one byte each, as
// the game draws them): nothing for a space, which shows no colour. The
// effect runs from its first colour on the first glyph (or word) to its last
// on the last one.
[[nodiscard]] std::vector<std::optional<Rgb>> TargetColors(const ColorEffect& effect,
                                                           std::span<const unsigned char> glyphs);

// How many bytes the name takes as it will be written when its glyphs get
// the given engine colours, one per glyph. A non-owning reference to any
// callable: it must outlive the call it is handed to.
class WrittenSizeRef {
 public:
  template <typename F>
  WrittenSizeRef(const F& size)  // NOLINT(google-explicit-constructor): a callable reference
      : object_(&size), call_([](const void* object, std::span<const int> colors) -> int {
          return (*static_cast<const F*>(object))(colors);
        }) {}

  [[nodiscard]] int operator()(std::span<const int> colors) const { return call_(object_, colors); }

 private:
  const void* object_;
  int (*call_)(const void*, std::span<const int>);
};

struct EffectFit {
  std::vector<int> colors;  // one engine colour index per glyph
  int bytes = 0;            // the name as written with them
  // Glyphs (or words, per the effect's step) that share each colour step:
  // 1 when the effect is drawn as designed.
  int units_per_step = 1;
  // Whether `bytes` is within the limit. When even one colour over the whole
  // name is over it, `colors` are that one colour (the fewest bytes the
  // name can take) and this is false.
  bool fits = false;
};

// Each glyph's nearest scheme colour to what the effect wants, with no care
// for the limit. A space takes the colour of the glyph before it (the first
// glyph's colour when it leads), so it never adds a colour change.
[[nodiscard]] std::vector<int> NearestColors(const ColorEffect& effect,
                                             std::span<const unsigned char> glyphs,
                                             const ColorScheme& scheme);

// The effect's colours fitted to the scheme and to `limit` bytes, as above.
// `written_size` is asked once per step width tried, at most once per glyph.
[[nodiscard]] EffectFit FitEffect(const ColorEffect& effect, std::span<const unsigned char> glyphs,
                                  const ColorScheme& scheme, WrittenSizeRef written_size,
                                  int limit);

}  // namespace sigil
