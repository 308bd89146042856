// SPDX-License-Identifier: MIT
// Cost of fitting a colour effect: a gradient over a full 25-glyph name in
// Enemy Territory's 32 colours and in Xonotic's 4096, with compact codes
// counted, as the effect dialog's preview runs it on every change.
#include <benchmark/benchmark.h>

#include <span>
#include <string>

#include "core/name/char_table.h"
#include "core/name/color_effects.h"
#include "core/name/compact_codes.h"

namespace {

// The name's size as the program writes it with compact codes: each glyph
// after its colour's code (as the scheme's table writes the glyph), then
// compacted by the scheme's engines' readings.
struct CompactSize {
  const sigil::ColorScheme& scheme;
  std::span<const unsigned char> glyphs;

  int operator()(std::span<const int> colors) const {
    sigil::NameBytes name;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      std::string code = scheme.CodeOf(colors[i]);
      code += scheme.reading.caret_pair ? sigil::DarkPlacesTable()[glyphs[i]]
                                        : std::string(1, static_cast<char>(glyphs[i]));
      name.bytes += code;
      name.slot_of.insert(name.slot_of.end(), code.size(), static_cast<std::int8_t>(i + 1));
    }
    return static_cast<int>(sigil::CompactColorCodes(name, scheme).bytes.size());
  }
};

void FitGradient(benchmark::State& state, sigil::ColorSchemeId id, sigil::EffectKind kind,
                 int limit) {
  const sigil::ColorScheme& scheme = sigil::SchemeOf(id);
  const std::string name = "Sigilcraft Gradient Name!";  // 25 glyphs
  const std::span<const unsigned char> glyphs(reinterpret_cast<const unsigned char*>(name.data()),
                                              name.size());
  sigil::ColorEffect effect{
      .kind = kind,
      .colors = {{{255, 40, 0}, {40, 255, 120}, {60, 60, 255}, {255, 0, 255}}},
      .color_count = 4};
  const CompactSize size{scheme, glyphs};
  const sigil::WrittenContext context{.compact = true};
  for (auto _ : state) {
    sigil::EffectFit fit = sigil::FitEffect(effect, glyphs, scheme, context, size, limit);
    benchmark::DoNotOptimize(fit);
  }
  state.counters["bytes"] = sigil::FitEffect(effect, glyphs, scheme, context, size, limit).bytes;
}

constexpr auto kEt = sigil::ColorSchemeId::kEnemyTerritory;
constexpr auto kDarkPlaces = sigil::ColorSchemeId::kDarkPlaces;

// Enemy Territory keeps 35 bytes: the four-stop gradient gives up colour steps.
void BM_FitGradientToTheLimit(benchmark::State& state) {
  FitGradient(state, kEt, sigil::EffectKind::kGradient, 35);
}
BENCHMARK(BM_FitGradientToTheLimit)->Unit(benchmark::kMicrosecond);

// Nothing fits: the whole search, then one colour.
void BM_FitGradientThatNeverFits(benchmark::State& state) {
  FitGradient(state, kEt, sigil::EffectKind::kGradient, 10);
}
BENCHMARK(BM_FitGradientThatNeverFits)->Unit(benchmark::kMicrosecond);

void BM_FitRainbowToTheLimit(benchmark::State& state) {
  FitGradient(state, kEt, sigil::EffectKind::kRainbow, 35);
}
BENCHMARK(BM_FitRainbowToTheLimit)->Unit(benchmark::kMicrosecond);

// The largest palette, Xonotic's 4096 "^xRGB" colours: the gradient fitted
// to DarkPlaces' 127 bytes, and to 60, which gives up more.
void BM_FitTrueColourGradient(benchmark::State& state) {
  FitGradient(state, kDarkPlaces, sigil::EffectKind::kGradient, 127);
}
BENCHMARK(BM_FitTrueColourGradient)->Unit(benchmark::kMicrosecond);

void BM_FitTrueColourGradientToSixtyBytes(benchmark::State& state) {
  FitGradient(state, kDarkPlaces, sigil::EffectKind::kGradient, 60);
}
BENCHMARK(BM_FitTrueColourGradientToSixtyBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
