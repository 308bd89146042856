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
// With no limit each glyph takes the scheme's colour nearest to what the
// effect wants there. Within a game's byte limit the fit cuts the name into
// runs of glyphs, each run in one colour, and picks the runs and their
// colours that keep the summed distance between each glyph's wanted colour
// and its run's colour least, counting each run's bytes the way the name is
// written (compact codes, each code's length, the code a caret glyph needs
// after it); runs may differ in width.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/name/compact_codes.h"
#include "core/text/color_scheme.h"
#include "core/text/oklab.h"

namespace sigil {

// Whether an effect may give a glyph this colour: its code is a caret and
// the byte that selects it. Quake III's black is not: it is written "^^0",
// which draws a caret glyph before the black one, and ioquake3 drops black
// codes from names anyway (code/game/g_client.c, ClientCleanName, "Disallow
// color black in names").
[[nodiscard]] bool EffectsUse(const SchemeColor& color);

// The engine colour index of the colour of the scheme that effects use (see
// EffectsUse) and that looks nearest to `color`; on a tie, the one first in
// the scheme's list. In a scheme of "^xRGB" colours, the nearest of its list
// and all 4096 "^xRGB" colours, the list's shorter code where it is as near;
// DarkPlaces' half-transparent "^8" is left out, its look depends on what is
// behind it.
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

// How far the colours `colors` (one engine colour per glyph) are from the
// effect's: the summed OKLab distance between each glyph's wanted colour
// (TargetColors) and the colour drawn; spaces count nothing.
[[nodiscard]] double EffectError(const ColorEffect& effect, std::span<const unsigned char> glyphs,
                                 const ColorScheme& scheme, std::span<const int> colors);

// How the name around the glyphs is written, which the fit counts bytes by.
struct WrittenContext {
  // Compact colour codes (CompactColorCodes): a code only where the colour
  // changes and after a caret glyph that would make one with the next
  // glyph; otherwise every glyph but a space after its colour's code.
  bool compact = false;
  // With compact codes: the colour in force before the first glyph
  // (kNoColor: none), whether the glyph just before it is a caret glyph, and
  // the colour the first glyph after them is written in by a code of its
  // own, which is left out when the last run has that colour (kNoColor: no
  // such glyph).
  int before = kNoColor;
  bool caret_before = false;
  int after = kNoColor;
  // The code the line closes the name with inside its quotes (Quake III's
  // "^7"): the game cuts it with the name, and a name that leaves room for
  // its caret but not its digit ends in a stray caret.
  int closing = 0;
};

// Whether a name of `bytes` is kept whole within `limit`, closing code and all
// or none of it.
[[nodiscard]] bool KeptWhole(int bytes, int limit, int closing);

struct EffectFit {
  std::vector<int> colors;  // one engine colour index per glyph
  int bytes = 0;            // the name as written with them
  // Whether `bytes` is kept whole (KeptWhole). When nothing is, `colors` are
  // the effect's first colour over the whole name and this is false.
  bool fits = false;
  // The colours differ from the nearest ones (NearestColors): the effect
  // gave up colour to fit.
  bool reduced = false;
  // Colour steps: runs of one colour along the glyphs that are not spaces.
  int steps = 0;
  double error = 0;  // EffectError of `colors`
};

// Each glyph's nearest scheme colour to what the effect wants, with no care
// for the limit. A space takes the colour of the glyph before it (the first
// glyph's colour when it leads), so it never adds a colour change.
[[nodiscard]] std::vector<int> NearestColors(const ColorEffect& effect,
                                             std::span<const unsigned char> glyphs,
                                             const ColorScheme& scheme);

// Colour steps of `colors` over the glyphs that are not spaces.
[[nodiscard]] int ColorSteps(std::span<const unsigned char> glyphs, std::span<const int> colors);

// The effect's colours fitted to the scheme and to `limit` bytes: the
// nearest colours when they are kept whole, else the colouring of least
// EffectError that is, as `context` says the name is written. `written_size`
// (the real writer) has the last word on every colouring handed back; it is
// asked a few times.
[[nodiscard]] EffectFit FitEffect(const ColorEffect& effect, std::span<const unsigned char> glyphs,
                                  const ColorScheme& scheme, const WrittenContext& context,
                                  WrittenSizeRef written_size, int limit);

}  // namespace sigil
