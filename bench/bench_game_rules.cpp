// SPDX-License-Identifier: MIT
// What the in-game row costs on every change to the name: a game's rules
// applied to a full 25-slot name, to one whose quotes and semicolons split
// the name command, and the compact colour codes of one.
#include <benchmark/benchmark.h>

#include "core/games/game_rules.h"
#include "core/games/mode_catalogue.h"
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

// The games by the benchmarks' argument, each with the scheme of its mode.
enum Game { kQuake3Game, kQuakeWorld, kQuake2, kNetQuake, kOpenArena, kEnemyTerritory, kQuakeLive };
const sigil::GameRules* const kRules[] = {
    &sigil::kQuake3Rules,    &sigil::kQuakeWorldRules, &sigil::kQuake2Rules,
    &sigil::kNetQuakeRules,  &sigil::kOpenArenaRules,  &sigil::kEnemyTerritoryRules,
    &sigil::kQuakeLiveRules,
};

struct Rules {
  const sigil::GameRules* rules;
  const sigil::ColorScheme* scheme;
};

Rules RulesOf(const benchmark::State& state) {
  const sigil::GameRules* rules = kRules[state.range(0)];
  for (const sigil::ModeEntry& mode : sigil::ModeCatalogue()) {
    if (mode.rules == rules) return {rules, &sigil::SchemeOf(mode.scheme)};
  }
  return {rules, &sigil::Quake3Scheme()};
}

void BM_GameRules(benchmark::State& state) {
  const auto which = static_cast<Game>(state.range(0));
  const bool colored = which == kQuake3Game || which == kOpenArena || which == kEnemyTerritory ||
                       which == kQuakeLive;
  const sigil::NameBytes name = colored ? FullName(sigil::Quake3Table(), kQuake3)
                                        : FullName(sigil::QuakeEngineTable(), kQuake);
  const std::string& suffix = colored ? kQuake3.line_suffix : kQuake.line_suffix;
  const Rules game = RulesOf(state);
  for (auto _ : state) {
    const sigil::GameView view = sigil::ApplyGameRules(game.rules, name, suffix, *game.scheme);
    benchmark::DoNotOptimize(view.glyph_count);
  }
}
BENCHMARK(BM_GameRules)
    ->Arg(kQuake3Game)
    ->Arg(kQuakeWorld)
    ->Arg(kQuake2)
    ->Arg(kNetQuake)
    ->Arg(kOpenArena)
    ->Arg(kEnemyTerritory)
    ->Arg(kQuakeLive);

// The longest name each of today's games keeps whole: eleven "^7A" slots,
// 33 bytes, under ET: Legacy's kick at 36 and minqlx's 36.
void BM_TodaysRulesKeptName(benchmark::State& state) {
  sigil::NameBytes name = FullName(sigil::Quake3Table(), kQuake3);
  name.bytes.resize(33);
  name.slot_of.resize(33);
  const Rules game = RulesOf(state);
  for (auto _ : state) {
    const sigil::GameView view = sigil::ApplyGameRules(game.rules, name, "\"", *game.scheme);
    benchmark::DoNotOptimize(view.glyph_count);
  }
}
BENCHMARK(BM_TodaysRulesKeptName)->Arg(kOpenArena)->Arg(kEnemyTerritory)->Arg(kQuakeLive);

// Every slot a stray quote, a semicolon or a dollar sign and a letter: as
// many commands and words on the line as a name can make.
void BM_GameRulesSplitLine(benchmark::State& state) {
  const sigil::ModeSettings& mode = state.range(0) == kQuake3Game ? kQuake3 : kQuake;
  const sigil::CharSheet sheet;
  sigil::NameStrip strip;
  const sigil::ModeSettings plain{"", sigil::CodeStyle::kPlain, "", ""};
  constexpr const char* kCodes[] = {"\"A", ";$B", "\"^1C", "{;"};
  for (int i = 0; i < sigil::kSlotCount; ++i)
    (void)strip.AddChar(sigil::Glyph{}, kCodes[i % 4], plain);
  const sigil::NameBytes name = sigil::NameBytesOf(strip);
  const Rules game = RulesOf(state);
  for (auto _ : state) {
    const sigil::GameView view =
        sigil::ApplyGameRules(game.rules, name, mode.line_suffix, *game.scheme);
    benchmark::DoNotOptimize(view.glyph_count);
  }
}
BENCHMARK(BM_GameRulesSplitLine)->Arg(kQuake3Game)->Arg(kQuake2)->Arg(kNetQuake);

void BM_CompactColorCodes(benchmark::State& state) {
  const sigil::NameBytes name = FullName(sigil::Quake3Table(), kQuake3);
  for (auto _ : state)
    benchmark::DoNotOptimize(sigil::CompactColorCodes(name, sigil::Quake3Scheme()).bytes.data());
}
BENCHMARK(BM_CompactColorCodes);

}  // namespace

BENCHMARK_MAIN();
