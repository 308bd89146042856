// Cost of the commands a user repeats most: a pick (through both outputs) and
// composing the raw source of a full strip.
#include <benchmark/benchmark.h>

#include "core/char_table.h"
#include "core/name_strip.h"

namespace {

const sigil::ModeSettings kQuake3{"^7", sigil::CodeStyle::kColored, "name \"", "^7\" //SGC G2 v6.0",
                                  sigil::GameFolder::kQuake3};

void BM_PickCell(benchmark::State& state) {
  const sigil::CharSheet sheet;
  sigil::NameStrip strip;
  for (int i = 0; i < sigil::kSlotCount - 1; ++i) {
    strip.PickCell(65 + i, sigil::Quake3Table(), sheet, kQuake3);
  }
  int cell = 0;
  for (auto _ : state) {
    strip.SelectSlot(sigil::kSlotCount);  // the longest name: 25 codes to join
    strip.PickCell(cell, sigil::Quake3Table(), sheet, kQuake3);
    benchmark::DoNotOptimize(strip.command_line().data());
    cell = (cell + 1) % sigil::kCellCount;
  }
}
BENCHMARK(BM_PickCell);

void BM_ComposeRawSource(benchmark::State& state) {
  const sigil::CharSheet sheet;
  sigil::NameStrip strip;
  for (int i = 0; i < sigil::kSlotCount; ++i) {
    strip.PickCell(9, sigil::Quake3Table(), sheet, kQuake3);  // the longest code
  }
  for (auto _ : state) benchmark::DoNotOptimize(strip.ComposeRawSource());
}
BENCHMARK(BM_ComposeRawSource);

}  // namespace

BENCHMARK_MAIN();
