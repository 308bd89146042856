// SPDX-License-Identifier: MIT
// What the in-game row costs on every change to the name: a game's rules
// applied to a full 25-slot name, to one whose quotes and semicolons split
// the name command, and the compact colour codes of one.
#include <benchmark/benchmark.h>

#include "core/games/game_rules.h"
#include "core/name/char_table.h"
#include "core/name/compact_codes.h"

namespace {

sigil::NameBytes FullName(const sigil::CharTable& table, const sigil::ModeSettings& mode) {
  const sigil::CharSheet sheet;
  sigil::NameStrip strip;
  for (int i = 0; i < sigil::kSlotCount; ++i) {
    (void)strip.PickCell(65 + i, table, sheet, mode);
  }
  return sigil::NameBytesOf(strip);
}

const sigil::ModeSettings kQuake3{"^7", sigil::CodeStyle::kColored, "name \"", "^7\"",
                                  sigil::GameFolder::kQuake3};
const sigil::ModeSettings kQuake{"", sigil::CodeStyle::kPlain, "name \"", "\"",
                                 sigil::GameFolder::kQuake};

void BM_GameRules(benchmark::State& state) {
  const auto rules = static_cast<sigil::GameRules>(state.range(0));
  const bool colored =
      rules == sigil::GameRules::kQuake3 || rules == sigil::GameRules::kOpenArena ||
      rules == sigil::GameRules::kEnemyTerritory || rules == sigil::GameRules::kQuakeLive;
  const sigil::NameBytes name = colored ? FullName(sigil::Quake3Table(), kQuake3)
                                        : FullName(sigil::QuakeEngineTable(), kQuake);
  const std::string& suffix = colored ? kQuake3.line_suffix : kQuake.line_suffix;
  for (auto _ : state) {
    const sigil::GameView view = sigil::ApplyGameRules(rules, name, suffix);
    benchmark::DoNotOptimize(view.glyph_count);
  }
}
BENCHMARK(BM_GameRules)
    ->Arg(static_cast<int>(sigil::GameRules::kQuake3))
    ->Arg(static_cast<int>(sigil::GameRules::kQuakeWorld))
    ->Arg(static_cast<int>(sigil::GameRules::kQuake2))
    ->Arg(static_cast<int>(sigil::GameRules::kNetQuake))
    ->Arg(static_cast<int>(sigil::GameRules::kOpenArena))
    ->Arg(static_cast<int>(sigil::GameRules::kEnemyTerritory))
    ->Arg(static_cast<int>(sigil::GameRules::kQuakeLive));

// The longest name each of today's games keeps whole: eleven "^7A" slots,
// 33 bytes, under ET: Legacy's kick at 36 and minqlx's 36.
void BM_TodaysRulesKeptName(benchmark::State& state) {
  const auto rules = static_cast<sigil::GameRules>(state.range(0));
  sigil::NameBytes name = FullName(sigil::Quake3Table(), kQuake3);
  name.bytes.resize(33);
  name.slot_of.resize(33);
  for (auto _ : state) {
    const sigil::GameView view = sigil::ApplyGameRules(rules, name, "\"");
    benchmark::DoNotOptimize(view.glyph_count);
  }
}
BENCHMARK(BM_TodaysRulesKeptName)
    ->Arg(static_cast<int>(sigil::GameRules::kOpenArena))
    ->Arg(static_cast<int>(sigil::GameRules::kEnemyTerritory))
    ->Arg(static_cast<int>(sigil::GameRules::kQuakeLive));

// Every slot a stray quote, a semicolon or a dollar sign and a letter: as
// many commands and words on the line as a name can make.
void BM_GameRulesSplitLine(benchmark::State& state) {
  const auto rules = static_cast<sigil::GameRules>(state.range(0));
  const sigil::ModeSettings& mode = rules == sigil::GameRules::kQuake3 ? kQuake3 : kQuake;
  const sigil::CharSheet sheet;
  sigil::NameStrip strip;
  const sigil::ModeSettings plain{"", sigil::CodeStyle::kPlain, "", ""};
  constexpr const char* kCodes[] = {"\"A", ";$B", "\"^1C", "{;"};
  for (int i = 0; i < sigil::kSlotCount; ++i)
    (void)strip.AddChar(sigil::Glyph{}, kCodes[i % 4], plain);
  const sigil::NameBytes name = sigil::NameBytesOf(strip);
  for (auto _ : state) {
    const sigil::GameView view = sigil::ApplyGameRules(rules, name, mode.line_suffix);
    benchmark::DoNotOptimize(view.glyph_count);
  }
}
BENCHMARK(BM_GameRulesSplitLine)
    ->Arg(static_cast<int>(sigil::GameRules::kQuake3))
    ->Arg(static_cast<int>(sigil::GameRules::kQuake2))
    ->Arg(static_cast<int>(sigil::GameRules::kNetQuake));

void BM_CompactColorCodes(benchmark::State& state) {
  const sigil::NameBytes name = FullName(sigil::Quake3Table(), kQuake3);
  for (auto _ : state)
    benchmark::DoNotOptimize(sigil::CompactColorCodes(name, sigil::Quake3Scheme()).bytes.data());
}
BENCHMARK(BM_CompactColorCodes);

}  // namespace

BENCHMARK_MAIN();
