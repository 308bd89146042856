// SPDX-License-Identifier: MIT
// Cost of the commands a user repeats most: a pick and a typed character
// (each through both outputs), alone and as the window's controller runs
// them (with the undo step each records), a colour recolouring a selection
// of the whole name, the colour effect's preview after each change in its
// dialog, and composing the raw source of a full strip.
#include <benchmark/benchmark.h>

#include "app/color_effect.h"
#include "app/main_controller.h"
#include "core/games/typing_map.h"
#include "core/name/char_table.h"
#include "core/name/name_strip.h"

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

// The same as BM_PickCell, from a typed character: the keystroke finds its
// cell in the mode's map, then picks it.
void BM_TypeCharacter(benchmark::State& state) {
  const sigil::CharSheet sheet;
  const sigil::TypingMap typing(sigil::TableEntryOf(sigil::CodeTableKind::kQuake3));
  sigil::NameStrip strip;
  for (int i = 0; i < sigil::kSlotCount - 1; ++i) {
    strip.PickCell(65 + i, sigil::Quake3Table(), sheet, kQuake3);
  }
  char32_t character = U' ';
  for (auto _ : state) {
    strip.SelectSlot(sigil::kSlotCount);
    if (const auto cell = typing.CellFor(character)) {
      strip.PickCell(*cell, sigil::Quake3Table(), sheet, kQuake3);
    }
    benchmark::DoNotOptimize(strip.command_line().data());
    character = character == U'~' ? U' ' : character + 1;
  }
}
BENCHMARK(BM_TypeCharacter);

class Quiet : public sigil::platform::Messages,
              public sigil::platform::SheetLoader,
              public sigil::platform::FileDialogs,
              public sigil::platform::Beeper {
 public:
  void Show(const std::string&, const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  sigil::FailureOr<sigil::CharSheet> Load(const std::string&) override {
    return sigil::CharSheet();
  }
  std::optional<std::string> OpenFile(const sigil::platform::OpenFileRequest&) override {
    return std::nullopt;
  }
  std::optional<sigil::platform::SavedFile> SaveFile(
      const sigil::platform::SaveFileRequest&) override {
    return std::nullopt;
  }
  void Beep() override {}
};

// A window that draws nothing: the figures are the controller's alone.
class DrawsNothing : public sigil::app::MainView {
 public:
  void OnSheetShown() override {}
  void OnSlotChanged(int) override {}
  void OnCursorChanged() override {}
  void OnOutputsChanged() override {}
  void OnModeStateChanged() override {}
};

// Click and keystroke as the window runs them: the controller records the
// name before each for undo and tells the view (here one that draws nothing).
// A started controller with no window and no services, and a name of
// `glyphs` letters.
struct QuietController {
  explicit QuietController(int glyphs) {
    controller.StartUp();
    for (int i = 0; i < glyphs; ++i) controller.PickCell(65 + i);
  }
  Quiet quiet;
  DrawsNothing view;
  sigil::app::MainController controller{{quiet, quiet, quiet, "/data", quiet}, view};
};

template <typename Input>
void ControllerInput(benchmark::State& state, Input input) {
  QuietController quiet(sigil::kSlotCount - 1);
  sigil::app::MainController& controller = quiet.controller;
  int step = 0;
  for (auto _ : state) {
    controller.SelectSlot(sigil::kSlotCount);
    input(controller, step);
    benchmark::DoNotOptimize(controller.strip().command_line().data());
    step = (step + 1) % 95;
  }
}

void BM_ControllerPick(benchmark::State& state) {
  ControllerInput(state, [](sigil::app::MainController& c, int step) { c.PickCell(32 + step); });
}
BENCHMARK(BM_ControllerPick);

void BM_ControllerType(benchmark::State& state) {
  ControllerInput(state, [](sigil::app::MainController& c, int step) {
    c.TypeCharacter(static_cast<char32_t>(U' ' + step));
  });
}
BENCHMARK(BM_ControllerType);

// A colour clicked with every slot selected: 25 glyphs drawn again from the
// colour's sheet, the name written with compact codes, one undo step.
void BM_ControllerRecolorSelection(benchmark::State& state) {
  QuietController quiet(sigil::kSlotCount);
  sigil::app::MainController& controller = quiet.controller;
  controller.SetColorCodes(sigil::ColorCodes::kCompact);
  controller.SelectAll();
  int row = 0;
  for (auto _ : state) {
    controller.SelectColor(row);
    benchmark::DoNotOptimize(controller.strip().command_line().data());
    row = (row + 1) % 8;
  }
}
BENCHMARK(BM_ControllerRecolorSelection);

// The colour effect dialog's preview after a change: a rainbow over a full
// name fitted to Quake III's limit (every width tried as the name is written,
// with compact codes when only they fit) and the in-game verdict.
void BM_ColorEffectPreview(benchmark::State& state) {
  QuietController quiet(sigil::kSlotCount);
  const sigil::app::MainController& controller = quiet.controller;
  const sigil::app::EffectRange range = sigil::app::EffectRangeOf(controller, std::nullopt);
  for (auto _ : state) {
    sigil::app::EffectPreview preview =
        sigil::app::PreviewEffect(controller, range, {}, sigil::ColorCodes::kEveryGlyph);
    benchmark::DoNotOptimize(preview);
  }
}
BENCHMARK(BM_ColorEffectPreview)->Unit(benchmark::kMicrosecond);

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
