// SPDX-License-Identifier: MIT
#include "app/main_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "app/main_fakes.h"
#include "app/recording_view.h"

namespace sigil::app {
namespace {

using testing::FakeFileDialogs;
using testing::FakeMessages;
using testing::FakeSheetLoader;
using testing::ShownMessage;

// The controller gets this folder as its data root, and ColourOf below puts the same root before a
// relative path, so expected and requested paths agree.
constexpr const char* kData = "/data";

// The fake loader derives a sheet's colour from its whole path, so the relative part must be
// spelled exactly as the controller asks for it, folder included.
std::uint32_t ColourOf(const std::string& relative) {
  return FakeSheetLoader::ColourOf(std::string(kData) + "/" + relative);
}

// Runs a real controller on fake services, already started in Quake III mode. Tests issue commands
// as the window would, then read the result from the controller's getters, from what the fakes
// recorded, or from the view, which can tell whether it shows the current state.
class MainControllerTest : public ::testing::Test {
 protected:
  // The view is attached first, so that it already knows the controller when StartUp installs the
  // first mode.
  MainControllerTest() {
    view.Watch(controller);
    controller.StartUp();
  }

  // The command line after a new name and one pick of cell 65.
  std::string CommandLineAfterPicking65() {
    // The pick goes to the cursor's slot and nothing here empties the name. The caller has to
    // provide an empty one, as a mode change does, or earlier glyphs would show up in the result.
    controller.PickCell(65);
    return controller.strip().command_line();
  }

  FakeMessages messages;
  FakeSheetLoader sheets;
  FakeFileDialogs dialogs;
  testing::CountingBeeper beeper;
  testing::RecordingView view;
  // Declared last because it is built from the fakes and the view above, and members are
  // initialised in declaration order.
  MainController controller{{messages, sheets, dialogs, kData, beeper}, view};
};

TEST_F(MainControllerTest, StartsInQuake3ModeWithAnEmptyName) {
  EXPECT_EQ(controller.mode(), (ModeSettings{"^7", CodeStyle::kColored, "name \"",
                                             "^7\" //SGC G2 v6.0", GameFolder::kQuake3}));
  EXPECT_EQ(controller.table(), Quake3Table());
  EXPECT_EQ(controller.strip().cursor_slot(), 1);
  EXPECT_EQ(controller.strip().raw_source(), "");
  // The fixed start text has a space after the slashes, while the mode's own suffix, checked
  // above, has none. The spacing therefore tells a fixed line from one composed out of the slots.
  EXPECT_EQ(controller.strip().command_line(), "name \"\" // SGC G2 v6.0");
  EXPECT_EQ(controller.mode_label(), "Mode: Quake III: Arena");
  // The three flags stand for saving, quick save and the GameSpy entry, in that order.
  EXPECT_EQ(controller.file_menu(), (FileMenuState{true, true, true}));
  EXPECT_TRUE(controller.color_list_enabled());
  EXPECT_EQ(controller.shown_sheet().At(0, 0), ColourOf("q3a/q3-white.gif"));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainControllerTest, EveryModeInstallsItsTableLabelMenusAndCommandLine) {
  struct Case {
    GameMode mode;
    const char* sheet;
    const char* label;
    FileMenuState menu;
    const char* command_line;  // after picking cell 65
    GameFolder config_game;    // starting from Quake III
  };
  // The command lines show how differently modes write cell 65. Most write "A"; the RivCTF and
  // Viking mode writes the number in hexadecimal, 65 = 0x41; the modes on the generic ASCII sheet
  // write the character one above the cell number, 66 or "B", with no command around it.
  const Case cases[] = {
      {GameMode::kQuakeWorld,
       "qw/quakeworld.gif",
       "Mode: Quake (1)/QuakeWorld",
       {true, true, true},
       "name \"A\" //SGC G2 v6.0",
       GameFolder::kQuake},
      {GameMode::kQuake2,
       "q2/quake2.gif",
       "Mode: Quake2 (ASCII Standard)",
       {true, false, true},
       "name \"A\" //SGC G2 v6.0",
       GameFolder::kQuake3},
      {GameMode::kRivCtfVikingMod,
       "q2/quake2.gif",
       "Mode: Quake2 (Hexadecimal Standard) RivCTF & Viking Server MOD",
       {true, false, true},
       "name \"41\"u //SGC G2 v6.0",
       GameFolder::kQuake3},
      {GameMode::kHexen2,
       "hex/hexen.gif",
       "Mode: Hexen II",
       {true, false, true},
       "name \"A\" //SGC G2 v6.0",
       GameFolder::kQuake3},
      {GameMode::kIcq,
       "generic/ascii.gif",
       "Mode: ICQ (Instant Messenger Software)",
       {true, false, true},
       "B",
       GameFolder::kQuake3},
      {GameMode::kStarCraft,
       "generic/ascii.gif",
       "Mode: StarCraft",
       {true, false, true},
       "B",
       GameFolder::kQuake3},
      {GameMode::kUnrealTournament,
       "generic/ascii.gif",
       "Mode: Unreal Tournament",
       {true, false, true},
       "B",
       GameFolder::kQuake3},
      {GameMode::kJumpGate,
       "jumpgate/jumpgate.gif",
       "Mode: JumpGate - ASCII Basic",
       {false, false, false},
       "name \"A\" //SGC G2 v6.0",
       GameFolder::kQuake3},
      {GameMode::kQuake3,
       "q3a/q3-white.gif",
       "Mode: Quake III: Arena",
       {true, true, true},
       "name \"^7A^7\" //SGC G2 v6.0",
       GameFolder::kQuake3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Starting again returns the config game to Quake III. Modes other than QuakeWorld and Quake
    // III leave that value as they find it, so without the restart the QuakeWorld case would spill
    // into the ones after it.
    controller.StartUp();
    // Leaves a glyph behind, so that the blank slot 1 and the cursor position checked below prove
    // that the mode change emptied the name.
    controller.PickCell(70);
    controller.ChooseMode(c.mode);
    EXPECT_EQ(controller.mode_label(), c.label);
    EXPECT_EQ(controller.file_menu(), c.menu);
    EXPECT_EQ(controller.color_list_enabled(), c.mode == GameMode::kQuake3);
    EXPECT_EQ(controller.mode().config_game, c.config_game);
    EXPECT_EQ(controller.shown_sheet().At(5, 5), ColourOf(c.sheet));
    EXPECT_EQ(controller.strip().cursor_slot(), 1);
    EXPECT_EQ(controller.strip().slot(1), Slot{});
    // Has to be the last check of the case, because it fills slot 1 and moves the cursor.
    EXPECT_EQ(CommandLineAfterPicking65(), c.command_line);
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainControllerTest, ModeChangeShowsTheFixedCommandLineUntilTheFirstPick) {
  controller.ChooseMode(GameMode::kQuake2);
  EXPECT_EQ(controller.strip().raw_source(), "");
  EXPECT_EQ(controller.strip().command_line(), "name \"\" // SGC G2 v6.0");
  controller.ChooseMode(GameMode::kIcq);
  EXPECT_EQ(controller.strip().command_line(), "");
}

TEST_F(MainControllerTest, JumpGateThenQuake2ReenablesSaveButNotQuickSave) {
  controller.ChooseMode(GameMode::kJumpGate);
  controller.ChooseMode(GameMode::kQuake2);
  EXPECT_EQ(controller.file_menu(), (FileMenuState{true, false, true}));
}

TEST_F(MainControllerTest, OnlyQuakeWorldAndQuake3ChangeTheConfigKey) {
  controller.ChooseMode(GameMode::kQuakeWorld);
  controller.ChooseMode(GameMode::kHexen2);
  // Hexen II has no config game of its own here, so the value depends on the modes chosen before
  // it: coming from QuakeWorld it is Quake, while straight after start-up it would be Quake III.
  EXPECT_EQ(controller.mode().config_game, GameFolder::kQuake);
  controller.ChooseMode(GameMode::kQuake3);
  EXPECT_EQ(controller.mode().config_game, GameFolder::kQuake3);
}

TEST_F(MainControllerTest, CancelledCustomSheetKeepsTheModeButDisablesQuickSave) {
  controller.PickCell(65);
  // No answer is queued, so the fake dialog reports a cancel.
  controller.ChooseMode(GameMode::kQuakeWorldMod);
  ASSERT_EQ(dialogs.open_requests.size(), 1u);
  // This refers into the fake's vector, so it is valid only until another open dialog is recorded.
  const platform::OpenFileRequest& request = dialogs.open_requests[0];
  EXPECT_EQ(request.title, "Open");
  ASSERT_GE(request.filters.size(), 3u);
  EXPECT_EQ(request.filters[0].description, "Bitmaps (*.Bmp)");
  EXPECT_EQ(request.filters[1].description, "GIF Files (*.Gif)");
  EXPECT_EQ(request.filters[2].description, "JPEG Files (*.Jpg)");
  EXPECT_EQ(request.selected_filter, 0);

  EXPECT_EQ(controller.mode_label(), "Mode: Quake III: Arena");
  EXPECT_EQ(controller.table(), Quake3Table());
  EXPECT_EQ(controller.strip().raw_source(), "^7A");
  // Quick save goes off although the mode stays Quake III, so a cancel is not entirely without
  // effect.
  EXPECT_EQ(controller.file_menu(), (FileMenuState{true, false, true}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainControllerTest, CustomSheetBecomesTheGridWithTheQuakeEngineTable) {
  dialogs.open_answers.push_back("/home/me/conchars.png");
  controller.ChooseMode(GameMode::kHexen2Mod);
  EXPECT_EQ(controller.mode_label(), "Mode: Hexen II MOD");
  EXPECT_EQ(controller.table(), QuakeEngineTable());
  EXPECT_EQ(controller.shown_sheet().At(0, 0), FakeSheetLoader::ColourOf("/home/me/conchars.png"));
  EXPECT_EQ(controller.file_menu(), (FileMenuState{true, false, true}));
  EXPECT_FALSE(controller.color_list_enabled());
}

TEST_F(MainControllerTest, UnreadableCustomSheetChangesNothingAndNamesTheFile) {
  controller.PickCell(65);
  sheets.broken.insert("/tmp/bad.bmp");
  dialogs.open_answers.push_back("/tmp/bad.bmp");
  // The sheet has to be read before the name or the mode is touched. Otherwise a failed load would
  // lose the picked glyph, which is still expected below.
  controller.ChooseMode(GameMode::kQuakeWorldMod);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("/tmp/bad.bmp"), std::string::npos);
  EXPECT_NE(messages.shown[0].text.find("does not exist"), std::string::npos);
  EXPECT_EQ(controller.mode_label(), "Mode: Quake III: Arena");
  EXPECT_EQ(controller.table(), Quake3Table());
  EXPECT_EQ(controller.strip().raw_source(), "^7A");
  EXPECT_EQ(controller.shown_sheet().At(0, 0), ColourOf("q3a/q3-white.gif"));
}

TEST_F(MainControllerTest, MissingSheetIsReportedAndTheModeStillWorks) {
  sheets.broken.insert("/data/hex/hexen.gif");
  // Unlike a custom sheet that cannot be read, a missing built-in sheet does not stop the mode
  // change. The failure is reported, the grid turns black, and picks still produce text.
  controller.ChooseMode(GameMode::kHexen2);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("/data/hex/hexen.gif"), std::string::npos);
  EXPECT_EQ(messages.shown[0].caption, "Sigilcraft G2");
  EXPECT_EQ(controller.mode_label(), "Mode: Hexen II");
  EXPECT_EQ(controller.shown_sheet().At(100, 100), kBlack);
  EXPECT_EQ(CommandLineAfterPicking65(), "name \"A\" //SGC G2 v6.0");
}

TEST_F(MainControllerTest, ChoosingTheActiveModeAgainEmptiesTheNameAndReloadsTheSheet) {
  controller.ChooseMode(GameMode::kQuake2);
  controller.PickCell(65);
  // Counted after the pick, so the one extra load below belongs to the second mode choice alone.
  const std::size_t loads = sheets.loaded.size();
  controller.ChooseMode(GameMode::kQuake2);
  EXPECT_EQ(sheets.loaded.size(), loads + 1);
  EXPECT_EQ(controller.strip().slot(1), Slot{});
}

TEST_F(MainControllerTest, ColourChoiceAffectsOnlyLaterPicks) {
  controller.PickCell(65);
  controller.SelectColor(1);  // red
  controller.PickCell(65);
  controller.SelectColor(2);  // black
  controller.PickCell(65);
  // Black is written with a doubled caret, unlike the other colours. Each slot keeps the code and
  // the picture it had when picked, while the grid follows the latest choice.
  EXPECT_EQ(controller.strip().raw_source(), "^7A^1A^^0A");
  EXPECT_EQ(controller.strip().slot(1).glyph->At(0, 0), ColourOf("q3a/q3-white.gif"));
  EXPECT_EQ(controller.strip().slot(2).glyph->At(0, 0), ColourOf("q3a/q3-red.gif"));
  EXPECT_EQ(controller.shown_sheet().At(0, 0), ColourOf("q3a/q3-black.gif"));

  controller.ChooseMode(GameMode::kQuake3);
  EXPECT_EQ(controller.mode().color_code, "^7");
  EXPECT_EQ(controller.shown_sheet().At(0, 0), ColourOf("q3a/q3-white.gif"));
}

TEST_F(MainControllerTest, EveryColourPutsItsCodeBeforeTheSameCell) {
  // List rows do not match the digits in the codes: row 0 is ^7 and row 3 is ^6. The order here is
  // that of the list.
  const char* codes[] = {"^7", "^1", "^^0", "^6", "^2", "^3", "^4", "^5"};
  for (int index = 0; index < 8; ++index) {
    controller.NewName();
    controller.SelectColor(index);
    controller.PickCell(65);
    EXPECT_EQ(controller.strip().slot(1).code, std::string(codes[index]) + "A");
  }
}

TEST_F(MainControllerTest, NoColourSelectedIsAnErrorThatKeepsTheColour) {
  // Red is chosen first so that keeping the colour can be told apart from falling back to the
  // default ^7.
  controller.SelectColor(1);
  controller.SelectColor(-1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0],
            (ShownMessage{"ERROR - An unknown error occured.", "Sigilcraft G2"}));
  EXPECT_EQ(controller.mode().color_code, "^1");
}

TEST_F(MainControllerTest, DeleteShowsTheNameWithoutTheDeletedGlyph) {
  controller.PickCell(65);
  controller.PickCell(66);
  controller.SelectSlot(2);
  controller.DeleteSlot();
  // Slot 2 held the last glyph, so blanking it leaves nothing behind. A blank with a glyph after
  // it is written as a space, as in "^7A ^1C" in the undo test below.
  EXPECT_EQ(controller.strip().raw_source(), "^7A");
  EXPECT_EQ(controller.strip().command_line(), "name \"^7A^7\" //SGC G2 v6.0");
}

TEST_F(MainControllerTest, ExitAsksWithNoAsTheAnswerUnlessYes) {
  EXPECT_FALSE(controller.ConfirmExit());
  messages.answer_yes = true;
  EXPECT_TRUE(controller.ConfirmExit());
  EXPECT_EQ(messages.asked[0], (ShownMessage{"Are you sure you want to exit?", "Exit?"}));
}

TEST_F(MainControllerTest, EveryCommandLeavesTheWindowShowingTheNewState) {
  EXPECT_TRUE(view.ShowsTheState()) << "after start-up";
  sheets.broken.insert("/data/hex/hexen.gif");
  // The steps below use these answers in order: the first custom sheet is cancelled and the second
  // is loaded. The queue is then empty, so custom sheet modes in the catalogue loop end as
  // cancelled.
  dialogs.open_answers = {std::nullopt, "/home/me/conchars.png"};
  // The steps share one controller and build on each other, so their order matters; undo and redo,
  // for instance, need the picks before them.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"pick", [&] { controller.PickCell(65); }},
      {"pick into the last slot", [&] { controller.SelectSlot(25), controller.PickCell(66); }},
      {"slot selection", [&] { controller.SelectSlot(3); }},
      {"colour", [&] { controller.SelectColor(2); }},
      {"no colour", [&] { controller.SelectColor(-1); }},
      {"delete", [&] { controller.DeleteSlot(); }},
      {"undo", [&] { controller.Undo(); }},
      {"redo", [&] { controller.Redo(); }},
      {"new name", [&] { controller.NewName(); }},
      {"cancelled custom sheet", [&] { controller.ChooseMode(GameMode::kQuakeWorldMod); }},
      {"custom sheet", [&] { controller.ChooseMode(GameMode::kHexen2Mod); }},
      {"missing sheet", [&] { controller.ChooseMode(GameMode::kHexen2); }},
  };
  for (const auto& [what, step] : steps) {
    step();
    EXPECT_TRUE(view.ShowsTheState()) << "after " << what;
  }
  for (const ModeEntry& entry : ModeCatalogue()) {
    controller.PickCell(70);
    controller.ChooseMode(entry.mode);
    EXPECT_TRUE(view.ShowsTheState()) << "after choosing " << entry.object_name;
  }
}

TEST_F(MainControllerTest, UndoAndRedoWalkThroughEveryChangeToTheName) {
  // Kept from before the first pick because it is the fixed text. The empty name that New Name
  // leaves is composed instead and has the closing ^7, so the two empty states differ.
  const std::string empty_command_line = controller.strip().command_line();
  controller.PickCell(65);
  controller.PickCell(66);
  controller.SelectColor(1);  // not a change to the name
  controller.PickCell(67);
  controller.SelectSlot(2);  // nor is a cursor move
  controller.DeleteSlot();
  controller.NewName();
  struct Shown {
    std::string raw_source;
    std::string command_line;
    int cursor;
  };
  // Newest first: what each undo brings back.
  const Shown states[] = {
      {"", "name \"^7\" //SGC G2 v6.0", 1},  // New Name
      {"^7A ^1C", "name \"^7A ^1C^7\" //SGC G2 v6.0", 2},
      {"^7A^7B^1C", "name \"^7A^7B^1C^7\" //SGC G2 v6.0", 2},  // the cursor as moved
      {"^7A^7B", "name \"^7A^7B^7\" //SGC G2 v6.0", 3},
      {"^7A", "name \"^7A^7\" //SGC G2 v6.0", 2},
      {"", empty_command_line, 1},
  };
  auto expect_shown = [&](const Shown& shown) {
    EXPECT_EQ(controller.strip().raw_source(), shown.raw_source);
    EXPECT_EQ(controller.strip().command_line(), shown.command_line);
    EXPECT_EQ(controller.strip().cursor_slot(), shown.cursor);
    EXPECT_TRUE(view.ShowsTheState());
  };
  expect_shown(states[0]);
  // The first entry is the state already on show, so the undo steps start with the second.
  for (std::size_t i = 1; i < std::size(states); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(controller.can_undo());
    controller.Undo();
    expect_shown(states[i]);
  }
  EXPECT_FALSE(controller.can_undo());
  const NameStrip oldest = controller.strip();
  // With no steps left, Undo has to leave the name as it is.
  controller.Undo();
  EXPECT_EQ(controller.strip(), oldest);

  // The index is unsigned, so it is tested before it is decremented. It starts at 5 and the body
  // sees 4 down to 0, one redo for each newer state.
  for (std::size_t i = std::size(states) - 1; i-- > 0;) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(controller.can_redo());
    controller.Redo();
    expect_shown(states[i]);
  }
  EXPECT_FALSE(controller.can_redo());
  // The colour stays as chosen whatever is undone: the next pick is red.
  controller.Undo();
  // The undo above returned to "^7A ^1C" with the cursor on slot 2, so this pick fills the blank
  // left by the delete.
  controller.PickCell(65);
  EXPECT_EQ(controller.strip().slot(2).code, "^1A");
  EXPECT_FALSE(controller.can_redo()) << "a new change ends the redo steps";
}

TEST_F(MainControllerTest, UndoBringsBackTheGlyphsAsTheyWere) {
  controller.PickCell(65);
  // A copy, so it still holds the earlier name when the controller's strip changes. Comparing
  // whole strips covers the glyph pictures and the cursor as well as the text.
  const NameStrip one_glyph = controller.strip();
  controller.SelectColor(1);
  controller.PickCell(66);
  controller.Undo();
  EXPECT_EQ(controller.strip(), one_glyph);
  controller.Redo();
  EXPECT_EQ(controller.strip().slot(2).glyph->At(0, 0), ColourOf("q3a/q3-red.gif"));
}

TEST_F(MainControllerTest, ChangesThatChangeNothingAreNoSteps) {
  controller.PickCell(65);
  controller.NewName();
  controller.DeleteSlot();  // a blank slot
  controller.NewName();     // of an empty name
  controller.SelectColor(3);
  controller.SelectSlot(7);
  // Only the pick and the first New Name are steps, so a single undo brings the glyph back. Had
  // any of the four calls in between counted, the name would still be empty here.
  controller.Undo();
  EXPECT_EQ(controller.strip().raw_source(), "^7A");
}

TEST_F(MainControllerTest, AHundredStepsAreKept) {
  // Cycling through A to Z makes neighbouring picks differ. With 25 slots the strip is full long
  // before the end, yet later picks still count as steps. Undoing 100 of 150 leads back to the
  // name after the 50th.
  for (int i = 0; i < 150; ++i) controller.PickCell(65 + i % 26);
  int undone = 0;
  while (controller.can_undo()) {
    controller.Undo();
    ++undone;
  }
  EXPECT_EQ(undone, 100);
  EXPECT_EQ(controller.strip().cursor_slot(), kFullCursor) << "the 50th pick's name";
}

TEST_F(MainControllerTest, ChangingTheModeClearsTheHistory) {
  controller.PickCell(65);
  controller.PickCell(66);
  // Leaves one step to undo and one to redo, so the mode change has both kinds to clear.
  controller.Undo();
  controller.ChooseMode(GameMode::kQuake2);
  EXPECT_FALSE(controller.can_undo());
  EXPECT_FALSE(controller.can_redo());
  // A cancelled custom sheet changes no mode: the steps stay.
  controller.PickCell(65);
  controller.ChooseMode(GameMode::kQuakeWorldMod);
  EXPECT_TRUE(controller.can_undo());
}

TEST_F(MainControllerTest, TypingPlacesWhatAClickOnTheRulesCellPlaces) {
  struct Case {
    GameMode mode;
    int cell;  // the cell "A" means
  };
  const Case cases[] = {
      {GameMode::kQuakeWorld, 65},
      {GameMode::kQuakeWorldMod, 65},
      {GameMode::kQuake2, 65},
      {GameMode::kRivCtfVikingMod, 65},
      {GameMode::kHexen2, 65},
      {GameMode::kHexen2Mod, 65},
      {GameMode::kIcq, 64},
      {GameMode::kQuake3, 65},
      {GameMode::kStarCraft, 64},
      {GameMode::kJumpGate, 65},
      {GameMode::kUnrealTournament, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ModeOf(c.mode).object_name);
    // Only the modes with a custom sheet take an answer. Those left in the queue do no harm, since
    // they all name the same file.
    dialogs.open_answers.push_back("/home/me/conchars.png");
    controller.ChooseMode(c.mode);
    controller.PickCell(70);
    controller.SelectSlot(1);
    controller.TypeCharacter(U'A');
    const NameStrip typed = controller.strip();
    EXPECT_TRUE(view.ShowsTheState());
    // Returns to the glyph of cell 70 with the cursor on slot 1, so the click starts from the same
    // state as the typed character did.
    controller.Undo();
    controller.PickCell(c.cell);
    EXPECT_EQ(controller.strip(), typed);

    // Nothing but a beep for a character that no cell yields.
    const NameStrip before = controller.strip();
    // The count runs on across the cases, so each compares with its own starting value.
    const int beeps = beeper.beeps;
    controller.TypeCharacter(U'\u0100');                              // not in Windows-1252
    if (c.mode == GameMode::kQuake3) controller.TypeCharacter(U'"');  // cell 34 yields a tilde
    EXPECT_EQ(beeper.beeps, beeps + (c.mode == GameMode::kQuake3 ? 2 : 1));
    EXPECT_EQ(controller.strip(), before);
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainControllerTest, BackspaceBlanksTheSlotLeftOfTheCursor) {
  struct Case {
    const char* what;
    int picks;    // into slots 1 and on
    int cursor;   // selected before the key, 0: where the picks left it
    int after;    // the cursor after the key
    int blanked;  // the slot the key blanked
  };
  // The key normally blanks the slot before the cursor and moves there, as from 13 to 12. Slot 1
  // has nothing to its left, so it is blanked itself. When the strip is full, the cursor steps
  // back onto slot 25.
  const Case cases[] = {
      {"on slot 1", 3, 1, 1, 1},
      {"on slot 13", 12, 0, 12, 12},
      {"past slot 25", 25, 0, 25, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    controller.NewName();
    for (int i = 0; i < c.picks; ++i) controller.PickCell(65 + i % 26);
    if (c.cursor) controller.SelectSlot(c.cursor);
    const NameStrip before = controller.strip();
    controller.Backspace();
    EXPECT_EQ(controller.strip().cursor_slot(), c.after);
    for (int k = 1; k <= kSlotCount; ++k) {
      // The glyphs to the right stay in their slots; the gap is not closed.
      EXPECT_EQ(controller.strip().slot(k), k == c.blanked ? Slot{} : before.slot(k)) << k;
    }
    // The stored text has to match one composed afresh from the slots, which shows that the key
    // also rewrote the name.
    EXPECT_EQ(controller.strip().raw_source(),
              controller.strip().ComposeRawSource(controller.mode()));
    EXPECT_TRUE(view.ShowsTheState());
    controller.Undo();
    EXPECT_EQ(controller.strip(), before);
  }
}

TEST_F(MainControllerTest, CursorKeysStayWithinTheSlots) {
  struct Case {
    const char* what;
    std::vector<int> filled;  // slots holding a glyph
    int cursor;
    CursorMove move;
    int after;
  };
  // End goes one past the last filled slot, whatever gaps come before it: slots 1 and 5 filled
  // give 6. It is held to 25 when slot 25 is filled. From the full strip, Left goes to 24, as if
  // the cursor had been on slot 25.
  const Case cases[] = {
      {"left at slot 1", {}, 1, CursorMove::kLeft, 1},
      {"left at slot 2", {}, 2, CursorMove::kLeft, 1},
      {"right at slot 24", {}, 24, CursorMove::kRight, 25},
      {"right at slot 25", {}, 25, CursorMove::kRight, 25},
      {"left from the full strip", {}, kFullCursor, CursorMove::kLeft, 24},
      {"right from the full strip", {}, kFullCursor, CursorMove::kRight, 25},
      {"home", {4, 5}, 9, CursorMove::kHome, 1},
      {"end of an empty name", {}, 9, CursorMove::kEnd, 1},
      {"end after a gap", {1, 5}, 2, CursorMove::kEnd, 6},
      {"end of a full name", {25}, 3, CursorMove::kEnd, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    controller.NewName();
    for (int k : c.filled) {
      controller.SelectSlot(k);
      controller.PickCell(65);
    }
    // The full state is reached by picking into slot 25, so these cases do hold a glyph although
    // their filled list is empty.
    if (c.cursor == kFullCursor) {
      controller.SelectSlot(25);
      controller.PickCell(66);
    } else {
      controller.SelectSlot(c.cursor);
    }
    const std::string raw_source = controller.strip().raw_source();
    controller.MoveCursor(c.move);
    EXPECT_EQ(controller.strip().cursor_slot(), c.after);
    EXPECT_EQ(controller.strip().raw_source(), raw_source);
    EXPECT_TRUE(view.ShowsTheState());
  }
}

TEST(MainControllerBeforeStartUpTest, PickWithoutAModeReportsTheUnknownGame) {
  FakeMessages messages;
  FakeSheetLoader sheets;
  FakeFileDialogs dialogs;
  testing::CountingBeeper beeper;
  testing::RecordingView view;
  // StartUp is left out on purpose here, so no mode is installed when the pick arrives.
  MainController controller{{messages, sheets, dialogs, kData, beeper}, view};
  view.Watch(controller);
  controller.PickCell(65);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "ERROR - Could not determine game.");
  // The error does not stop the pick: the slot is filled with a plain space and the cursor moves
  // on.
  EXPECT_EQ(controller.strip().cursor_slot(), 2);
  EXPECT_EQ(controller.strip().slot(1).code, " ");
}

}  // namespace
}  // namespace sigil::app
