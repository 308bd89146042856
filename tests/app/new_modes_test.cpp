// SPDX-License-Identifier: MIT
// The modes of today's games, end to end through the controller and the
// commands: Quake Live, OpenArena and Wolfenstein: Enemy Territory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/color_sheets.h"
#include "app/command_table.h"
#include "app/configure_controller.h"
#include "app/in_game_preview.h"
#include "app/main_controller.h"
#include "app/main_fakes.h"
#include "app/recording_view.h"
#include "app/save_commands.h"
#include "app/save_fakes.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace sigil::app {
namespace {

using ::testing::ElementsAre;
using testing::FakeSheetLoader;
using testing::ShownTexts;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

constexpr const char* kData = "/data";

std::uint32_t ColourOf(const std::string& relative) {
  return FakeSheetLoader::ColourOf(std::string(kData) + "/" + relative);
}

class NewModesTest : public ::testing::Test {
 protected:
  NewModesTest() {
    view_.Watch(controller_);
    controller_.StartUp();
  }

  // Picks cell `cell` in the colour of list row `row`.
  void Pick(int row, int cell) {
    controller_.SelectColor(row);
    controller_.PickCell(cell);
  }

  testing_support::ScopedEnv no_windir_{"WinDir", std::nullopt};
  TempFolder folder_;
  std::string settings_ = folder_.File("sgc.ini");
  testing::TestFiles files_{settings_};
  testing::FakeMessages messages_;
  FakeSheetLoader sheets_;
  testing::FakeFileDialogs dialogs_;
  testing::CountingBeeper beeper_;
  testing::RecordingView view_;
  MainController controller_{{messages_, sheets_, dialogs_, kData, beeper_}, view_};
  SaveCommands saves_{{messages_, dialogs_, files_}, controller_.strip(), controller_.mode()};
};

TEST_F(NewModesTest, EachModeInstallsItsSchemeFileItemsAndCommandLine) {
  struct Case {
    GameMode mode;
    ColorSchemeId scheme;
    FileMenuState file_menu;
    std::string empty_line;   // before the first pick
    std::string after_picks;  // after a red A and a white b
  };
  const Case cases[] = {
      {GameMode::kQuakeLive,
       ColorSchemeId::kQuake3,
       {false, false, false},
       "!name ",
       "!name ^1A^7b"},
      {GameMode::kOpenArena,
       ColorSchemeId::kOpenArena,
       {true, true, false},  // no GameSpy entry
       "name \"\" // SGC G2 v6.0",
       "name \"^1A^7b\" //SGC G2 v6.0"},
      {GameMode::kEnemyTerritory,
       ColorSchemeId::kEnemyTerritory,
       {true, true, false},
       "name \"\" // SGC G2 v6.0",
       "name \"^1A^7b\" //SGC G2 v6.0"},
      {GameMode::kXonotic,
       ColorSchemeId::kDarkPlaces,
       {true, true, false},
       "seta _cl_name \"\" //SGC G2 v6.0",
       "seta _cl_name \"^1A^7b\" //SGC G2 v6.0"},
      {GameMode::kJediAcademy,
       ColorSchemeId::kJediAcademy,
       {true, true, false},
       "seta name \"\" //SGC G2 v6.0",
       "seta name \"^1A^7b\" //SGC G2 v6.0"},
      {GameMode::kJediOutcast,
       ColorSchemeId::kJediOutcast,
       {true, true, false},
       "seta name \"\" //SGC G2 v6.0",
       "seta name \"^1A^7b\" //SGC G2 v6.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ModeOf(c.mode).caption);
    controller_.ChooseMode(GameMode::kQuake2);  // from a mode without colours
    controller_.ChooseMode(c.mode);
    EXPECT_EQ(&controller_.scheme(), &SchemeOf(c.scheme));
    // Glyphs start white, as the engines draw a name, whatever the list's first row.
    EXPECT_EQ(controller_.mode().color_code, "^7");
    EXPECT_TRUE(controller_.color_list_enabled());
    EXPECT_EQ(controller_.file_menu(), c.file_menu);
    EXPECT_EQ(controller_.strip().command_line(), c.empty_line);
    const int red = controller_.scheme().RowOf(1);
    const int white = controller_.scheme().RowOf(7);
    Pick(red, 'A');
    Pick(white, 'b');
    EXPECT_EQ(controller_.strip().command_line(), c.after_picks);
  }
  // Back in Quake III, GameSpy is there again.
  controller_.ChooseMode(GameMode::kQuake3);
  EXPECT_EQ(controller_.file_menu(), (FileMenuState{true, true, true}));
  EXPECT_THAT(ShownTexts(messages_), ::testing::IsEmpty());
}

// Xonotic's names are UTF-8: printable ASCII as itself, the caret doubled,
// every other conchars cell its private-use character; typing follows.
TEST_F(NewModesTest, XonoticWritesUtf8AndTypesPrivateUseCharacters) {
  controller_.ChooseMode(GameMode::kXonotic);
  EXPECT_EQ(controller_.scheme().colors.size(), 10u);
  Pick(controller_.scheme().RowOf(1), 0x80);
  controller_.TypeCharacter(U'^');
  controller_.TypeCharacter(U'\uE0C1');  // the gold A
  EXPECT_EQ(controller_.strip().raw_source(), "^1\xEE\x82\x80^1^^^1\xEE\x83\x81");
  const int beeps = beeper_.beeps;
  controller_.TypeCharacter(U'\u00E9');  // no conchars cell draws it
  EXPECT_EQ(beeper_.beeps, beeps + 1);
  EXPECT_EQ(controller_.ShownByte(0xC1), 0xC1);
}

// Compact colour codes, in each new scheme by its own engines' reading: ET
// reads a caret before a letter as a code, OpenArena only before 0 to 8.
TEST_F(NewModesTest, CompactCodesFollowEachSchemesReading) {
  struct Case {
    GameMode mode;
    std::string raw;
  } const cases[] = {
      {GameMode::kOpenArena, "^8AB^b^0c"},
      {GameMode::kEnemyTerritory, "^8AB^^8b^0c"},
      {GameMode::kQuakeLive, "^5AB^^5b^^0c"},
  };
  controller_.SetColorCodes(ColorCodes::kCompact);
  for (const Case& c : cases) {
    SCOPED_TRACE(ModeOf(c.mode).caption);
    controller_.ChooseMode(c.mode);
    // A, B, a caret and b in the ninth colour (Quake Live's last, cyan), c in black.
    const int ninth = std::min<int>(8, controller_.scheme().colors.size() - 1);
    for (int cell : {'A', 'B', '^', 'b'}) Pick(ninth, cell);
    Pick(controller_.scheme().RowOf(0), 'c');
    EXPECT_EQ(controller_.strip().raw_source(), c.raw);
  }
}

// A colour without a sheet file of its own is the white sheet tinted: the
// grid shows it, and it is made once, from the one white sheet read.
TEST_F(NewModesTest, OrangeAndEtColoursAreTheWhiteSheetTinted) {
  controller_.ChooseMode(GameMode::kOpenArena);
  const std::uint32_t white = ColourOf("q3a/q3-white.gif");
  const std::uint32_t orange =
      TintSheet(CharSheet(std::vector<std::uint32_t>(kSheetSize * kSheetSize, white)),
                Rgb{255, 109, 0})
          .At(0, 0);
  ASSERT_NE(orange, white);
  controller_.SelectColor(8);
  EXPECT_EQ(controller_.shown_sheet().At(5, 5), orange);
  EXPECT_EQ(controller_.mode().color_code, "^8");
  // Red keeps Quake III's red sheet file.
  controller_.SelectColor(1);
  EXPECT_EQ(controller_.shown_sheet().At(5, 5), ColourOf("q3a/q3-red.gif"));

  const auto reads_of = [&](const std::string& relative) {
    return std::count(sheets_.loaded.begin(), sheets_.loaded.end(),
                      std::string(kData) + "/" + relative);
  };
  const auto reads_before = reads_of("q3a/q3-white.gif");
  controller_.ChooseMode(GameMode::kEnemyTerritory);
  for (int row = 0; row < 32; ++row) controller_.SelectColor(row);
  controller_.SelectColor(17);
  EXPECT_EQ(controller_.mode().color_code, "^A");
  // The mode's own load of the white sheet, and the cache's one read for
  // all of ET's tints (OpenArena's orange already read it).
  EXPECT_EQ(reads_of("q3a/q3-white.gif"), reads_before + 1);
  EXPECT_THAT(ShownTexts(messages_), ::testing::IsEmpty());
}

// The in-game row draws a glyph of a tinted colour from the same cache.
TEST_F(NewModesTest, TheInGameRowSharesTheWindowsSheets) {
  controller_.ChooseMode(GameMode::kOpenArena);
  InGamePreview preview(controller_.color_sheets());
  Pick(1, 'A');
  Pick(8, 'B');
  const auto loads = sheets_.loaded.size();
  preview.Update(&kQuake3Rules, controller_.strip(), controller_.mode(),
                 controller_.source_sheet());
  ASSERT_EQ(preview.glyphs().size(), 2u);
  EXPECT_EQ(preview.glyphs()[0].At(0, 0), ColourOf("q3a/q3-red.gif"));
  // Red's file is read once more, into the cache; orange was tinted there
  // when the colour list chose it.
  EXPECT_EQ(sheets_.loaded.size(), loads + 1);
  // An import's glyphs come from the same sheets: nothing is read again.
  EXPECT_EQ(controller_.GlyphOf({'A', 1})->At(0, 0), ColourOf("q3a/q3-red.gif"));
  EXPECT_EQ(sheets_.loaded.size(), loads + 1);
}

TEST_F(NewModesTest, QuickSaveWritesEachGamesOwnConfig) {
  struct Case {
    GameMode mode;
    std::string key;
    std::filesystem::path file;  // under the folder
    std::string line;            // after a white Z and a white $
  };
  const Case cases[] = {
      {GameMode::kOpenArena, "oaconfig", std::filesystem::path("baseoa") / "q3config.cfg",
       "name \"^7Z^7$\" //SGC G2 v6.0"},
      {GameMode::kEnemyTerritory, "etprofile", "etconfig.cfg", "name \"^7Z^7$\" //SGC G2 v6.0"},
      // DarkPlaces would read "$" as the start of a cvar's name.
      {GameMode::kXonotic, "xonconfig", "config.cfg", "seta _cl_name \"^7Z^7$$\" //SGC G2 v6.0"},
      {GameMode::kJediAcademy, "jkaconfig", "openjk.cfg", "seta name \"^7Z^7$\" //SGC G2 v6.0"},
      {GameMode::kJediOutcast, "jk2config", "jk2mvglobal.cfg",
       "seta name \"^7Z^7$\" //SGC G2 v6.0"},
      {GameMode::kUrbanTerror, "utconfig", std::filesystem::path("q3ut4") / "q3config.cfg",
       "name \"^7Z^7$\" //SGC G2 v6.0"},
      {GameMode::kWarfork, "wfconfig", std::filesystem::path("basewf") / "config.cfg",
       "seta name \"^7Z^7$\" //SGC G2 v6.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string game = folder_.File(c.key);
    std::filesystem::create_directories(std::filesystem::path(game) / c.file.parent_path());
    const std::string path = (std::filesystem::path(game) / c.file).string();
    WriteBytes(path, "seta name x\r\n");
    WriteBytes(settings_, "[Sigilcraft]\r\n" + c.key + "=" + game + "\r\n");
    controller_.ChooseMode(c.mode);
    Pick(controller_.scheme().RowOf(7), 'Z');
    Pick(controller_.scheme().RowOf(7), '$');
    messages_.shown.clear();

    saves_.QuickSave();

    EXPECT_EQ(ReadBytes(path), "seta name x\r\n\r\n" + c.line + "\r\n");
    EXPECT_THAT(ShownTexts(messages_), ElementsAre("File Saved to Default Config: " + path));
  }
}

TEST_F(NewModesTest, ConfigureKeepsTheOldKeysAndAsksForTheProfileFolder) {
  testing::FakeFolderBrowser browser;
  ConfigureController configure(files_, browser, messages_);
  configure.Load();
  browser.answers = {"/home/me/.etlegacy/etmain/profiles/me"};
  configure.Browse(GameFolder::kEnemyTerritory);
  EXPECT_THAT(browser.titles,
              ElementsAre("Please select your profile's folder: etmain/profiles/<profile>."));
  ASSERT_EQ(configure.Save(), ConfigureSaveOutcome::kSaved);
  // OpenArena has no folder and had none: its key is not written.
  EXPECT_EQ(ReadBytes(settings_),
            "[Sigilcraft]\r\nq3config=\r\nq1config=\r\n"
            "etprofile=/home/me/.etlegacy/etmain/profiles/me\r\n");
  // A folder emptied again is written empty.
  browser.answers = {""};
  configure.Load();
  configure.Browse(GameFolder::kEnemyTerritory);
  ASSERT_EQ(configure.Save(), ConfigureSaveOutcome::kSaved);
  EXPECT_EQ(ReadBytes(settings_), "[Sigilcraft]\r\nq3config=\r\nq1config=\r\netprofile=\r\n");
}

// The Game/Mode popup: the new modes last, after a separator, each with an
// access letter no other item of the popup has.
TEST(NewModesMenuTest, TheNewModesFollowASeparatorWithTheirOwnAccessLetters) {
  std::vector<const Command*> items;
  for (const Command& command : CommandTable()) {
    if (command.popup == Popup::kGameMode && command.submenu.empty()) items.push_back(&command);
  }
  ASSERT_GE(items.size(), 9u);
  const auto tail = std::vector<const Command*>(items.end() - 9, items.end());
  EXPECT_EQ(tail[0]->kind, CommandKind::kSeparator);
  EXPECT_EQ(tail[1]->caption, "Quake &Live");
  EXPECT_EQ(tail[2]->caption, "&OpenArena");
  EXPECT_EQ(tail[3]->caption, "Wolfenstein: &Enemy Territory");
  EXPECT_EQ(tail[4]->caption, "&Xonotic");
  EXPECT_EQ(tail[5]->caption, "Star Wars &Jedi Academy (OpenJK)");
  EXPECT_EQ(tail[6]->caption, "Jedi &Knight II: Jedi Outcast (jk2mv)");
  EXPECT_EQ(tail[7]->caption, "&Urban Terror");
  EXPECT_EQ(tail[8]->caption, "&Warfork");
  std::set<char> letters;
  for (const Command& command : CommandTable()) {
    if (command.popup != Popup::kGameMode || command.kind == CommandKind::kPanelLabel) continue;
    const std::size_t amp = command.caption.find('&');
    if (amp == std::string_view::npos) continue;
    const char letter = static_cast<char>(std::tolower(command.caption[amp + 1]));
    EXPECT_TRUE(letters.insert(letter).second) << command.caption;
  }
  EXPECT_EQ(letters, (std::set<char>{'l', 'o', 'e', 'x', 'j', 'k', 'u', 'w'}));
}

// Alt+9 reaches the ninth colour where the list has one.
TEST_F(NewModesTest, AltNineOnlyWhereTheListHasANinthColour) {
  const Command* nine = nullptr;
  for (const Command& command : CommandTable()) {
    if (command.shortcuts == "Alt+9") nine = &command;
  }
  ASSERT_NE(nine, nullptr);
  EXPECT_FALSE(IsEnabled(*nine, controller_));  // Quake III: eight colours
  controller_.ChooseMode(GameMode::kOpenArena);
  EXPECT_TRUE(IsEnabled(*nine, controller_));
  controller_.ChooseMode(GameMode::kQuake2);
  EXPECT_FALSE(IsEnabled(*nine, controller_));  // the list is greyed
}

}  // namespace
}  // namespace sigil::app
