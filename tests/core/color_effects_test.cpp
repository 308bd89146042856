// SPDX-License-Identifier: MIT
#include "core/name/color_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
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

// The name as the program writes it in the scheme: `before`, each glyph after
// its colour's code (DarkPlaces' glyphs as its table writes them), `after`,
// trailing spaces removed, then compacted by the scheme's engines' readings
// unless every glyph keeps its code.
int WrittenSize(const ColorScheme& scheme, std::span<const unsigned char> glyphs,
                std::span<const int> colors, bool compact = true, std::string_view before = {},
                std::string_view after = {}) {
  NameBytes name;
  const auto put = [&](std::string_view bytes, std::size_t slot) {
    name.bytes += bytes;
    name.slot_of.insert(name.slot_of.end(), bytes.size(), static_cast<std::int8_t>(slot));
  };
  put(before, 1);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (glyphs[i] != ' ') put(scheme.CodeOf(colors[i]), i + 2);
    put(scheme.reading.caret_pair ? DarkPlacesTable()[glyphs[i]]
                                  : std::string(1, static_cast<char>(glyphs[i])),
        i + 2);
  }
  put(after, glyphs.size() + 2);
  const std::size_t last = name.bytes.find_last_not_of(' ');
  name.bytes.resize(last == std::string::npos ? 0 : last + 1);
  name.slot_of.resize(name.bytes.size());
  return static_cast<int>((compact ? CompactColorCodes(name, scheme) : name).bytes.size());
}

constexpr WrittenContext kCompact{.compact = true};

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
  EXPECT_EQ(NearestSchemeColor(dp, {0, 0, 255}), 4);  // ^4 draws pure blue, ^x00F too
  // Grey 837E7C: the channels rounded one by one give ^x877, while ^9
  // (half bright, 808080) looks nearer; the half-transparent ^8, drawn the
  // same over black, is never chosen.
  EXPECT_EQ(NearestSchemeColor(dp, {0x83, 0x7E, 0x7C}), 9);
  EXPECT_LT(PerceptualDistance({0x83, 0x7E, 0x7C}, {128, 128, 128}),
            PerceptualDistance({0x83, 0x7E, 0x7C}, dp.RgbOf(kRgbColor + 0x877)));
  const ColorScheme& et = SchemeOf(ColorSchemeId::kEnemyTerritory);
  EXPECT_EQ(NearestSchemeColor(et, {255, 128, 0}), 8);     // orange
  EXPECT_EQ(NearestSchemeColor(et, {120, 120, 120}), 9);   // medium grey
  EXPECT_EQ(NearestSchemeColor(et, {191, 191, 191}), 10);  // the first of the two light greys
  EXPECT_EQ(NearestSchemeColor(SchemeOf(ColorSchemeId::kOpenArena), {255, 110, 0}), 8);
}

// In DarkPlaces the nearest is the nearest in OKLab over all 4096 "^xRGB"
// colours and the list, the list's code where it is as near; NearestRgbColor
// is the nearest "^xRGB" alone.
TEST(NearestSchemeColorTest, DarkPlacesTakesTheNearestOfAllItsColours) {
  const ColorScheme& dp = SchemeOf(ColorSchemeId::kDarkPlaces);
  std::vector<OkLab> grid;
  for (int rgb = kRgbColor; rgb < kRgbColor + 0x1000; ++rgb) grid.push_back(ToOkLab(dp.RgbOf(rgb)));
  std::mt19937 random(837);
  for (int round = 0; round < 300; ++round) {
    const Rgb color = RandomRgb(random);
    const OkLab lab = ToOkLab(color);
    const auto from = [&](const OkLab& other) {
      return std::hypot(lab.l - other.l, lab.a - other.a, lab.b - other.b);
    };
    int best = 0;
    for (int i = 1; i < 0x1000; ++i) {
      if (from(grid[i]) < from(grid[best])) best = i;
    }
    EXPECT_EQ(NearestRgbColor(color), kRgbColor + best);
    int nearest = kRgbColor + best;
    double distance = from(grid[best]);
    for (const SchemeColor& listed : dp.colors) {
      const double d = from(ToOkLab(listed.rgb));
      if (listed.index != 8 && (d < distance || (d == distance && IsRgbColor(nearest)))) {
        nearest = listed.index;
        distance = d;
      }
    }
    EXPECT_EQ(NearestSchemeColor(dp, color), nearest);
  }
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
  const EffectFit fit = FitEffect(rainbow, Bytes(name), scheme, kCompact, size, 35);
  EXPECT_TRUE(fit.fits);
  EXPECT_FALSE(fit.reduced);
  EXPECT_EQ(fit.colors, NearestColors(rainbow, Bytes(name), scheme));
  EXPECT_EQ(fit.bytes, size(fit.colors));
  EXPECT_EQ(asked, 2);
}

// A rainbow in Quake III's 35 bytes with compact codes: 23 glyphs leave room
// for six colour steps, so every hue shows, green too; 25 glyphs leave room
// for five, so one hue goes and the ends stay.
TEST(FitEffectTest, ALongRainbowKeepsAsManyHuesAsTheBytesAllow) {
  const ColorEffect rainbow{.kind = EffectKind::kRainbow};
  const ColorScheme& scheme = Quake3Scheme();
  for (const std::size_t length : {23u, 25u}) {
    const std::string name(length, 'W');
    const auto size = [&](std::span<const int> colors) {
      return WrittenSize(scheme, Bytes(name), colors);
    };
    const EffectFit fit = FitEffect(rainbow, Bytes(name), scheme, kCompact, size, 35);
    ASSERT_TRUE(fit.fits);
    EXPECT_EQ(fit.bytes, 35);
    EXPECT_EQ(fit.reduced, length == 25);
    std::vector<int> runs;
    for (const int color : fit.colors) {
      if (runs.empty() || runs.back() != color) runs.push_back(color);
    }
    EXPECT_EQ(fit.steps, static_cast<int>(runs.size()));
    if (length == 23) {
      EXPECT_EQ(runs, (std::vector<int>{1, 3, 2, 5, 4, 6})) << ::testing::PrintToString(fit.colors);
    } else {
      EXPECT_EQ(runs.size(), 5u) << ::testing::PrintToString(fit.colors);
      EXPECT_EQ(runs.front(), 1);  // red
      EXPECT_EQ(runs.back(), 6);   // magenta
    }
  }
}

TEST(FitEffectTest, ANameTooLongInOneColourSaysSo) {
  const ColorEffect gradient{.kind = EffectKind::kGradient};
  const std::string name(25, 'W');
  const ColorScheme& scheme = SchemeOf(ColorSchemeId::kEnemyTerritory);
  const auto size = [&](std::span<const int> colors) {
    return WrittenSize(scheme, Bytes(name), colors);
  };
  const EffectFit fit = FitEffect(gradient, Bytes(name), scheme, kCompact, size, 26);
  EXPECT_FALSE(fit.fits);
  EXPECT_EQ(fit.bytes, 27);
  EXPECT_EQ(fit.colors, std::vector<int>(25, 1));  // red, the gradient's first colour
  // An empty name or one of spaces alone is one colour too; compact codes
  // write its spaces without codes, less the trailing one.
  const auto blank_size = [&](std::span<const int> colors) {
    return WrittenSize(scheme, Bytes("   "), colors);
  };
  const EffectFit blank = FitEffect(gradient, Bytes("   "), scheme, kCompact, blank_size, 2);
  EXPECT_TRUE(blank.fits);
  EXPECT_EQ(blank.colors, std::vector<int>(3, 1));
}

// Quake III's line closes the name with "^7" inside its quotes: a name one
// byte short of the limit keeps the caret alone, so the fit stops at two short
// or uses every byte.
TEST(FitEffectTest, TheClosingCodeIsKeptWholeOrNotAtAll) {
  EXPECT_TRUE(KeptWhole(33, 35, 2));
  EXPECT_FALSE(KeptWhole(34, 35, 2));
  EXPECT_TRUE(KeptWhole(35, 35, 2));
  EXPECT_FALSE(KeptWhole(36, 35, 2));
  EXPECT_TRUE(KeptWhole(34, 35, 0));
  const ColorScheme& scheme = Quake3Scheme();
  const ColorEffect alternate{.kind = EffectKind::kAlternate};
  for (int length = 10; length <= 25; ++length) {
    const std::string name(static_cast<std::size_t>(length), 'W');
    const auto size = [&](std::span<const int> colors) {
      return WrittenSize(scheme, Bytes(name), colors);
    };
    const EffectFit fit =
        FitEffect(alternate, Bytes(name), scheme, {.compact = true, .closing = 2}, size, 35);
    EXPECT_NE(fit.bytes, 34) << length;
    EXPECT_EQ(fit.fits, fit.bytes <= 33 || fit.bytes == 35) << length;
  }
}

// The least error of any colouring of a short name that the writer keeps
// whole, found by trying them all (each glyph's colour from the scheme's
// list, a space in the colour before it), nearest first.
struct Best {
  bool any = false;
  double error = 0;
};

Best BestByTryingAll(const ColorEffect& effect, std::span<const unsigned char> glyphs,
                     const ColorScheme& scheme,
                     const std::function<int(std::span<const int>)>& size, int limit, int closing) {
  const std::vector<int> usable = UsableColors(scheme);
  const std::vector<std::optional<Rgb>> targets = TargetColors(effect, glyphs);
  std::size_t count = 1;
  for (const auto& target : targets) count *= target ? usable.size() : 1;
  struct Colouring {
    double error;
    std::size_t number;
  };
  std::vector<Colouring> all;
  const auto colours = [&](std::size_t number) {
    std::vector<int> colors(glyphs.size(), usable[0]);
    bool seen = false;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      if (targets[i]) {
        colors[i] = usable[number % usable.size()];
        number /= usable.size();
        if (!seen) std::fill_n(colors.begin(), i, colors[i]);
        seen = true;
      } else if (i > 0) {
        colors[i] = colors[i - 1];
      }
    }
    return colors;
  };
  // Each glyph's distance to each colour, then each colouring's sum.
  std::vector<double> distance;
  for (const auto& target : targets) {
    for (const int color : usable) {
      distance.push_back(target ? PerceptualDistance(*target, scheme.RgbOf(color)) : 0);
    }
  }
  all.reserve(count);
  for (std::size_t number = 0; number < count; ++number) {
    double error = 0;
    std::size_t rest = number;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      if (!targets[i]) continue;
      error += distance[i * usable.size() + rest % usable.size()];
      rest /= usable.size();
    }
    all.push_back({error, number});
  }
  std::sort(all.begin(), all.end(),
            [](const Colouring& x, const Colouring& y) { return x.error < y.error; });
  for (const Colouring& colouring : all) {
    if (KeptWhole(size(colours(colouring.number)), limit, closing)) {
      return {true, colouring.error};
    }
  }
  return {};
}

// The fit is the best of all colourings on short names: with compact codes
// or a code per glyph, carets that need a code after them, the colour in
// force before the glyphs, a coloured glyph after them and a closing code.
TEST(FitEffectTest, MissesTheEffectByNoMoreThanAnyColouringThatFits) {
  std::mt19937 random(29);
  const struct Around {
    std::string_view before;
    std::string_view after;
    int color_before;
    bool caret_before;
    int color_after;
  } arounds[] = {
      {"", "", kNoColor, false, kNoColor},
      {"^3a", "^5z", 3, false, 5},
      {"^1^", "z", 1, true, kNoColor},
      {"^2b ", "^2y", 2, false, 2},
  };
  for (const ColorSchemeId id :
       {ColorSchemeId::kQuake3, ColorSchemeId::kOpenArena, ColorSchemeId::kEnemyTerritory}) {
    const ColorScheme& scheme = SchemeOf(id);
    const std::size_t longest = id == ColorSchemeId::kQuake3      ? 5
                                : id == ColorSchemeId::kOpenArena ? 4
                                                                  : 3;
    for (int round = 0; round < 50; ++round) {
      std::string name = RandomName(random);
      name.resize(std::min(name.size(), longest + 1));
      if (std::count_if(name.begin(), name.end(), [](char c) { return c != ' '; }) >
          static_cast<long>(longest)) {
        name.resize(longest);
      }
      const std::span<const unsigned char> glyphs = Bytes(name);
      const ColorEffect effect = RandomEffect(random);
      const Around& around = arounds[random() % std::size(arounds)];
      const bool compact = random() % 4 != 0;
      const int closing = random() % 3 == 0 ? 2 : 0;
      // After a caret glyph the writer puts the next glyph's code whatever
      // its colour.
      const bool after_caret = !name.empty() && name.back() == '^' && !around.after.empty() &&
                               CodeAfterCaret(scheme, around.after.back());
      const WrittenContext context{.compact = compact,
                                   .before = around.color_before,
                                   .caret_before = around.caret_before,
                                   .after = after_caret ? kNoColor : around.color_after,
                                   .closing = closing};
      const std::function<int(std::span<const int>)> size = [&](std::span<const int> colors) {
        return WrittenSize(scheme, glyphs, colors, compact, around.before, around.after);
      };
      const int fewest = size(std::vector<int>(glyphs.size(), 7));
      const int most = size(NearestColors(effect, glyphs, scheme));
      const int limit = std::uniform_int_distribution<int>(std::min(fewest, most),
                                                           std::max(fewest, most) + 1)(random);
      SCOPED_TRACE(::testing::Message()
                   << "scheme " << static_cast<int>(id) << " name \"" << name << "\" around \""
                   << around.before << "\" \"" << around.after << "\" compact " << compact
                   << " closing " << closing << " limit " << limit);
      const Best best = BestByTryingAll(effect, glyphs, scheme, size, limit, closing);
      const EffectFit fit = FitEffect(effect, glyphs, scheme, context, size, limit);
      EXPECT_EQ(fit.bytes, size(fit.colors));
      EXPECT_EQ(fit.fits, best.any);
      if (best.any) {
        EXPECT_TRUE(KeptWhole(fit.bytes, limit, closing));
        EXPECT_NEAR(fit.error, best.error, 1e-9) << ::testing::PrintToString(fit.colors);
      }
    }
  }
}

// The rules the fit must keep, over random names, effects and limits in every
// scheme, with the byte count the way names are written.
TEST(FitEffectTest, PropertiesOverRandomNamesInEveryScheme) {
  std::mt19937 random(20261216);
  for (std::size_t s = 0; s < kColorSchemeCount; ++s) {
    const ColorScheme& scheme = Scheme(s);
    const std::vector<int> usable = UsableColors(scheme);
    for (int round = 0; round < 300; ++round) {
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
      const EffectFit fit = FitEffect(effect, glyphs, scheme, kCompact, size, limit);

      // One usable colour per glyph, and the bytes as written.
      ASSERT_EQ(fit.colors.size(), glyphs.size());
      for (int color : fit.colors) {
        const bool rgb = scheme.reading.rgb_codes && IsRgbColor(color);
        EXPECT_TRUE(rgb || std::find(usable.begin(), usable.end(), color) != usable.end()) << color;
      }
      EXPECT_EQ(fit.bytes, size(fit.colors));
      EXPECT_EQ(fit.fits, fit.bytes <= limit);
      EXPECT_NEAR(fit.error, EffectError(effect, glyphs, scheme, fit.colors), 1e-9);

      // Within the limit whenever the name fits in one colour; when nothing
      // fits, the effect's first colour and a "no".
      const std::vector<int> one(glyphs.size(),
                                 NearestSchemeColor(scheme, EffectStops(effect).front()));
      const int one_bytes = size(one);
      if (one_bytes <= limit) {
        EXPECT_TRUE(fit.fits);
      }
      if (!fit.fits) {
        EXPECT_EQ(fit.colors, one);
      }
      // Unfitted when that already fits.
      const std::vector<int> nearest = NearestColors(effect, glyphs, scheme);
      if (size(nearest) <= limit) {
        EXPECT_EQ(fit.colors, nearest);
        EXPECT_FALSE(fit.reduced);
      }
      if (!fit.fits) continue;

      // No run of one colour can take another colour that misses its
      // glyphs' wanted colours by less and still fits.
      std::vector<int> others = usable;
      if (scheme.reading.rgb_codes) {
        for (const std::optional<Rgb>& target : TargetColors(effect, glyphs)) {
          if (target) others.push_back(NearestRgbColor(*target));
        }
      }
      for (std::size_t begin = 0; begin < glyphs.size();) {
        std::size_t end = begin + 1;
        while (end < glyphs.size() && fit.colors[end] == fit.colors[begin]) ++end;
        std::vector<int> other = fit.colors;
        for (const int color : others) {
          std::fill(other.begin() + static_cast<long>(begin),
                    other.begin() + static_cast<long>(end), color);
          if (size(other) <= limit) {
            EXPECT_GE(EffectError(effect, glyphs, scheme, other), fit.error - 1e-9)
                << "glyphs " << begin << " to " << end << " in " << color;
          }
        }
        begin = end;
      }
    }
  }
}

}  // namespace
}  // namespace sigil
