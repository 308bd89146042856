#include "app/command_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/gamespy_fakes.h"
#include "app/main_fakes.h"
#include "app/recording_view.h"
#include "app/save_fakes.h"
#include "app/settings.h"
#include "support/recording_links.h"
#include "support/temp_folder.h"

namespace sigil::app {
namespace {

using testing::EventLog;

class LoggingClipboard : public platform::Clipboard {
 public:
  explicit LoggingClipboard(EventLog& log) : log_(log) {}
  void SetText(const std::string& text) override { log_.push_back("clipboard " + text); }

 private:
  EventLog& log_;
};

class LoggingWindow : public WindowActions {
 public:
  explicit LoggingWindow(EventLog& log) : log_(log) {}
  void OpenPopup(Popup popup) override {
    log_.push_back("popup " + std::string(PopupMenuOf(popup).object_name));
  }
  void ShowAbout() override { log_.push_back("about box"); }
  void Configure() override { log_.push_back("configure"); }
  void Exit() override { log_.push_back("exit"); }

 private:
  EventLog& log_;
};

// The access letter of a caption: the character after the first lone "&".
char AccessLetter(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] == '&') return caption[i + 1] == '&' ? (++i, '\0') : caption[i + 1];
  }
  return '\0';
}

TEST(CommandTableTest, NamesAreUniqueAndEveryLabelHasItsOwnAccessLetter) {
  std::set<std::string_view> names;
  std::set<char> label_letters;
  for (const Command& command : CommandTable()) {
    SCOPED_TRACE(command.object_name);
    ASSERT_FALSE(command.object_name.empty());
    EXPECT_TRUE(names.insert(command.object_name).second) << "objectName used twice";
    const bool runs = command.kind == CommandKind::kPanelLabel ||
                      command.kind == CommandKind::kMenuItem ||
                      command.kind == CommandKind::kButton || command.kind == CommandKind::kKey;
    EXPECT_EQ(command.run != nullptr, runs);
    if (command.kind == CommandKind::kPanelLabel) {
      // Alt and the letter open the label's command.
      const char letter = static_cast<char>(std::tolower(AccessLetter(command.caption)));
      EXPECT_NE(letter, '\0');
      EXPECT_TRUE(label_letters.insert(letter).second) << "Alt+" << letter << " taken twice";
    }
    if (command.kind == CommandKind::kMenuItem && !command.mode) {
      EXPECT_NE(AccessLetter(command.caption), '\0');
    }
  }
}

class CommandRunTest : public ::testing::Test {
 protected:
  CommandRunTest() {
    view_.Watch(controller_);
    controller_.StartUp();
  }

  void Run(std::string_view object_name) {
    const Command* command = FindCommand(object_name);
    ASSERT_TRUE(command) << object_name;
    RunCommand(*command, services_);
  }
  bool Enabled(std::string_view object_name) {
    return IsEnabled(*FindCommand(object_name), controller_);
  }

  EventLog log_;
  testing_support::TempFolder folder_;
  testing::TestFiles files_{folder_.File("sgc.ini")};
  testing::FakeMessages messages_{log_};
  testing::FakeSheetLoader sheets_;
  testing::FakeFileDialogs dialogs_;
  testing::RecordingView view_;
  MainController controller_{{messages_, sheets_, dialogs_, "/data"}, view_};
  SaveCommands saves_{{messages_, dialogs_, files_}, controller_.strip(), controller_.mode()};
  LoggingClipboard clipboard_{log_};
  testing::ScriptedInputBox input_{log_};
  testing::MemoryRegistry registry_{log_};
  testing::FakePictureWriter pictures_{log_};
  testing::RecordingLinks links_;
  LoggingWindow window_{log_};
  CommandServices services_{controller_, saves_,    messages_, clipboard_, dialogs_, files_,
                            input_,      registry_, pictures_, links_,     window_};
};

TEST_F(CommandRunTest, EachCommandDoesItsOwnThing) {
  controller_.PickCell(65);
  const std::map<std::string_view, EventLog> cases = {
      {"Label4", {"popup File"}},
      {"Label8", {"popup SelectGame"}},
      {"Label9", {"popup About"}},
      {"Label13", {"popup Edit"}},
      {"Label10", {"clipboard ^7A"}},
      {"Label11", {"clipboard name \"^7A^7\" //SGC G2 v6.0"}},
      {"Label12", {"message [Sigilcraft G2] " + std::string(kTipUsageNotice)}},
      {"options", {"configure"}},
      {"AboutHelp", {"about box"}},
      {"Exit", {"question [Exit?] Are you sure you want to exit?"}},
  };
  for (const auto& [name, expected] : cases) {
    log_.clear();
    Run(name);
    EXPECT_EQ(log_, expected) << name;
  }
  messages_.answer_yes = true;
  log_.clear();
  Run("Exit");
  EXPECT_EQ(log_.back(), "exit");

  controller_.SelectSlot(1);
  Run("Command1");  // Delete
  EXPECT_EQ(controller_.strip().raw_source(), "");
  Run("Undo");
  EXPECT_EQ(controller_.strip().raw_source(), "^7A");
  Run("NewName");
  EXPECT_EQ(controller_.strip().raw_source(), "");
  Run("Undo");
  Run("Redo");
  EXPECT_EQ(controller_.strip().raw_source(), "");
  Run("JumpGate");
  EXPECT_EQ(controller_.mode_label(), "Mode: JumpGate - ASCII Basic");
  EXPECT_TRUE(view_.ShowsTheState());
}

TEST_F(CommandRunTest, EnabledStatesFollowTheControllerAndDisabledCommandsDoNothing) {
  EXPECT_FALSE(Enabled("Undo"));
  EXPECT_FALSE(Enabled("Redo"));
  controller_.PickCell(65);
  EXPECT_TRUE(Enabled("Undo"));
  Run("Undo");
  EXPECT_FALSE(Enabled("Undo"));
  EXPECT_TRUE(Enabled("Redo"));
  Run("Redo");
  Run("Redo");  // nothing left to redo
  EXPECT_EQ(controller_.strip().raw_source(), "^7A");

  controller_.ChooseMode(GameMode::kJumpGate);
  for (const char* name : {"SaveName", "quicksave", "saveingamespy"}) {
    EXPECT_FALSE(Enabled(name)) << name;
  }
  EXPECT_TRUE(Enabled("NewName"));
  log_.clear();
  dialogs_.save_answers.push_back(platform::SavedFile{folder_.File("x.cfg"), "x.cfg"});
  Run("SaveName");
  Run("quicksave");
  Run("saveingamespy");
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(dialogs_.save_requests.empty());

  controller_.ChooseMode(GameMode::kQuake2);
  EXPECT_TRUE(Enabled("SaveName"));
  EXPECT_FALSE(Enabled("quicksave"));
}

// Compact colour codes: remembered in the settings file, and followed by
// the outputs and everything copied or saved from them.
TEST_F(CommandRunTest, CompactColourCodesAreSavedThenUsed) {
  controller_.PickCell(65);
  controller_.PickCell(66);
  const Command& item = *FindCommand("CompactColourCodes");
  ASSERT_TRUE(item.checked);
  EXPECT_FALSE(item.checked(controller_));

  Run("CompactColourCodes");
  EXPECT_TRUE(item.checked(controller_));
  EXPECT_EQ(ReadSetting(files_, kCompactCodesKey), "yes");
  log_.clear();
  Run("Label10");
  EXPECT_EQ(log_, (EventLog{"clipboard ^7AB"}));

  files_.fail_writes = true;
  log_.clear();
  Run("CompactColourCodes");
  EXPECT_TRUE(item.checked(controller_));
  EXPECT_EQ(controller_.strip().raw_source(), "^7AB");
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].rfind(std::string("message [Sigilcraft G2] ") + kColorCodesNotSaved + "\r", 0),
            0u)
      << log_[0];

  files_.fail_writes = false;
  Run("CompactColourCodes");
  EXPECT_FALSE(item.checked(controller_));
  EXPECT_EQ(ReadSetting(files_, kCompactCodesKey), "no");
  EXPECT_EQ(controller_.strip().raw_source(), "^7A^7B");
}

}  // namespace
}  // namespace sigil::app
