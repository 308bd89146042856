// SPDX-License-Identifier: MIT
// Cost of the true-colour work per pick and per keystroke: the nearest ^xRGB
// to a chosen colour, composing a 25-glyph name with a colour per glyph, and
// the engine's and Xonotic's rules on that name (and on one long enough to be
// cut at 64 shown characters).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/text/darkplaces_text.h"

namespace {

using sigil::darkplaces::DrawnGlyph;
using sigil::darkplaces::TextColor;

// A gradient over conchars glyphs: every glyph its own ^xRGB, the costliest
// name to compose and the longest in bytes (8 bytes a glyph).
std::vector<DrawnGlyph> Gradient(int count) {
  std::vector<DrawnGlyph> glyphs;
  for (int k = 0; k < count; ++k) {
    glyphs.push_back({sigil::darkplaces::ConcharsCodePoint(0x80 + k % 128),
                      TextColor::Rgb12(0xF00 + (k % 16) * 0x10 + (15 - k % 16))});
  }
  return glyphs;
}

void BM_NearestRgbCode(benchmark::State& state) {
  std::uint8_t v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sigil::darkplaces::NearestRgbCode({v, std::uint8_t(v * 7), 200}));
    ++v;
  }
}
BENCHMARK(BM_NearestRgbCode);

void BM_ComposeTrueColourName25(benchmark::State& state) {
  const std::vector<DrawnGlyph> glyphs = Gradient(25);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        sigil::darkplaces::ComposeText(glyphs, sigil::darkplaces::CodeEmission::kCompact));
  }
}
BENCHMARK(BM_ComposeTrueColourName25);

void BM_ParseTrueColourName25(benchmark::State& state) {
  const std::string text =
      sigil::darkplaces::ComposeText(Gradient(25), sigil::darkplaces::CodeEmission::kCompact);
  for (auto _ : state) benchmark::DoNotOptimize(sigil::darkplaces::ParseDrawnGlyphs(text));
}
BENCHMARK(BM_ParseTrueColourName25);

// 200 bytes: cut to 127 by the engine, no visible cut.
void BM_XonoticRulesTrueColourName25(benchmark::State& state) {
  const std::string text =
      sigil::darkplaces::ComposeText(Gradient(25), sigil::darkplaces::CodeEmission::kCompact);
  for (auto _ : state) benchmark::DoNotOptimize(sigil::darkplaces::ApplyXonoticNameRules(text));
}
BENCHMARK(BM_XonoticRulesTrueColourName25);

// 25 glyphs in palette colours, which fit the 127 bytes.
void BM_XonoticRulesPaletteName25(benchmark::State& state) {
  std::vector<DrawnGlyph> glyphs = Gradient(25);
  for (std::size_t k = 0; k < glyphs.size(); ++k) {
    glyphs[k].color = TextColor::Palette(static_cast<int>(k % 10));
  }
  const std::string text =
      sigil::darkplaces::ComposeText(glyphs, sigil::darkplaces::CodeEmission::kCompact);
  for (auto _ : state) benchmark::DoNotOptimize(sigil::darkplaces::ApplyXonoticNameRules(text));
}
BENCHMARK(BM_XonoticRulesPaletteName25);

// 100 shown ASCII characters under one code: the engine keeps them all, and
// Xonotic's binary search cuts them to 64.
void BM_XonoticRulesVisibleCut(benchmark::State& state) {
  const std::string text = "^xF80" + std::string(100, 'x');
  for (auto _ : state) benchmark::DoNotOptimize(sigil::darkplaces::ApplyXonoticNameRules(text));
}
BENCHMARK(BM_XonoticRulesVisibleCut);

}  // namespace

BENCHMARK_MAIN();
