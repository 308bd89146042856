// SPDX-License-Identifier: MIT
#include "core/name/color_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/name/char_table.h"
#include "core/name/compact_codes.h"

namespace sigil {
namespace {

std::span<const unsigned char> Bytes(std::string_view text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

const ColorScheme& Scheme(std::size_t i) { return SchemeOf(static_cast<ColorSchemeId>(i)); }

// The name as the program writes it in the scheme: each glyph after its
// colour's code (DarkPlaces' glyphs as its table writes them), trailing
// spaces removed, then compacted by the scheme's engines' readings.
int WrittenSize(const ColorScheme& scheme, std::span<const unsigned char> glyphs,
                std::span<const int> colors) {
  NameBytes name;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    std::string code = scheme.CodeOf(colors[i]);
    code += scheme.reading.caret_pair ? DarkPlacesTable()[glyphs[i]]
                                      : std::string(1, static_cast<char>(glyphs[i]));
    for (char c : code) {
      name.bytes += c;
      name.slot_of.push_back(static_cast<std::int8_t>(i + 1));
    }
  }
  const std::size_t last = name.bytes.find_last_not_of(' ');
  name.bytes.resize(last == std::string::npos ? 0 : last + 1);
  name.slot_of.resize(name.bytes.size());
  return static_cast<int>(CompactColorCodes(name, scheme).bytes.size());
}

std::vector<int> UsableColors(const ColorScheme& scheme) {
  std::vector<int> usable;
  for (const SchemeColor& color : scheme.colors) {
    if (EffectsUse(color)) usable.push_back(color.index);
  }
  return usable;
}

// A random name: letters, digits, spaces and carets, 1 to 25 glyphs.
std::string RandomName(std::mt19937& random) {
  static constexpr std::string_view kBytes = "abcXYZ019 ^^  .\xE9\x80!";
  std::string name(std::uniform_int_distribution<int>(1, 25)(random), ' ');
  for (char& c : name) {
    c = kBytes[std::uniform_int_distribution<std::size_t>(0, kBytes.size() - 1)(random)];
  }
  return name;
}

Rgb RandomRgb(std::mt19937& random) {
  std::uniform_int_distribution<int> channel(0, 255);
  return {static_cast<std::uint8_t>(channel(random)), static_cast<std::uint8_t>(channel(random)),
          static_cast<std::uint8_t>(channel(random))};
}

ColorEffect RandomEffect(std::mt19937& random) {
  ColorEffect effect;
  effect.kind = static_cast<EffectKind>(std::uniform_int_distribution<int>(0, 3)(random));
  for (Rgb& color : effect.colors) color = RandomRgb(random);
  effect.color_count = std::uniform_int_distribution<int>(2, kMaxEffectColors)(random);
  effect.step = random() % 2 ? EffectStep::kPerWord : EffectStep::kPerGlyph;
  return effect;
}

// The scheme colours a monotone walk along the effect can meet, in order:
// the nearest colour at every point the effect is sampled at, for every
// number of steps a name of up to 25 glyphs can have, sorted by position.
std::vector<int> PathAlong(ColorEffect effect, const ColorScheme& scheme) {
  effect.step = EffectStep::kPerGlyph;
  struct Point {
    int numerator;
    int denominator;
    int color;
  };
  std::vector<Point> points;
  for (int steps = 1; steps <= 25; ++steps) {
    const std::vector<std::optional<Rgb>> targets =
        TargetColors(effect, Bytes(std::string(steps, 'a')));
    for (int j = 0; j < steps; ++j) {
      points.push_back({j, std::max(steps - 1, 1), NearestSchemeColor(scheme, *targets[j])});
    }
  }
  std::stable_sort(points.begin(), points.end(), [](const Point& x, const Point& y) {
    return x.numerator * y.denominator < y.numerator * x.denominator;
  });
  std::vector<int> path;
  for (const Point& point : points) path.push_back(point.color);
  return path;
}

// Whether the colours of the glyphs that are not spaces, read left to right,
// are met in that order along `path` (a colour may last over many glyphs).
bool FollowsPath(std::span<const unsigned char> glyphs, std::span<const int> colors,
                 const std::vector<int>& path) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (glyphs[i] == ' ') continue;
    while (at < path.size() && path[at] != colors[i]) ++at;
    if (at == path.size()) return false;
  }
  return true;
}

TEST(OkLabTest, WhiteBlackAndGreyLieOnTheLightnessAxis) {
  const OkLab white = ToOkLab({255, 255, 255});
  EXPECT_NEAR(white.l, 1.0, 1e-4);
  EXPECT_NEAR(white.a, 0.0, 1e-4);
  EXPECT_NEAR(white.b, 0.0, 1e-4);
  const OkLab black = ToOkLab({0, 0, 0});
  EXPECT_EQ(black.l, 0.0);
  EXPECT_EQ(black.a, 0.0);
  EXPECT_EQ(black.b, 0.0);
  // Ottosson's published values for the sRGB primaries.
  const OkLab red = ToOkLab({255, 0, 0});
  EXPECT_NEAR(red.l, 0.6279, 1e-3);
  EXPECT_NEAR(red.a, 0.2249, 1e-3);
  EXPECT_NEAR(red.b, 0.1258, 1e-3);
  const OkLab blue = ToOkLab({0, 0, 255});
  EXPECT_NEAR(blue.l, 0.4520, 1e-3);
  EXPECT_NEAR(blue.b, -0.3116, 1e-3);
  EXPECT_NEAR(PerceptualDistance({0, 0, 0}, {255, 255, 255}), 1.0, 1e-4);
}

TEST(OkLabTest, EveryByteTripleComesBackUnchanged) {
  for (int r = 0; r < 256; r += 5) {
    for (int g = 0; g < 256; g += 3) {
      for (int b = 0; b < 256; b += 7) {
        const Rgb color{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                        static_cast<std::uint8_t>(b)};
        ASSERT_EQ(ToRgb(ToOkLab(color)), color) << r << ' ' << g << ' ' << b;
      }
    }
  }
}

TEST(NearestSchemeColorTest, PrimariesFindThemselvesInEveryScheme) {
  struct Case {
    Rgb rgb;
    int index;  // the same in every scheme
  } cases[] = {{{255, 0, 0}, 1},   {{0, 255, 0}, 2},   {{255, 255, 0}, 3},   {{0, 0, 255}, 4},
               {{0, 255, 255}, 5}, {{255, 0, 255}, 6}, {{255, 255, 255}, 7}, {{250, 10, 5}, 1}};
  for (std::size_t s = 0; s < kColorSchemeCount; ++s) {
    if (Scheme(s).reading.rgb_codes) continue;
    for (const Case& c : cases) EXPECT_EQ(NearestSchemeColor(Scheme(s), c.rgb), c.index) << s;
  }
  // DarkPlaces: any "^xRGB", but a list colour drawn the same is its shorter
  // code (^4 draws ^x00F's pure blue).
  const ColorScheme& dp = SchemeOf(ColorSchemeId::kDarkPlaces);
  EXPECT_EQ(NearestSchemeColor(dp, {255, 0, 0}), 1);
  EXPECT_EQ(NearestSchemeColor(dp, {255, 255, 255}), 7);
  EXPECT_EQ(NearestSchemeColor(dp, {0, 0, 255}), 4);
  EXPECT_EQ(NearestSchemeColor(dp, {0, 17, 255}), kRgbColor + 0x01F);
  EXPECT_EQ(NearestSchemeColor(dp, {250, 10, 5}), kRgbColor + 0xF10);
  const ColorScheme& et = SchemeOf(ColorSchemeId::kEnemyTerritory);
  EXPECT_EQ(NearestSchemeColor(et, {255, 128, 0}), 8);     // orange
  EXPECT_EQ(NearestSchemeColor(et, {120, 120, 120}), 9);   // medium grey
  EXPECT_EQ(NearestSchemeColor(et, {191, 191, 191}), 10);  // the first of the two light greys
  EXPECT_EQ(NearestSchemeColor(SchemeOf(ColorSchemeId::kOpenArena), {255, 110, 0}), 8);
}

TEST(NearestSchemeColorTest, QuakeThreeBlackIsNeverChosen) {
  EXPECT_EQ(NearestSchemeColor(SchemeOf(ColorSchemeId::kOpenArena), {0, 0, 0}), 0);
  EXPECT_EQ(NearestSchemeColor(SchemeOf(ColorSchemeId::kEnemyTerritory), {0, 0, 0}), 0);
  EXPECT_NE(NearestSchemeColor(Quake3Scheme(), {0, 0, 0}), 0);
  EXPECT_NE(NearestSchemeColor(Quake3Scheme(), {10, 10, 10}), 0);
}

TEST(HardToReadTest, DarkColoursAreMarkedAndBrightOnesNot) {
  for (const Rgb dark :
       {Rgb{0, 0, 0}, Rgb{0, 0, 255}, Rgb{0, 0, 127}, Rgb{127, 0, 0}, Rgb{127, 0, 127}}) {
    EXPECT_TRUE(HardToRead(dark)) << int{dark.r} << ' ' << int{dark.g} << ' ' << int{dark.b};
  }
  for (const Rgb bright : {Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{255, 255, 255}, Rgb{127, 127, 127},
                           Rgb{0, 127, 0}, Rgb{255, 0, 255}}) {
    EXPECT_FALSE(HardToRead(bright)) << int{bright.r} << ' ' << int{bright.g};
  }
}

TEST(TargetColorsTest, RainbowRunsRedYellowGreenCyanBlueMagenta) {
  const ColorEffect rainbow{.kind = EffectKind::kRainbow};
  const std::vector<std::optional<Rgb>> six = TargetColors(rainbow, Bytes("abcdef"));
  const std::vector<std::optional<Rgb>> expected = {Rgb{255, 0, 0}, Rgb{255, 255, 0},
                                                    Rgb{0, 255, 0}, Rgb{0, 255, 255},
                                                    Rgb{0, 0, 255}, Rgb{255, 0, 255}};
  EXPECT_EQ(six, expected);
  // Between the hues, the nearest Quake III colour never goes back.
  const std::vector<std::optional<Rgb>> many = TargetColors(rainbow, Bytes(std::string(25, 'x')));
  std::vector<int> runs;
  for (const auto& target : many) {
    const int color = NearestSchemeColor(Quake3Scheme(), *target);
    if (runs.empty() || runs.back() != color) runs.push_back(color);
  }
  EXPECT_EQ(runs, (std::vector<int>{1, 3, 2, 5, 4, 6}));
}

TEST(TargetColorsTest, SpacesShowNoColourAndWordsShareOne) {
  ColorEffect effect{.kind = EffectKind::kAlternate,
                     .colors = {{{255, 0, 0}, {0, 255, 0}, {}, {}}},
                     .step = EffectStep::kPerGlyph};
  const Rgb red{255, 0, 0};
  const Rgb green{0, 255, 0};
  using Targets = std::vector<std::optional<Rgb>>;
  EXPECT_EQ(TargetColors(effect, Bytes(" ab c")), (Targets{{}, red, green, {}, red}));
  effect.step = EffectStep::kPerWord;
  EXPECT_EQ(TargetColors(effect, Bytes(" ab  cd e")),
            (Targets{{}, red, red, {}, {}, green, green, {}, red}));
  // A gradient's ends are its first and last chosen colours, in words too.
  effect = {.kind = EffectKind::kGradient,
            .colors = {{{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {}}},
            .color_count = 3,
            .step = EffectStep::kPerWord};
  const Targets words = TargetColors(effect, Bytes("ab cd ef"));
  EXPECT_EQ(words, (Targets{red, red, {}, Rgb{0, 0, 255}, Rgb{0, 0, 255}, {}, green, green}));
}

TEST(NearestColorsTest, SpacesTakeTheColourBeforeThem) {
  const ColorEffect effect{.kind = EffectKind::kAlternate};  // red and blue
  EXPECT_EQ(NearestColors(effect, Bytes("  ab  c "), Quake3Scheme()),
            (std::vector<int>{1, 1, 1, 4, 4, 4, 1, 1}));
  EXPECT_EQ(NearestColors(effect, Bytes("  "), Quake3Scheme()), (std::vector<int>{1, 1}));
}

TEST(FitEffectTest, AnEffectThatFitsIsDrawnAsDesigned) {
  const ColorEffect rainbow{.kind = EffectKind::kRainbow};
  const std::string name = "Rainbow";
  const ColorScheme& scheme = Quake3Scheme();
  int asked = 0;
  const auto size = [&](std::span<const int> colors) {
    ++asked;
    return WrittenSize(scheme, Bytes(name), colors);
  };
  const EffectFit fit = FitEffect(rainbow, Bytes(name), scheme, size, 35);
  EXPECT_TRUE(fit.fits);
  EXPECT_EQ(fit.units_per_step, 1);
  EXPECT_EQ(fit.colors, NearestColors(rainbow, Bytes(name), scheme));
  EXPECT_EQ(fit.bytes, size(fit.colors));
  EXPECT_EQ(asked, 2);
}

// A rainbow with a code before every glyph is cut by the game; fitted, it
// keeps its ends and its order in wider steps.
TEST(FitEffectTest, ALongRainbowTakesWiderStepsUntilItFits) {
  const ColorEffect rainbow{.kind = EffectKind::kRainbow};
  const std::string name(25, 'W');
  const ColorScheme& scheme = Quake3Scheme();
  const auto size = [&](std::span<const int> colors) {
    return WrittenSize(scheme, Bytes(name), colors);
  };
  EXPECT_GT(size(NearestColors(rainbow, Bytes(name), scheme)), 35);
  const EffectFit fit = FitEffect(rainbow, Bytes(name), scheme, size, 35);
  ASSERT_TRUE(fit.fits);
  EXPECT_LE(fit.bytes, 35);
  EXPECT_GT(fit.units_per_step, 1);
  EXPECT_EQ(fit.colors.front(), 1);  // red
  EXPECT_EQ(fit.colors.back(), 6);   // magenta
}

TEST(FitEffectTest, ANameTooLongInOneColourSaysSo) {
  const ColorEffect gradient{.kind = EffectKind::kGradient};
  const std::string name(25, 'W');
  const ColorScheme& scheme = SchemeOf(ColorSchemeId::kEnemyTerritory);
  const auto size = [&](std::span<const int> colors) {
    return WrittenSize(scheme, Bytes(name), colors);
  };
  const EffectFit fit = FitEffect(gradient, Bytes(name), scheme, size, 26);
  EXPECT_FALSE(fit.fits);
  EXPECT_EQ(fit.bytes, 27);
  EXPECT_EQ(fit.colors, std::vector<int>(25, 1));  // red, the gradient's first colour
  // An empty name or one of spaces alone is one colour too; compact codes
  // write its spaces without codes, less the trailing one.
  const auto blank_size = [&](std::span<const int> colors) {
    return WrittenSize(scheme, Bytes("   "), colors);
  };
  const EffectFit blank = FitEffect(gradient, Bytes("   "), scheme, blank_size, 2);
  EXPECT_TRUE(blank.fits);
  EXPECT_EQ(blank.colors, std::vector<int>(3, 1));
}

// The rules the fit must keep, over random names, effects and limits in every
// scheme, with the byte count the way names are written.
TEST(FitEffectTest, PropertiesOverRandomNamesInEveryScheme) {
  std::mt19937 random(20261216);
  for (std::size_t s = 0; s < kColorSchemeCount; ++s) {
    const ColorScheme& scheme = Scheme(s);
    const std::vector<int> usable = UsableColors(scheme);
    for (int round = 0; round < 600; ++round) {
      const std::string name = RandomName(random);
      const std::span<const unsigned char> glyphs = Bytes(name);
      const ColorEffect effect = RandomEffect(random);
      const int length = static_cast<int>(name.size());
      const int limit = std::uniform_int_distribution<int>(length / 2, 3 * length + 4)(random);
      const auto size = [&](std::span<const int> colors) {
        EXPECT_EQ(colors.size(), glyphs.size());
        return WrittenSize(scheme, glyphs, colors);
      };
      SCOPED_TRACE(::testing::Message() << "scheme " << s << " name \"" << name << "\" kind "
                                        << static_cast<int>(effect.kind) << " limit " << limit);
      const EffectFit fit = FitEffect(effect, glyphs, scheme, size, limit);

      // One usable colour per glyph, and the bytes as written.
      ASSERT_EQ(fit.colors.size(), glyphs.size());
      for (int color : fit.colors) {
        const bool rgb = scheme.reading.rgb_codes && IsRgbColor(color);
        EXPECT_TRUE(rgb || std::find(usable.begin(), usable.end(), color) != usable.end()) << color;
      }
      EXPECT_EQ(fit.bytes, size(fit.colors));

      // Within the limit whenever the name fits in one colour; when even
      // that is over, the one colour and a "no".
      const std::vector<int> one(glyphs.size(),
                                 NearestSchemeColor(scheme, EffectStops(effect).front()));
      const int one_bytes = size(one);
      EXPECT_EQ(fit.fits, fit.bytes <= limit);
      if (one_bytes <= limit) {
        EXPECT_TRUE(fit.fits);
      } else {
        EXPECT_FALSE(fit.fits);
        EXPECT_EQ(fit.colors, one);
      }
      // Unfitted when that already fits.
      const std::vector<int> nearest = NearestColors(effect, glyphs, scheme);
      if (size(nearest) <= limit) {
        EXPECT_EQ(fit.colors, nearest);
      }

      // One colour over the whole name costs the fewest bytes of all the
      // colourings whose codes are as long as its own (DarkPlaces' "^xRGB"
      // codes are longer than its list's).
      const bool rgb_one = scheme.reading.rgb_codes && IsRgbColor(one.front());
      if (!rgb_one) {
        EXPECT_LE(one_bytes, fit.bytes);
      }
      std::vector<int> any(glyphs.size());
      for (int& color : any) {
        color =
            rgb_one
                ? kRgbColor + std::uniform_int_distribution<int>(0, 0xFFF)(random)
                : usable[std::uniform_int_distribution<std::size_t>(0, usable.size() - 1)(random)];
      }
      EXPECT_LE(one_bytes, size(any));

      // Along a gradient or the rainbow, the colours come in the effect's order.
      if (effect.kind == EffectKind::kGradient || effect.kind == EffectKind::kRainbow) {
        EXPECT_TRUE(FollowsPath(glyphs, fit.colors, PathAlong(effect, scheme)))
            << ::testing::PrintToString(fit.colors);
      }
    }
  }
}

// The order check itself sees a colour that comes back too early.
TEST(FitEffectTest, TheOrderCheckCatchesAStepBack) {
  const ColorEffect rainbow{.kind = EffectKind::kRainbow};
  const std::vector<int> path = PathAlong(rainbow, Quake3Scheme());
  EXPECT_TRUE(FollowsPath(Bytes("abc"), std::vector<int>{1, 3, 6}, path));
  EXPECT_FALSE(FollowsPath(Bytes("abc"), std::vector<int>{1, 2, 3}, path));
}

}  // namespace
}  // namespace sigil
