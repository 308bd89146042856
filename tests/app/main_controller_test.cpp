#include "app/main_controller.h"

#include <gtest/gtest.h>

#include "app/main_fakes.h"

namespace sigil::app {
namespace {

using testing::FakeFileDialogs;
using testing::FakeMessages;
using testing::FakeSheetLoader;
using testing::ShownMessage;

constexpr const char* kData = "/data";

std::uint32_t ColourOf(const std::string& relative) {
  return FakeSheetLoader::ColourOf(std::string(kData) + "/" + relative);
}

class MainControllerTest : public ::testing::Test {
 protected:
  MainControllerTest() { controller.StartUp(); }

  // The command line after a new name and one pick of cell 65.
  std::string CommandLineAfterPicking65() {
    controller.PickCell(65);
    return controller.strip().command_line();
  }

  FakeMessages messages;
  FakeSheetLoader sheets;
  FakeFileDialogs dialogs;
  MainView view;
  MainController controller{{messages, sheets, dialogs, kData}, view};
};

TEST_F(MainControllerTest, StartsInQuake3ModeWithAnEmptyName) {
  EXPECT_EQ(controller.mode(),
            (ModeSettings{"^7", CodeStyle::kColored, "name \"", "^7\" //SGC G2 v6.0", GameFolder::kQuake3}));
  EXPECT_EQ(controller.table(), Quake3Table());
  EXPECT_EQ(controller.strip().cursor_slot(), 1);
  EXPECT_EQ(controller.strip().raw_source(), "");
  EXPECT_EQ(controller.strip().command_line(), "name \"\" // SGC G2 v6.0");
  EXPECT_EQ(controller.mode_label(), "Mode: Quake III: Arena");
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
    controller.StartUp();
    controller.PickCell(70);
    controller.ChooseMode(c.mode);
    EXPECT_EQ(controller.mode_label(), c.label);
    EXPECT_EQ(controller.file_menu(), c.menu);
    EXPECT_EQ(controller.color_list_enabled(), c.mode == GameMode::kQuake3);
    EXPECT_EQ(controller.mode().config_game, c.config_game);
    EXPECT_EQ(controller.shown_sheet().At(5, 5), ColourOf(c.sheet));
    EXPECT_EQ(controller.strip().cursor_slot(), 1);
    EXPECT_EQ(controller.strip().slot(1), Slot{});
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
  EXPECT_EQ(controller.mode().config_game, GameFolder::kQuake);
  controller.ChooseMode(GameMode::kQuake3);
  EXPECT_EQ(controller.mode().config_game, GameFolder::kQuake3);
}

TEST_F(MainControllerTest, CancelledCustomSheetKeepsTheModeButDisablesQuickSave) {
  controller.PickCell(65);
  controller.ChooseMode(GameMode::kQuakeWorldMod);
  ASSERT_EQ(dialogs.open_requests.size(), 1u);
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
  EXPECT_EQ(controller.strip().raw_source(), "^7A^1A^^0A");
  EXPECT_EQ(controller.strip().slot(1).glyph->At(0, 0), ColourOf("q3a/q3-white.gif"));
  EXPECT_EQ(controller.strip().slot(2).glyph->At(0, 0), ColourOf("q3a/q3-red.gif"));
  EXPECT_EQ(controller.shown_sheet().At(0, 0), ColourOf("q3a/q3-black.gif"));

  controller.ChooseMode(GameMode::kQuake3);
  EXPECT_EQ(controller.mode().color_code, "^7");
  EXPECT_EQ(controller.shown_sheet().At(0, 0), ColourOf("q3a/q3-white.gif"));
}

TEST_F(MainControllerTest, EveryColourPutsItsCodeBeforeTheSameCell) {
  const char* codes[] = {"^7", "^1", "^^0", "^6", "^2", "^3", "^4", "^5"};
  for (int index = 0; index < 8; ++index) {
    controller.NewName();
    controller.SelectColor(index);
    controller.PickCell(65);
    EXPECT_EQ(controller.strip().slot(1).code, std::string(codes[index]) + "A");
  }
}

TEST_F(MainControllerTest, NoColourSelectedIsAnErrorThatKeepsTheColour) {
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
  EXPECT_EQ(controller.strip().raw_source(), "^7A");
  EXPECT_EQ(controller.strip().command_line(), "name \"^7A^7\" //SGC G2 v6.0");
}

TEST_F(MainControllerTest, ExitAsksWithNoAsTheAnswerUnlessYes) {
  EXPECT_FALSE(controller.ConfirmExit());
  messages.answer_yes = true;
  EXPECT_TRUE(controller.ConfirmExit());
  EXPECT_EQ(messages.asked[0], (ShownMessage{"Are you sure you want to exit?", "Exit?"}));
}

TEST(MainControllerBeforeStartUpTest, PickWithoutAModeReportsTheUnknownGame) {
  FakeMessages messages;
  FakeSheetLoader sheets;
  FakeFileDialogs dialogs;
  MainView view;
  MainController controller{{messages, sheets, dialogs, kData}, view};
  controller.PickCell(65);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "ERROR - Could not determine game.");
  EXPECT_EQ(controller.strip().cursor_slot(), 2);
  EXPECT_EQ(controller.strip().slot(1).code, " ");
}

}  // namespace
}  // namespace sigil::app
