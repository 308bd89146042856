// SPDX-License-Identifier: MIT
// Cost of fitting a colour effect: a gradient over a full 25-glyph name in
// the largest palette (Enemy Territory's 32 colours), with compact codes
// counted, as the effect dialog's preview runs it on every change.
#include <benchmark/benchmark.h>

#include <span>
#include <string>

#include "core/color_effects.h"

namespace {

// Compact codes' byte count: a code where the colour changes (none before a
// space) and one glyph byte each.
struct CompactSize {
  const sigil::ColorScheme& scheme;
  std::span<const unsigned char> glyphs;

  int operator()(std::span<const int> colors) const {
    int bytes = 0;
    int current = -1;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      if (glyphs[i] != ' ' && colors[i] != current) {
        current = colors[i];
        bytes += static_cast<int>(scheme.CodeOf(current).size());
      }
      ++bytes;
    }
    return bytes;
  }
};

void FitGradient(benchmark::State& state, sigil::EffectKind kind, int limit) {
  const sigil::ColorScheme& et = sigil::SchemeOf(sigil::ColorSchemeId::kEnemyTerritory);
  const std::string name = "Sigilcraft Gradient Name!";  // 25 glyphs
  const std::span<const unsigned char> glyphs(reinterpret_cast<const unsigned char*>(name.data()),
                                              name.size());
  sigil::ColorEffect effect{
      .kind = kind,
      .colors = {{{255, 40, 0}, {40, 255, 120}, {60, 60, 255}, {255, 0, 255}}},
      .color_count = 4};
  const CompactSize size{et, glyphs};
  for (auto _ : state) {
    sigil::EffectFit fit = sigil::FitEffect(effect, glyphs, et, size, limit);
    benchmark::DoNotOptimize(fit);
  }
}

// Enemy Territory keeps 35 bytes: the four-stop gradient needs wider steps.
void BM_FitGradientToTheLimit(benchmark::State& state) {
  FitGradient(state, sigil::EffectKind::kGradient, 35);
}
BENCHMARK(BM_FitGradientToTheLimit)->Unit(benchmark::kMicrosecond);

// The worst case: every step width tried, down to one colour.
void BM_FitGradientThatNeverFits(benchmark::State& state) {
  FitGradient(state, sigil::EffectKind::kGradient, 10);
}
BENCHMARK(BM_FitGradientThatNeverFits)->Unit(benchmark::kMicrosecond);

void BM_FitRainbowToTheLimit(benchmark::State& state) {
  FitGradient(state, sigil::EffectKind::kRainbow, 35);
}
BENCHMARK(BM_FitRainbowToTheLimit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
