// SPDX-License-Identifier: MIT
// The GameSpy command with the real QuickSave1 and real files.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/gamespy_command.h"
#include "app/gamespy_fakes.h"
#include "app/save_fakes.h"
#include "core/formats/name_script.h"
#include "core/name/name_strip.h"
#include "support/temp_folder.h"

namespace sigil::app {
namespace {

using testing::ShownTexts;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

constexpr const char* kSaved = "Name saved to GameSpy!";
constexpr const char* kNotConfigured =
    "You have not configured Sigilcraft to utilize this feature.";

class GameSpyQuickSaveTest : public ::testing::Test {
 protected:
  GameSpyQuickSaveTest() {
    std::filesystem::create_directory(quake3_folder_);
    std::filesystem::create_directory(quake_folder_);
    WriteBytes(settings_, "[Sigilcraft]\r\nq3config=" + quake3_folder_ +
                              "\r\nq1config=" + quake_folder_ + "\r\n");
    mode_.code_style = CodeStyle::kPlain;
    mode_.line_prefix = "name \"";
    mode_.line_suffix = "\" //SGC G2 v6.0";
    strip_.NewName(mode_);
    (void)strip_.AddChar(Glyph{}, "\x90", mode_);
    (void)strip_.AddChar(Glyph{}, "A", mode_);
  }

  void Run(GameFolder game, const std::string& profile, const std::string& file) {
    mode_.config_game = game;
    input_.answers = {profile, file};
    SaveNameInGameSpy(game, {input_, messages_, registry_, scripts_});
  }

  std::string Added(bool marked) const {
    return "\r\n" + (marked ? MarkedNameLine(strip_, mode_) : ComposeNameLine(strip_, mode_)) +
           "\r\n";
  }

  TempFolder folder_;
  std::string quake3_folder_ = folder_.File("baseq3");
  std::string quake_folder_ = folder_.File("id1");
  std::string settings_ = folder_.File("sgc.ini");
  testing::TestFiles files_{settings_};
  testing::EventLog log_;
  testing::FakeMessages messages_;
  testing::FakeFileDialogs dialogs_;
  testing::ScriptedInputBox input_{log_};
  testing::MemoryRegistry registry_{log_};
  NameStrip strip_;
  ModeSettings mode_;
  SaveCommands saves_{{messages_, dialogs_, files_}, strip_, mode_};
  QuickSaveScripts scripts_{saves_, files_};
};

TEST_F(GameSpyQuickSaveTest, Quake3CreatesTheScriptThenAppendsToIt) {
  const std::string script = quake3_folder_ + platform::kPathSeparator + "SGC-myname.cfg";
  Run(GameFolder::kQuake3, "Clan", "myname");
  EXPECT_EQ(ReadBytes(script), Added(true));
  EXPECT_EQ(ShownTexts(messages_), std::vector<std::string>{kSaved});

  Run(GameFolder::kQuake3, "Clan", "myname");
  EXPECT_EQ(ReadBytes(script), Added(true) + Added(false));
  EXPECT_EQ(ShownTexts(messages_),
            (std::vector<std::string>{kSaved, kSaved, "File Saved to Default Config: " + script}));
  EXPECT_EQ(registry_.QueryRegValue(RegRoot::kCurrentUser,
                                    "Software\\GameSpy\\GameSpy 3D\\Profiles\\Clan\\Quake3",
                                    "Custom CFG"),
            "SGC-myname.cfg");
}

TEST_F(GameSpyQuickSaveTest, QuakeWorldReportsTheScriptBeforeTheProfile) {
  const std::string script = quake_folder_ + platform::kPathSeparator + "SGC-myname.cfg.cfg";
  Run(GameFolder::kQuake, "Clan", "myname.cfg");
  Run(GameFolder::kQuake, "Clan", "myname.cfg");
  EXPECT_EQ(ReadBytes(script), Added(true) + Added(false));
  EXPECT_EQ(ShownTexts(messages_),
            (std::vector<std::string>{kSaved, "File Saved to Default Config: " + script, kSaved}));
}

TEST_F(GameSpyQuickSaveTest, WithoutARecordedFolderNoScriptIsWritten) {
  WriteBytes(settings_, "[Sigilcraft]\r\n");
  Run(GameFolder::kQuake3, "Clan", "myname");
  Run(GameFolder::kQuake, "Clan", "myname");
  EXPECT_EQ(ShownTexts(messages_),
            (std::vector<std::string>{kSaved, kNotConfigured, kNotConfigured, kSaved}));
  EXPECT_TRUE(std::filesystem::is_empty(quake3_folder_));
  EXPECT_TRUE(std::filesystem::is_empty(quake_folder_));
}

TEST_F(GameSpyQuickSaveTest, AnAnswerReachingOutOfTheFolderWritesNothing) {
  // A folder whose name starts as the script's would let "../" climb out.
  std::filesystem::create_directory(quake3_folder_ + "/SGC-x");
  Run(GameFolder::kQuake3, "Clan", "x/../../escaped");
  Run(GameFolder::kQuake3, "Clan", "..");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.path())) {
    names.insert(entry.path().lexically_relative(folder_.path()).generic_string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"baseq3", "baseq3/SGC-x", "id1", "sgc.ini"}));
  EXPECT_EQ(registry_.file.Serialize(), "REGEDIT4\r\n");
  EXPECT_EQ(ShownTexts(messages_).size(), 2u);
}

}  // namespace
}  // namespace sigil::app
