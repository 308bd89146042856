// SPDX-License-Identifier: MIT
// Cost of a colour switch to a colour without a sheet file of its own: the
// white sheet tinted once (the cache then keeps it), and the cached switch.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "app/color_sheets.h"
#include "core/text/color_scheme.h"

namespace {

// A sheet with every grey level, as a font's anti-aliased edges have.
sigil::CharSheet GreySheet() {
  std::vector<std::uint32_t> pixels(sigil::kSheetSize * sigil::kSheetSize);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const auto grey = static_cast<std::uint32_t>(i & 0xFF);
    pixels[i] = 0xFF000000u | grey << 16 | grey << 8 | grey;
  }
  return sigil::CharSheet(std::move(pixels));
}

class GreyLoader : public sigil::platform::SheetLoader {
 public:
  sigil::FailureOr<sigil::CharSheet> Load(const std::string&) override { return GreySheet(); }
};

// One tint of the whole sheet: what the first switch to a colour costs.
void BM_TintOneSheet(benchmark::State& state) {
  const sigil::CharSheet white = GreySheet();
  for (auto _ : state) {
    sigil::CharSheet tinted = sigil::app::TintSheet(white, sigil::Rgb{255, 109, 0});
    benchmark::DoNotOptimize(tinted);
  }
}
BENCHMARK(BM_TintOneSheet)->Unit(benchmark::kMicrosecond);

// Every later switch to ET's colours: the cache's lookup.
void BM_CachedColourSwitch(benchmark::State& state) {
  GreyLoader loader;
  sigil::app::ColorSheets sheets(loader, "/data");
  const sigil::ColorScheme& et = sigil::SchemeOf(sigil::ColorSchemeId::kEnemyTerritory);
  for (int color = 0; color < 32; ++color) benchmark::DoNotOptimize(&sheets.Of(et, color));
  int color = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&sheets.Of(et, color));
    color = (color + 1) & 31;
  }
}
BENCHMARK(BM_CachedColourSwitch);

}  // namespace

BENCHMARK_MAIN();
