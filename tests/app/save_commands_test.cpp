// SPDX-License-Identifier: MIT
#include "app/save_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>

#include "app/save_fakes.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace sigil::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ShownTexts;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// The separator the commands join game folders and file names with.
const std::string kSep(1, platform::kPathSeparator);

ModeSettings Quake3Mode() {
  ModeSettings mode;
  mode.color_code = "^7";
  mode.code_style = CodeStyle::kColored;
  mode.line_prefix = "name \"";
  mode.line_suffix = "\"";
  mode.config_game = GameFolder::kQuake3;
  return mode;
}

ModeSettings QuakeWorldMode() {
  ModeSettings mode;
  mode.code_style = CodeStyle::kPlain;
  mode.line_prefix = "name \"";
  mode.line_suffix = "\"";
  mode.config_game = GameFolder::kQuake;
  return mode;
}

class SaveCommandsTest : public ::testing::Test {
 protected:
  // A name of two glyphs, the raw bytes of the code tables included.
  void Spell(const std::string& a, const std::string& b) {
    strip_.NewName(mode_);
    strip_.AddChar(Glyph{}, a, mode_);
    strip_.AddChar(Glyph{}, b, mode_);
  }

  void RecordFolders(const std::string& quake3, const std::string& quake) {
    WriteBytes(settings_, "[Sigilcraft]\r\nq3config=" + quake3 + "\r\nq1config=" + quake + "\r\n");
  }

  testing_support::ScopedEnv no_windir_{"WinDir", std::nullopt};
  TempFolder folder_;
  std::string settings_ = folder_.File("sgc.ini");
  testing::TestFiles files_{settings_};
  testing::FakeMessages messages_;
  testing::FakeFileDialogs dialogs_;
  NameStrip strip_;
  ModeSettings mode_ = Quake3Mode();
  SaveCommands commands_{{messages_, dialogs_, files_}, strip_, mode_};
};

TEST_F(SaveCommandsTest, SaveNameAsksWithTheCfgDialog) {
  {
    testing_support::ScopedEnv windir("WinDir", "/win");
    commands_.SaveNameScript();
  }
  commands_.SaveNameScript();

  ASSERT_EQ(dialogs_.save_requests.size(), 2u);
  const platform::SaveFileRequest& request = dialogs_.save_requests[0];
  EXPECT_EQ(request.title, "Save As...");
  ASSERT_EQ(request.filters.size(), 1u);
  EXPECT_EQ(request.filters[0].description, "Configuration File (*.Cfg)");
  EXPECT_EQ(request.filters[0].pattern, "*.Cfg");
  EXPECT_EQ(request.initial_name, "*.cfg");
  EXPECT_EQ(request.default_extension, "cfg");
  EXPECT_EQ(request.initial_dir, "/win");
  EXPECT_EQ(dialogs_.save_requests[1].initial_dir, "");
  // Cancel: nothing written, nothing said.
  EXPECT_THAT(ShownTexts(messages_), IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(settings_));
}

TEST_F(SaveCommandsTest, SaveNameAddsTheMarkedLineToNewAndExistingFiles) {
  Spell("A", "\x81");
  const std::string path = folder_.File("me.cfg");
  dialogs_.save_answers = {platform::SavedFile{path, "me.cfg"},
                           platform::SavedFile{path, "me.cfg"}};

  commands_.SaveNameScript();
  strip_.SelectSlot(2);
  strip_.DeleteSlot(mode_);  // counts although the Command Line box is not rebuilt
  commands_.SaveNameScript();

  EXPECT_EQ(ReadBytes(path),
            "\r\nname \"^7A^7\x81\" // SGC G2 v6.0\r\n"
            "\r\nname \"^7A\" // SGC G2 v6.0\r\n");
  const std::string saved =
      "File Saved!\rTo use this file go to the console and execute the file: me.cfg";
  EXPECT_THAT(ShownTexts(messages_), ElementsAre(saved, saved));
}

TEST_F(SaveCommandsTest, SaveNameThatCannotWriteSaysWhyAndNotSaved) {
  const std::string path = folder_.File("me.cfg");
  ASSERT_TRUE(std::filesystem::create_directory(path));
  dialogs_.save_answers = {platform::SavedFile{path, "me.cfg"}};

  commands_.SaveNameScript();

  EXPECT_THAT(ShownTexts(messages_), ElementsAre("The name was not saved.\rCould not open \"" +
                                                 path + "\": it is a folder, not a file."));
}

struct QuickSaveCase {
  const char* what;
  ModeSettings mode;
  std::optional<std::string> before;  // the config file's content; nothing: no file
  std::string after;
  std::vector<std::string> messages;  // "$" stands for the config file's path
  friend void PrintTo(const QuickSaveCase& c, std::ostream* os) { *os << c.what; }
};

class QuickSaveTest : public SaveCommandsTest,
                      public ::testing::WithParamInterface<QuickSaveCase> {};

TEST_P(QuickSaveTest, AddsTheLineAndSaysSoInOrder) {
  const QuickSaveCase& c = GetParam();
  mode_ = c.mode;
  Spell("A", "b");
  const std::string game_folder = folder_.File("game");
  ASSERT_TRUE(std::filesystem::create_directory(game_folder));
  RecordFolders(game_folder, game_folder);
  const std::string path =
      game_folder + kSep +
      (c.mode.config_game == GameFolder::kQuake3 ? "q3config.cfg" : "config.cfg");
  if (c.before) WriteBytes(path, *c.before);

  commands_.QuickSave();

  EXPECT_EQ(commands_.default_config_path(), path);
  EXPECT_EQ(ReadBytes(path), c.after);
  std::vector<std::string> expected;
  for (std::string text : c.messages) {
    if (const size_t at = text.find('$'); at != std::string::npos) text.replace(at, 1, path);
    expected.push_back(text);
  }
  EXPECT_EQ(ShownTexts(messages_), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuickSaveTest,
    ::testing::Values(
        QuickSaveCase{"Quake3ConfigPresent",
                      Quake3Mode(),
                      "seta name x\r\n",
                      "seta name x\r\n\r\nname \"^7A^7b\"\r\n",
                      {"File Saved to Default Config: $"}},
        QuickSaveCase{"Quake3NoConfig",
                      Quake3Mode(),
                      std::nullopt,
                      "\r\nname \"^7A^7b\" // SGC G2 v6.0\r\n",
                      {}},
        QuickSaveCase{"Quake3EmptyConfigCountsAsPresent",
                      Quake3Mode(),
                      "",
                      "\r\nname \"^7A^7b\"\r\n",
                      {"File Saved to Default Config: $"}},
        QuickSaveCase{"QuakeWorldConfigPresent",
                      QuakeWorldMode(),
                      "bind x y",
                      "bind x y\r\nname \"Ab\"\r\n",
                      {"File Saved to Default Config: $",
                       "File saved to: $\rYou will need to manually execute this script."}},
        QuickSaveCase{"QuakeWorldNoConfig",
                      QuakeWorldMode(),
                      std::nullopt,
                      "\r\nname \"Ab\" // SGC G2 v6.0\r\n",
                      {"File saved to: $\rYou will need to manually execute this script."}}),
    [](const ::testing::TestParamInfo<QuickSaveCase>& info) { return info.param.what; });

TEST_F(SaveCommandsTest, QuickSaveWithoutAFolderWritesNothing) {
  for (const ModeSettings& mode : {Quake3Mode(), QuakeWorldMode()}) {
    mode_ = mode;
    commands_.QuickSave();  // no settings file at all
    RecordFolders("", "");
    commands_.QuickSave();  // empty settings
    std::filesystem::remove(settings_);
  }
  EXPECT_EQ(commands_.default_config_path(), "");
  EXPECT_EQ(
      ShownTexts(messages_),
      std::vector<std::string>(4, "You have not configured Sigilcraft to utilize this feature."));
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

TEST_F(SaveCommandsTest, QuickSaveKeepsADoubledSeparator) {
  const std::string game_folder = folder_.File("baseq3");
  ASSERT_TRUE(std::filesystem::create_directory(game_folder));
  RecordFolders(game_folder + kSep, "");
  strip_.NewName(mode_);

  commands_.QuickSave();
  commands_.QuickSave();

  EXPECT_EQ(commands_.default_config_path(), game_folder + kSep + kSep + "q3config.cfg");
  EXPECT_EQ(ReadBytes(game_folder + "/q3config.cfg"),
            "\r\nname \"\" // SGC G2 v6.0\r\n\r\nname \"\"\r\n");
  EXPECT_THAT(ShownTexts(messages_), ElementsAre("File Saved to Default Config: " + game_folder +
                                                 kSep + kSep + "q3config.cfg"));
}

TEST_F(SaveCommandsTest, LongFolderSettingIsUsedWhole) {
  const std::string game_folder =
      folder_.File(std::string(200, 'd')) + kSep + std::string(100, 'e');
  std::filesystem::create_directories(game_folder);
  RecordFolders(game_folder, "");
  strip_.NewName(mode_);

  commands_.QuickSave();

  EXPECT_TRUE(std::filesystem::exists(game_folder + "/q3config.cfg"));
}

TEST_F(SaveCommandsTest, QuickSaveThatFailsShowsNoSuccessMessage) {
  mode_ = QuakeWorldMode();
  const std::string game_folder = folder_.File("id1");
  ASSERT_TRUE(std::filesystem::create_directory(game_folder));
  ASSERT_TRUE(std::filesystem::create_directory(game_folder + kSep + "config.cfg"));
  RecordFolders("", game_folder);

  commands_.QuickSave();

  EXPECT_THAT(ShownTexts(messages_),
              ElementsAre("The name was not saved.\rCould not open \"" + game_folder + kSep +
                          "config.cfg\": it is a folder, not a file."));
}

TEST_F(SaveCommandsTest, QuickSave1WritesWhereTheCallerPointsIt) {
  const std::string path = folder_.File("SGC-me.cfg");
  strip_.NewName(mode_);
  commands_.set_default_config_path(path);

  EXPECT_EQ(commands_.QuickSave1(), QuickSaveOutcome::kCreated);
  EXPECT_EQ(commands_.QuickSave1(), QuickSaveOutcome::kAppended);
  commands_.set_default_config_path("");
  EXPECT_EQ(commands_.QuickSave1(), QuickSaveOutcome::kNotConfigured);
  commands_.set_default_config_path(folder_.File("full.cfg"));
  files_.script_failure = FileFailure("write to", "full.cfg", "No space left on device");
  EXPECT_EQ(commands_.QuickSave1(), QuickSaveOutcome::kFailed);

  EXPECT_EQ(ReadBytes(path), "\r\nname \"\" // SGC G2 v6.0\r\n\r\nname \"\"\r\n");
  EXPECT_THAT(
      ShownTexts(messages_),
      ElementsAre("File Saved to Default Config: " + path,
                  "You have not configured Sigilcraft to utilize this feature.",
                  "The name was not saved.\rCould not write to \"full.cfg\": No space left on "
                  "device."));
}

TEST(JoinGamePathTest, JoinsWithOneSeparatorAndKeepsTheFoldersOwn) {
  EXPECT_EQ(JoinGamePath("q3" + kSep + "baseq3", "q3config.cfg"),
            "q3" + kSep + "baseq3" + kSep + "q3config.cfg");
  EXPECT_EQ(JoinGamePath("q3" + kSep + "baseq3" + kSep, "q3config.cfg"),
            "q3" + kSep + "baseq3" + kSep + kSep + "q3config.cfg");
}

}  // namespace
}  // namespace sigil::app
