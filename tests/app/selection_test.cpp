// SPDX-License-Identifier: MIT
// The selection of slots: how the keys and clicks make it, what ends it, and
// a colour chosen with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/main_controller.h"
#include "app/main_fakes.h"
#include "app/recording_view.h"

namespace sigil::app {
namespace {

using Selection = std::optional<std::pair<int, int>>;

class SelectionTest : public ::testing::Test {
 protected:
  SelectionTest() {
    view.Watch(controller);
    controller.StartUp();
  }

  // Places `glyphs` glyphs, A, B, C, ...: the cursor ends after the last.
  void Name(int glyphs) {
    controller.NewName();
    for (int i = 0; i < glyphs; ++i) controller.PickCell('A' + i % 26);
  }

  // Runs a sequence of keys and clicks: "S<", "S>", "SH", "SE" are Shift and
  // Left, Right, Home, End; "<", ">", "H", "E" the keys alone; "^A" Select
  // All; "c3" a click on slot 3 and "C3" a Shift+click on it.
  void Run(const std::string& sequence) {
    static constexpr std::pair<std::string_view, CursorMove> kMoves[] = {{"<", CursorMove::kLeft},
                                                                         {">", CursorMove::kRight},
                                                                         {"H", CursorMove::kHome},
                                                                         {"E", CursorMove::kEnd}};
    std::istringstream steps(sequence);
    for (std::string step; steps >> step;) {
      if (step == "^A") {
        controller.SelectAll();
      } else if (step[0] == 'c') {
        controller.SelectSlot(std::stoi(step.substr(1)));
      } else if (step[0] == 'C') {
        controller.ExtendSelectionTo(std::stoi(step.substr(1)));
      } else {
        const bool shift = step.size() == 2 && step[0] == 'S';
        const std::string_view key = std::string_view(step).substr(shift ? 1 : 0);
        const auto* move = std::find_if(std::begin(kMoves), std::end(kMoves),
                                        [&](const auto& m) { return m.first == key; });
        ASSERT_NE(move, std::end(kMoves)) << "no step " << step;
        if (shift) {
          controller.ExtendSelection(move->second);
        } else {
          controller.MoveCursor(move->second);
        }
      }
    }
  }

  testing::FakeMessages messages;
  testing::FakeSheetLoader sheets;
  testing::FakeFileDialogs dialogs;
  testing::CountingBeeper beeper;
  testing::RecordingView view;
  MainController controller{{messages, sheets, dialogs, "/data", beeper}, view};
};

TEST_F(SelectionTest, KeysAndClicksMakeTheSelection) {
  struct Case {
    int glyphs;  // the name before the steps, the cursor after its last glyph
    const char* steps;
    Selection selection;
    int cursor;
  };
  const Case cases[] = {
      {5, "", std::nullopt, 6},
      {5, "S<", std::pair(5, 5), 5},
      {5, "S< S<", std::pair(4, 5), 4},
      {5, "S< S< S>", std::pair(5, 5), 5},
      {5, "S< S>", std::nullopt, 6},  // back where it began: nothing selected
      {5, "SH", std::pair(1, 5), 1},
      {5, "H SE", std::pair(1, 5), 6},
      {5, "H S> S>", std::pair(1, 2), 3},
      {5, "H S<", std::nullopt, 1},
      {5, "H S< S>", std::pair(1, 1), 2},
      {5, "SH SE", std::nullopt, 6},
      {5, "c3 SE S<", std::pair(3, 4), 5},
      {5, "c3 C5", std::pair(3, 5), 6},
      {5, "c3 C1", std::pair(1, 2), 1},
      {5, "c3 C3", std::pair(3, 3), 4},
      {5, "c3 C5 C1", std::pair(1, 2), 1},  // the selection keeps where it began
      {5, "c3 C5 S>", std::pair(3, 6), 7},
      {5, "^A", std::pair(1, 5), 6},
      {5, "c2 ^A S<", std::pair(1, 4), 5},
      {5, "S< S< ^A", std::pair(1, 5), 6},
      // A plain cursor move ends the selection.
      {5, "S< <", std::nullopt, 4},
      {5, "SH >", std::nullopt, 2},
      {5, "SH E", std::nullopt, 6},
      {5, "c2 C4 H", std::nullopt, 1},
      {5, "S< c2", std::nullopt, 2},
      // The last slot can be selected: the cursor goes past it.
      {25, "S<", std::pair(25, 25), 25},
      {25, "H SE", std::pair(1, 25), kFullCursor},
      {25, "c24 S> S> S>", std::pair(24, 25), kFullCursor},
      {25, "c20 C25", std::pair(20, 25), kFullCursor},
      {25, "^A", std::pair(1, 25), kFullCursor},
      {0, "^A", std::nullopt, 1},  // no glyph to select
      {0, "S>", std::pair(1, 1), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.glyphs) + " glyphs, then " + c.steps);
    Name(c.glyphs);
    Run(c.steps);
    EXPECT_EQ(controller.selection(), c.selection);
    EXPECT_EQ(controller.strip().cursor_slot(), c.cursor);
    EXPECT_TRUE(view.ShowsTheState());
  }
}

TEST_F(SelectionTest, EveryChangeToTheNameEndsIt) {
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a pick", [&] { controller.PickCell('Z'); }},
      {"a typed character", [&] { controller.TypeCharacter(U'z'); }},
      {"Delete", [&] { controller.DeleteSlot(); }},
      {"Backspace", [&] { controller.Backspace(); }},
      {"New Name", [&] { controller.NewName(); }},
      {"an import",
       [&] {
         controller.ImportName({{'Q', 1}});
       }},
      {"Undo", [&] { controller.Undo(); }},
      {"Redo", [&] { controller.Redo(); }},
      {"a mode change", [&] { controller.ChooseMode(GameMode::kOpenArena); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    controller.ChooseMode(GameMode::kQuake3);
    Name(6);
    controller.Undo();  // something to redo
    Run("c2 C4");
    // Only the recolouring of the selection keeps it.
    const Selection kept = std::pair(2, 4);
    controller.SelectColor(1);
    ASSERT_EQ(controller.selection(), kept);
    controller.SetColorCodes(ColorCodes::kCompact);
    controller.SetColorCodes(ColorCodes::kEveryGlyph);
    ASSERT_EQ(controller.selection(), kept);
    change();
    EXPECT_EQ(controller.selection(), std::nullopt);
    EXPECT_TRUE(view.ShowsTheState());
  }
}

TEST_F(SelectionTest, AColourRecoloursTheSelectionInOneStepAndColoursWhatFollows) {
  Name(5);
  controller.SelectSlot(4);
  controller.DeleteSlot();  // A B C _ E
  Run("c2 C5");
  controller.SelectColor(1);  // red
  EXPECT_EQ(controller.strip().raw_source(), "^7A^1B^1C ^1E");
  EXPECT_EQ(controller.color_row(), 1);
  EXPECT_EQ(controller.selection(), std::pair(2, 5)) << "kept, to try another colour";
  controller.SelectColor(4);  // green, by its Alt key as by a click
  EXPECT_EQ(controller.strip().raw_source(), "^7A^2B^2C ^2E");
  EXPECT_TRUE(view.ShowsTheState());

  // The next glyph placed takes the colour.
  controller.MoveCursor(CursorMove::kEnd);
  controller.PickCell('F');
  EXPECT_EQ(controller.strip().slot(6).code, "^2F");

  controller.Undo();  // the pick
  controller.Undo();  // green, in one step
  EXPECT_EQ(controller.strip().raw_source(), "^7A^1B^1C ^1E");
  controller.Undo();  // red
  EXPECT_EQ(controller.strip().raw_source(), "^7A^7B^7C ^7E");

  // Without a selection a colour changes no glyph.
  controller.SelectColor(5);  // yellow
  EXPECT_EQ(controller.strip().raw_source(), "^7A^7B^7C ^7E");
  EXPECT_EQ(controller.mode().color_code, "^3");
}

TEST_F(SelectionTest, AModeWithoutColoursSelectsButRecoloursNothing) {
  controller.ChooseMode(GameMode::kQuake2);
  Name(3);
  Run("^A");
  EXPECT_EQ(controller.selection(), std::pair(1, 3));
  const NameStrip before = controller.strip();
  controller.SelectColor(1);
  EXPECT_EQ(controller.strip(), before);
}

}  // namespace
}  // namespace sigil::app
