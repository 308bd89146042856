// SPDX-License-Identifier: MIT
#include <algorithm>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "app/configure_controller.h"
#include "app/first_run.h"
#include "app/save_fakes.h"
#include "app/settings.h"
#include "platform/file_read.h"
#include "support/temp_folder.h"

namespace sigil::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ShownTexts;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

class ConfigureTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  std::string settings_ = folder_.File("sgc.ini");
  testing::TestFiles files_{settings_};
  testing::FakeMessages messages_;
  testing::FakeFolderBrowser browser_;
  ConfigureController dialog_{files_, browser_, messages_};
};

TEST_F(ConfigureTest, LoadsBrowsesAndSavesBothFolders) {
  WriteBytes(settings_, "[Sigilcraft]\r\nfirst=no\r\nq1config=/games/quake/id1\r\n");
  dialog_.Load();
  EXPECT_EQ(dialog_.folder(GameFolder::kQuake3), "");
  EXPECT_EQ(dialog_.folder(GameFolder::kQuake), "/games/quake/id1");

  browser_.answers = {"/games/q3/baseq3", ""};
  dialog_.Browse(GameFolder::kQuake3);
  dialog_.Browse(GameFolder::kQuake);  // cancelled: the folder is emptied
  EXPECT_EQ(dialog_.folder(GameFolder::kQuake3), "/games/q3/baseq3");
  EXPECT_EQ(dialog_.folder(GameFolder::kQuake), "");
  EXPECT_THAT(browser_.titles, ElementsAre("Please select a folder.", "Please select a folder."));

  EXPECT_EQ(dialog_.Save(), ConfigureSaveOutcome::kSaved);
  // q3config is new, so it follows the keys already there; q1config is
  // rewritten in place, empty.
  EXPECT_EQ(ReadBytes(settings_),
            "[Sigilcraft]\r\nfirst=no\r\nq1config=\r\nq3config=/games/q3/baseq3\r\n");
  EXPECT_THAT(ShownTexts(messages_), IsEmpty());
}

TEST_F(ConfigureTest, SaveWithoutASettingsFileCreatesItWithBothKeysInOrder) {
  dialog_.Load();
  EXPECT_EQ(dialog_.Save(), ConfigureSaveOutcome::kSaved);
  EXPECT_EQ(ReadBytes(settings_), "[Sigilcraft]\r\nq3config=\r\nq1config=\r\n");
}

TEST_F(ConfigureTest, SaveThatCannotWriteSaysWhichFileAndWhy) {
  ASSERT_TRUE(std::filesystem::create_directory(settings_));
  browser_.answers = {"/games/q3/baseq3"};
  dialog_.Browse(GameFolder::kQuake3);

  EXPECT_EQ(dialog_.Save(), ConfigureSaveOutcome::kFailed);

  EXPECT_THAT(ShownTexts(messages_), ElementsAre("The folders were not saved.\rCould not read \"" +
                                                 settings_ + "\": it is a folder, not a file."));
  EXPECT_EQ(dialog_.folder(GameFolder::kQuake3), "/games/q3/baseq3");  // kept for another try
}

TEST_F(ConfigureTest, SaveStopsAtTheFirstFailedWrite) {
  files_.fail_writes = true;
  EXPECT_EQ(dialog_.Save(), ConfigureSaveOutcome::kFailed);
  EXPECT_THAT(ShownTexts(messages_), ElementsAre("The folders were not saved.\rCould not write \"" +
                                                 settings_ + "\": No space left on device."));
}

struct FirstRunCase {
  const char* what;
  std::optional<std::string> settings;  // nothing: no settings file
  StartWindow expected;
  friend void PrintTo(const FirstRunCase& c, std::ostream* os) { *os << c.what; }
};

class FirstRunTest : public ConfigureTest, public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(FirstRunTest, WelcomesOnlyWhenFirstIsExactlyYes) {
  const FirstRunCase& c = GetParam();
  if (c.settings) WriteBytes(settings_, *c.settings);

  EXPECT_EQ(FirstRunCheck(files_, messages_), c.expected);

  if (c.expected == StartWindow::kMainWindow) {
    EXPECT_THAT(ShownTexts(messages_), IsEmpty());
    EXPECT_EQ(ReadBytes(settings_), c.settings);  // untouched, or still missing
  } else {
    EXPECT_THAT(ShownTexts(messages_), ElementsAre(kWelcomeMessage));
    EXPECT_EQ(ReadSetting(files_, kFirstRunKey), "no");
    EXPECT_EQ(FirstRunCheck(files_, messages_), StartWindow::kMainWindow);
    EXPECT_EQ(ShownTexts(messages_).size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRunTest,
    ::testing::Values(
        FirstRunCase{"NoSettingsFile", std::nullopt, StartWindow::kMainWindow},
        FirstRunCase{"NoFirstKey", "[Sigilcraft]\r\nq3config=/x\r\n", StartWindow::kMainWindow},
        FirstRunCase{"FirstNo", "[Sigilcraft]\r\nfirst=no\r\n", StartWindow::kMainWindow},
        FirstRunCase{"CaseCounts", "[Sigilcraft]\r\nfirst=Yes\r\n", StartWindow::kMainWindow},
        FirstRunCase{"FirstYes", "[Sigilcraft]\r\nfirst=yes\r\nq3config=/x\r\n",
                     StartWindow::kConfigureDialog},
        FirstRunCase{"BlanksAroundYesDoNotCount", "[sigilcraft]\r\n first = yes \r\n",
                     StartWindow::kConfigureDialog}),
    [](const ::testing::TestParamInfo<FirstRunCase>& info) { return info.param.what; });

// A settings file the program cannot read is told at the start rather than
// every setting silently taking its default; the file is left as it is.
TEST_F(ConfigureTest, FirstRunTellsOfASettingsFileTooLargeToRead) {
  WriteBytes(settings_, "[Sigilcraft]\r\nfirst=yes\r\n");
  std::filesystem::resize_file(settings_, platform::kMaxStoredTextFile + 1);

  EXPECT_EQ(FirstRunCheck(files_, messages_), StartWindow::kMainWindow);

  EXPECT_THAT(ShownTexts(messages_),
              ElementsAre(std::string(kSettingsNotRead) + "\rCould not read \"" + settings_ +
                          "\": it is larger than 16 MiB, too large for a settings file."));
  EXPECT_EQ(std::filesystem::file_size(settings_), platform::kMaxStoredTextFile + 1);
}

TEST(FirstRunMessageTest, ThreePiecesJoinedByCarriageReturnsAlone) {
  const std::string text = kWelcomeMessage;
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 2);
  EXPECT_TRUE(
      text.starts_with("THIS MESSAGE WILL ONLY APPEAR ONCE:\rThanks for choosing "
                       "Sigilcraft.\rSince this is your first time running Sigilcraft, "));
  EXPECT_TRUE(text.ends_with("feel free to send me an email."));
}

TEST_F(ConfigureTest, FirstRunThatCannotRecordNoSaysSoAndStillOpensConfigure) {
  WriteBytes(settings_, "[Sigilcraft]\r\nfirst=yes\r\n");
  files_.fail_writes = true;

  EXPECT_EQ(FirstRunCheck(files_, messages_), StartWindow::kConfigureDialog);

  EXPECT_THAT(ShownTexts(messages_),
              ElementsAre(kWelcomeMessage, "The settings were not saved.\rCould not write \"" +
                                               settings_ + "\": No space left on device."));
  EXPECT_EQ(ReadBytes(settings_), "[Sigilcraft]\r\nfirst=yes\r\n");
}

}  // namespace
}  // namespace sigil::app
