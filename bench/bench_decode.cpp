// SPDX-License-Identifier: MIT
// Cost of reading a full 25-glyph name back into glyphs, the work an import
// and each keystroke in the import dialog's live preview do.
#include <benchmark/benchmark.h>

#include "core/formats/name_script.h"
#include "core/name/char_table.h"
#include "core/name/name_decoder.h"
#include "core/name/name_strip.h"
#include "core/text/color_scheme.h"

namespace {

const sigil::ModeSettings kQuake3{"^7", sigil::CodeStyle::kColored, "name \"",
                                  "^7\" //SGC G2 v6.0"};
const sigil::ModeSettings kQuake2{"^7", sigil::CodeStyle::kPlain, "name \"", "\" //SGC G2 v6.0"};

// 25 glyphs of mixed colours, among them the three-space cell.
std::string FullQuake3Name() {
  const sigil::CharSheet sheet;
  sigil::ModeSettings mode = kQuake3;
  sigil::NameStrip strip;
  for (int i = 0; i < sigil::kSlotCount; ++i) {
    mode.color_code = sigil::kQuake3Colors[i % sigil::kQuake3Colors.size()].code;
    strip.PickCell(i == 12 ? 9 : 65 + i, sigil::Quake3Table(), sheet, mode);
  }
  return sigil::ComposeNameLine(strip, mode);
}

void BM_DecodeQuake3CommandLine(benchmark::State& state) {
  const std::string line = FullQuake3Name();
  const sigil::NameFormat format{sigil::DecodeRule::kColorCoded, &sigil::Quake3Table(),
                                 kQuake3.line_prefix, kQuake3.line_suffix};
  for (auto _ : state) {
    sigil::DecodedName decoded = sigil::DecodeName(line, format);
    benchmark::DoNotOptimize(decoded.glyphs.data());
  }
}
BENCHMARK(BM_DecodeQuake3CommandLine);

void BM_DecodeQuake2ConfigLine(benchmark::State& state) {
  const std::string line = "seta name \"ABCDEFGHIJKLMNOPQRSTUVWXY\" // mine";
  const sigil::NameFormat format{sigil::DecodeRule::kSingleByte, &sigil::QuakeEngineTable(),
                                 kQuake2.line_prefix, kQuake2.line_suffix};
  for (auto _ : state) {
    sigil::DecodedName decoded = sigil::DecodeName(line, format);
    benchmark::DoNotOptimize(decoded.glyphs.data());
  }
}
BENCHMARK(BM_DecodeQuake2ConfigLine);

}  // namespace

BENCHMARK_MAIN();
