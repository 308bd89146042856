// SPDX-License-Identifier: MIT
#include "app/command_table.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/gamespy_fakes.h"
#include "app/main_fakes.h"
#include "app/recording_view.h"
#include "app/save_fakes.h"
#include "app/settings.h"
#include "support/file_reader_checks.h"
#include "support/recording_links.h"
#include "support/temp_folder.h"

namespace sigil::app {
namespace {

using testing::EventLog;

// Runs the commands of the table against fakes that append to one shared EventLog, so a test sees
// both what a command called and in what order. Two tests walk CommandTable() itself; the others
// use CommandRunTest, which hands a controller, the save commands and the fakes to RunCommand as
// one CommandServices. A test first sets the answers its dialogs and clipboard will give, clears
// the log, runs a command, and then compares the log, the controller's strip and, where a setting
// is involved, the settings file. A dialog answer left empty stands for Cancel.
class LoggingClipboard : public platform::Clipboard {
 public:
  explicit LoggingClipboard(EventLog& log) : log_(log) {}
  void SetText(const std::string& text) override { log_.push_back("clipboard " + text); }
  // The log takes the size alone, as in "clipboard picture 640x32"; the pixels are kept in
  // `image`.
  void SetImage(const Canvas& picture) override {
    log_.push_back("clipboard picture " + std::to_string(picture.width) + "x" +
                   std::to_string(picture.height));
    image = picture;
  }
  // A set `answer` wins and ignores max_bytes, which lets a test claim any size or an owner that
  // stayed silent. Otherwise the size is reported in full, but a text longer than max_bytes comes
  // back empty: with a limit of 4, "ABCDE" gives size 5 and no text.
  [[nodiscard]] platform::ClipboardText Text(std::size_t max_bytes) override {
    if (answer) return *answer;
    platform::ClipboardText taken;
    taken.size = text.size();
    if (text.size() <= max_bytes) taken.text = text;
    return taken;
  }

  std::string text;
  // What the clipboard answers in place of `text`, when set.
  std::optional<platform::ClipboardText> answer;
  Canvas image;

 private:
  EventLog& log_;
};

// The window's side of the commands. The three Ask methods log the value the dialog would open on
// before they return their preset answer, so a test can check that start value even when the
// answer is Cancel.
class LoggingWindow : public WindowActions {
 public:
  explicit LoggingWindow(EventLog& log) : log_(log) {}
  void OpenPopup(Popup popup) override {
    log_.push_back("popup " + std::string(PopupMenuOf(popup).object_name));
  }
  void ShowAbout() override { log_.push_back("about box"); }
  void Configure() override { log_.push_back("configure"); }
  [[nodiscard]] std::optional<EffectAnswer> AskColorEffect(const EffectChoice& start) override {
    log_.push_back("colour effect " + EffectSettingText(start));
    return effect_answer;
  }
  [[nodiscard]] std::optional<Rgb> AskColor(Rgb start) override {
    log_.push_back("colour dialog " + std::to_string(start.r) + " " + std::to_string(start.g) +
                   " " + std::to_string(start.b));
    return color_answer;
  }
  [[nodiscard]] std::optional<PictureOptions> AskPictureOptions(
      const PictureOptions& start) override {
    log_.push_back("picture options " + PictureOptionsText(start));
    return picture_answer;
  }
  void Exit() override { log_.push_back("exit"); }
  // Answers without a log entry, so a command that asks for the focus does not disturb the log a
  // test expects.
  [[nodiscard]] bool TextBoxHasFocus() const override { return text_box_focus; }

  bool text_box_focus = false;
  std::optional<EffectAnswer> effect_answer;     // nothing: Cancel
  std::optional<Rgb> color_answer;               // nothing: Cancel
  std::optional<PictureOptions> picture_answer;  // nothing: Cancel

 private:
  EventLog& log_;
};

// The Import name dialog, answered from a script: the text to return, or
// nothing for Cancel.
class ScriptedImportPrompt : public ImportPrompt {
 public:
  explicit ScriptedImportPrompt(EventLog& log) : log_(log) {}
  [[nodiscard]] std::optional<std::string> Ask(const std::string& text) override {
    log_.push_back("import dialog " + text);
    return answer;
  }
  std::optional<std::string> answer;

 private:
  EventLog& log_;
};

// The access letter of a caption: the character after the first lone "&".
char AccessLetter(std::string_view caption) {
  // The bound is i + 1 < size() because the character after the "&" is read: a caption ending in
  // "&" has none, and with an empty caption size() - 1 would wrap round to a huge unsigned number.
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
    // The four kinds a user can trigger must carry a function to run; an entry of another kind
    // must have none, so the comparison below checks both directions.
    const bool runs = command.kind == CommandKind::kPanelLabel ||
                      command.kind == CommandKind::kMenuItem ||
                      command.kind == CommandKind::kButton || command.kind == CommandKind::kKey;
    EXPECT_EQ(command.run != nullptr, runs);
    if (command.kind == CommandKind::kPanelLabel) {
      // Alt and the letter open the label's command.
      const char letter = static_cast<char>(std::tolower(AccessLetter(command.caption)));
      EXPECT_NE(letter, '\0');
      // insert() returns false in `second` when the letter is already there, which is how a
      // duplicate shows. Only panel labels share this set; a menu item may reuse a label's letter.
      EXPECT_TRUE(label_letters.insert(letter).second) << "Alt+" << letter << " taken twice";
    }
    // The items that choose a mode are exempt: they may do without an access letter.
    if (command.kind == CommandKind::kMenuItem && !command.mode) {
      EXPECT_NE(AccessLetter(command.caption), '\0');
    }
  }
}

// Code and tests find a command by its id: each id names one command, but
// the Game/Mode items, the colour keys, the submenus and the separators,
// which are found by their mode or row.
TEST(CommandTableTest, EachCommandIsFoundByItsId) {
  for (const Command& command : CommandTable()) {
    SCOPED_TRACE(command.object_name);
    // Addresses are compared, not contents. A lookup returns one entry for an id, so if two
    // entries shared it, at least one of them would get the other's address back and fail. Ids
    // that several entries share are looked up by their mode, colour row or recent index instead.
    switch (command.id) {
      case CommandId::kChooseMode:
        // `mode` is an optional that the next line dereferences, so an entry without one must end
        // the test here.
        ASSERT_TRUE(command.mode);
        EXPECT_EQ(&ModeCommandOf(*command.mode), &command);
        break;
      case CommandId::kChooseColor:
        EXPECT_EQ(&ColorCommandOf(command.color_row), &command);
        break;
      case CommandId::kRecentDesign:
        EXPECT_EQ(&RecentDesignCommandOf(command.recent), &command);
        break;
      case CommandId::kModeSubmenu:
      case CommandId::kSeparator:
        break;
      default:
        EXPECT_EQ(&CommandOf(command.id), &command) << "the id names another command too";
    }
  }
}

// One controller with its whole surroundings, made afresh for each test. The order of the members
// matters, since C++ initialises them as declared: log_ comes before the fakes built on it,
// folder_ before the settings file inside it, controller_ before saves_, which takes its strip and
// mode, and services_ last because it takes nearly all of them.
class CommandRunTest : public ::testing::Test {
 protected:
  CommandRunTest() {
    view_.Watch(controller_);
    controller_.StartUp();
  }

  // Goes through RunCommand rather than calling command.run, so that whatever RunCommand does
  // around the call is tested too.
  void Run(const Command& command) { RunCommand(command, services_); }
  bool Enabled(CommandId id) { return IsEnabled(CommandOf(id), controller_); }

  EventLog log_;
  testing_support::TempFolder folder_;
  testing::TestFiles files_{folder_.File("sgc.ini")};
  testing::FakeMessages messages_{log_};
  testing::FakeSheetLoader sheets_;
  testing::FakeFileDialogs dialogs_;
  testing::RecordingView view_;
  testing::CountingBeeper beeper_;
  MainController controller_{{messages_, sheets_, dialogs_, "/data", beeper_}, view_};
  SaveCommands saves_{{messages_, dialogs_, files_}, controller_.strip(), controller_.mode()};
  LoggingClipboard clipboard_{log_};
  testing::ScriptedInputBox input_{log_};
  testing::MemoryRegistry registry_{log_};
  testing::FakePictureWriter pictures_{log_};
  testing::RecordingLinks links_;
  LoggingWindow window_{log_};
  ScriptedImportPrompt prompt_{log_};
  testing::InlineWork work_;
  CommandServices services_{controller_, saves_,    messages_,
                            clipboard_,  dialogs_,  files_,
                            input_,      registry_, pictures_,
                            links_,      window_,   platform::SystemFileReader(),
                            prompt_,     work_,     platform::SystemDesignFiles()};
};

TEST_F(CommandRunTest, EachCommandDoesItsOwnThing) {
  // Cell 65 is "A". In the starting white it is written "^7A", which the two copy commands below
  // must put on the clipboard; the command line also closes the name with "^7".
  controller_.PickCell(65);
  const std::map<CommandId, EventLog> cases = {
      {CommandId::kFilePanel, {"popup File"}},
      {CommandId::kGameModePanel, {"popup SelectGame"}},
      {CommandId::kHelpPanel, {"popup About"}},
      {CommandId::kEditPanel, {"popup Edit"}},
      {CommandId::kCopyRawSource, {"clipboard ^7A"}},
      {CommandId::kCopyCommandLine, {"clipboard name \"^7A^7\" //SGC G2 v6.0"}},
      {CommandId::kTipUsage, {"message [Sigilcraft G2] " + std::string(kTipUsageNotice)}},
      {CommandId::kConfigure, {"configure"}},
      {CommandId::kAbout, {"about box"}},
      {CommandId::kExit, {"question [Exit?] Are you sure you want to exit?"}},
  };
  // A map is walked in the order of its keys, not in the order written above, so none of these
  // commands may change the name or depend on another having run.
  for (const auto& [id, expected] : cases) {
    log_.clear();
    Run(CommandOf(id));
    EXPECT_EQ(log_, expected) << CommandOf(id).object_name;
  }
  // With the question refused, as above, the log held the question alone. Accepted, "exit" must
  // follow it, so only the last entry is checked.
  messages_.answer_yes = true;
  log_.clear();
  Run(CommandOf(CommandId::kExit));
  EXPECT_EQ(log_.back(), "exit");

  controller_.SelectSlot(1);
  Run(CommandOf(CommandId::kDeleteSlot));  // Delete
  EXPECT_EQ(controller_.strip().raw_source(), "");
  Run(CommandOf(CommandId::kUndo));
  EXPECT_EQ(controller_.strip().raw_source(), "^7A");
  Run(CommandOf(CommandId::kNewName));
  EXPECT_EQ(controller_.strip().raw_source(), "");
  // Undo brings "^7A" back and Redo clears it again. The name is empty before and after this pair,
  // so the Redo is what the check below depends on.
  Run(CommandOf(CommandId::kUndo));
  Run(CommandOf(CommandId::kRedo));
  EXPECT_EQ(controller_.strip().raw_source(), "");
  Run(ModeCommandOf(GameMode::kJumpGate));
  EXPECT_EQ(controller_.mode_label(), "Mode: JumpGate - ASCII Basic");
  EXPECT_TRUE(view_.ShowsTheState());
}

TEST_F(CommandRunTest, EnabledStatesFollowTheControllerAndDisabledCommandsDoNothing) {
  // Starting up must not count as a change that can be undone.
  EXPECT_FALSE(Enabled(CommandId::kUndo));
  EXPECT_FALSE(Enabled(CommandId::kRedo));
  controller_.PickCell(65);
  EXPECT_TRUE(Enabled(CommandId::kUndo));
  Run(CommandOf(CommandId::kUndo));
  EXPECT_FALSE(Enabled(CommandId::kUndo));
  EXPECT_TRUE(Enabled(CommandId::kRedo));
  Run(CommandOf(CommandId::kRedo));
  // The Redo before this one used up the only undone step. Running the command again while it is
  // disabled must neither repeat the pick, which would give two glyphs, nor fail.
  Run(CommandOf(CommandId::kRedo));  // nothing left to redo
  EXPECT_EQ(controller_.strip().raw_source(), "^7A");

  // This mode offers none of the three saves, while commands that do not save stay enabled.
  controller_.ChooseMode(GameMode::kJumpGate);
  const CommandId saves[] = {CommandId::kSaveName, CommandId::kQuickSave,
                             CommandId::kSaveInGameSpy};
  for (const CommandId id : saves) {
    EXPECT_FALSE(Enabled(id)) << CommandOf(id).object_name;
  }
  EXPECT_TRUE(Enabled(CommandId::kNewName));
  log_.clear();
  // An answer is queued although no dialog should open: were Save name to run after all, it would
  // find a file to write to and leave a request behind, which the checks below would catch.
  dialogs_.save_answers.push_back(platform::SavedFile{folder_.File("x.cfg"), "x.cfg"});
  Run(CommandOf(CommandId::kSaveName));
  Run(CommandOf(CommandId::kQuickSave));
  Run(CommandOf(CommandId::kSaveInGameSpy));
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(dialogs_.save_requests.empty());

  // The saves are enabled one by one, not as a group: this mode allows saving to a file but not
  // the quick save.
  controller_.ChooseMode(GameMode::kQuake2);
  EXPECT_TRUE(Enabled(CommandId::kSaveName));
  EXPECT_FALSE(Enabled(CommandId::kQuickSave));
}

// Compact colour codes: remembered in the settings file, and followed by
// the outputs and everything copied or saved from them.
TEST_F(CommandRunTest, CompactColourCodesAreSavedThenUsed) {
  // Two glyphs of one colour are the smallest name that tells the codes apart: "^7A^7B" with a
  // code for each glyph, "^7AB" when a code is written only where the colour changes.
  controller_.PickCell(65);
  controller_.PickCell(66);
  const Command& item = CommandOf(CommandId::kCompactColorCodes);
  ASSERT_TRUE(item.checked);
  EXPECT_FALSE(item.checked(controller_));

  Run(CommandOf(CommandId::kCompactColorCodes));
  EXPECT_TRUE(item.checked(controller_));
  EXPECT_EQ(ReadSetting(files_, kCompactCodesKey), "yes");
  log_.clear();
  Run(CommandOf(CommandId::kCopyRawSource));
  EXPECT_EQ(log_, (EventLog{"clipboard ^7AB"}));

  // The setting is written before it takes effect. When the write fails, the item stays checked
  // and the name keeps its compact form, so the window and the settings file still agree.
  files_.fail_writes = true;
  log_.clear();
  Run(CommandOf(CommandId::kCompactColorCodes));
  EXPECT_TRUE(item.checked(controller_));
  EXPECT_EQ(controller_.strip().raw_source(), "^7AB");
  ASSERT_EQ(log_.size(), 1u);
  // rfind(prefix, 0) looks at position 0 alone, so this asks whether the message starts with the
  // prefix. What follows the "\r" is left open.
  EXPECT_EQ(log_[0].rfind(std::string("message [Sigilcraft G2] ") + kColorCodesNotSaved + "\r", 0),
            0u)
      << log_[0];

  files_.fail_writes = false;
  Run(CommandOf(CommandId::kCompactColorCodes));
  EXPECT_FALSE(item.checked(controller_));
  EXPECT_EQ(ReadSetting(files_, kCompactCodesKey), "no");
  EXPECT_EQ(controller_.strip().raw_source(), "^7A^7B");
}

// Xonotic's "Custom colour..." row: the system's colour dialog, its answer
// as the nearest "^xRGB", kept first among at most eight in the settings and
// chosen for the next glyphs; Cancel changes nothing.
TEST_F(CommandRunTest, CustomColoursAreAskedForKeptAndChosen) {
  controller_.ChooseMode(GameMode::kXonotic);
  const int ask = controller_.custom_color_row();
  ASSERT_EQ(ask, 10);  // after the ten palette colours
  EXPECT_EQ(controller_.ColorRowNames()[10], "Custom colour...");

  // One hex digit covers steps of 17: 255 / 17 = 15, 136 / 17 = 8 and 0 give the digits F, 8 and
  // 0.
  window_.color_answer = Rgb{255, 136, 0};
  AskCustomColor(services_);
  EXPECT_EQ(controller_.custom_colors(), std::vector<int>{kRgbColor + 0xF80});
  EXPECT_EQ(controller_.ColorRowNames().back(), "Custom ^xF80");
  // Rows 0 to 9 are the palette and row 10 asks for a colour, so the first custom colour is row
  // 11. It is chosen at once, as the next pick shows.
  EXPECT_EQ(controller_.color_row(), 11);
  EXPECT_EQ(ReadSetting(files_, kCustomColorsKey), "F80");
  controller_.PickCell('A');
  EXPECT_EQ(controller_.strip().raw_source(), "^xF80A");

  // Grey 837E7C: ^9 (half bright, 808080) looks nearer than any "^xRGB"
  // (^x877 is the nearest of those), so its row is chosen and no custom
  // colour is added.
  window_.color_answer = Rgb{0x83, 0x7E, 0x7C};
  AskCustomColor(services_);
  EXPECT_EQ(controller_.color_row(), 9);
  EXPECT_EQ(controller_.custom_colors(), std::vector<int>{kRgbColor + 0xF80});

  // Nine more: the latest first, eight kept; the dialog opens on the last.
  for (int k = 0; k < 9; ++k) {
    // Green goes up one digit per pass while blue stays at F, so k = 8 gives 17 * 8 = 136, which
    // is 08F. With the newest first and eight kept, the list runs from 08F down to 01F, and the
    // earlier F80 has dropped off the end.
    window_.color_answer = Rgb{0, static_cast<std::uint8_t>(17 * k), 255};
    AskCustomColor(services_);
  }
  EXPECT_EQ(controller_.custom_colors().size(), 8u);
  EXPECT_EQ(controller_.custom_colors().front(), kRgbColor + 0x08F);
  EXPECT_EQ(ReadSetting(files_, kCustomColorsKey), "08F 07F 06F 05F 04F 03F 02F 01F");
  log_.clear();
  // An empty answer is Cancel. The dialog still opens, on 0 136 255, which is 08F, the colour
  // chosen last.
  window_.color_answer.reset();
  const NameStrip before = controller_.strip();
  AskCustomColor(services_);
  EXPECT_EQ(log_, (EventLog{"colour dialog 0 136 255"}));
  EXPECT_EQ(controller_.strip(), before);

  // A new window finds them in the settings; other schemes have no such row.
  MainController next{{messages_, sheets_, dialogs_, "/data", beeper_}, view_};
  next.StartUp();
  // The new controller gets the colours from the settings text, so this checks that what was
  // written can be read back in the same order.
  next.SetCustomColors(ParseCustomColors(ReadSetting(files_, kCustomColorsKey)));
  next.ChooseMode(GameMode::kXonotic);
  EXPECT_EQ(next.custom_colors(), controller_.custom_colors());
  next.ChooseMode(GameMode::kEnemyTerritory);
  // -1 means the scheme has no row that asks for a colour; its rows are then the 32 palette
  // colours alone.
  EXPECT_EQ(next.custom_color_row(), -1);
  EXPECT_EQ(next.ColorRowNames().size(), 32u);
}

// Edit > Colour effect: the dialog opens on the last choice kept (a rainbow
// with the fit the first time); OK keeps the new one, switches on the compact
// codes the name needs, and recolours the name as one undo step.
TEST_F(CommandRunTest, ColourEffectKeepsItsChoiceAndRecoloursInOneStep) {
  // Twenty-five letters fill the strip. With a code for each glyph the name takes 25 * 3 = 75
  // bytes, far past the limit of 35, so a choice with several colours needs compact codes.
  for (const char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXY")) controller_.PickCell(c);
  const NameStrip before = controller_.strip();
  log_.clear();
  Run(CommandOf(CommandId::kColorEffect));  // cancelled
  EXPECT_EQ(log_, (EventLog{"colour effect rainbow glyph fit 2 ff0000 0000ff ffff00 00ff00"}));
  EXPECT_EQ(controller_.strip(), before);
  EXPECT_EQ(ReadSetting(files_, kColorEffectKey), "");

  EffectChoice gradient{.effect = {.kind = EffectKind::kGradient}};
  window_.effect_answer = EffectAnswer{gradient, ColorCodes::kCompact};
  Run(CommandOf(CommandId::kColorEffect));
  EXPECT_EQ(ReadSetting(files_, kColorEffectKey), EffectSettingText(gradient));
  EXPECT_EQ(ReadSetting(files_, kCompactCodesKey), "yes");
  EXPECT_EQ(controller_.mode().color_codes, ColorCodes::kCompact);
  // With compact codes a name of 25 glyphs takes 25 bytes plus 2 for each code, so at most five
  // codes stay within 35. The gradient must still begin in red on A and end in blue on Y.
  EXPECT_LE(controller_.strip().raw_source().size(), 35u);
  EXPECT_EQ(controller_.strip().raw_source().substr(0, 3), "^1A");
  EXPECT_EQ(controller_.strip().slot(25).code, "^4Y");
  EXPECT_TRUE(view_.ShowsTheState());
  Run(CommandOf(CommandId::kUndo));  // one step takes back every colour
  // Slots are numbered from 1, so the loop includes kSlotCount.
  for (int k = 1; k <= kSlotCount; ++k) {
    EXPECT_EQ(controller_.strip().slot(k), before.slot(k)) << k;
  }

  // The undo took back the colours but not the remembered choice: the dialog must open on the
  // gradient, no longer on the rainbow.
  log_.clear();
  window_.effect_answer.reset();
  Run(CommandOf(CommandId::kColorEffect));
  EXPECT_EQ(log_, (EventLog{"colour effect " + EffectSettingText(gradient)}));

  // Compact codes the name needs but the settings file will not keep: the
  // name is left as it is.
  controller_.SetColorCodes(ColorCodes::kEveryGlyph);
  files_.fail_writes = true;
  window_.effect_answer = EffectAnswer{{}, ColorCodes::kCompact};
  const NameStrip unchanged = controller_.strip();
  log_.clear();
  Run(CommandOf(CommandId::kColorEffect));
  EXPECT_EQ(controller_.strip(), unchanged);
  EXPECT_EQ(controller_.mode().color_codes, ColorCodes::kEveryGlyph);
  // Entry 0 is the dialog itself. The effect and the codes are two settings, each with its own
  // message when its write fails; the failed write of the codes is the one that keeps the name
  // from being recoloured.
  ASSERT_EQ(log_.size(), 3u);
  EXPECT_EQ(log_[1].rfind(std::string("message [Sigilcraft G2] ") + kColorEffectNotSaved, 0), 0u);
  EXPECT_EQ(log_[2].rfind(std::string("message [Sigilcraft G2] ") + kColorCodesNotSaved, 0), 0u);

  // With a selection, its glyphs alone.
  files_.fail_writes = false;
  // The selection runs from slot 3, "C", to slot 25, "Y", both included. Slot 2 lies just outside
  // it and shows whether the recolouring starts too early.
  controller_.SelectSlot(3);
  controller_.ExtendSelectionTo(25);
  ASSERT_EQ(controller_.selection(), (std::pair{3, 25}));
  window_.effect_answer = EffectAnswer{
      {.effect = {.kind = EffectKind::kOneColor, .colors = {{{0, 255, 0}}}}, .fit = true},
      ColorCodes::kEveryGlyph};
  Run(CommandOf(CommandId::kColorEffect));
  EXPECT_EQ(controller_.strip().slot(2), unchanged.slot(2));
  EXPECT_EQ(controller_.strip().slot(3).code, "^2C");
  EXPECT_EQ(controller_.strip().slot(25).code, "^2Y");

  // Greyed where the mode has no colours.
  controller_.ChooseMode(GameMode::kQuake2);
  EXPECT_FALSE(Enabled(CommandId::kColorEffect));
}

// The colours are those the dialog showed for the codes it ended on: with
// every glyph's code chosen there, a long rainbow is one colour.
TEST_F(CommandRunTest, ColourEffectKeepsTheCodesTheDialogEndedOn) {
  for (const char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXY")) controller_.PickCell(c);
  // The default effect is the fitted rainbow. At three bytes a glyph the 25 glyphs take 75 bytes
  // in whatever colours, so no number of steps fits in 35, and the fit falls back to the rainbow's
  // first colour for the whole name.
  window_.effect_answer = EffectAnswer{{}, ColorCodes::kEveryGlyph};
  Run(CommandOf(CommandId::kColorEffect));
  EXPECT_EQ(controller_.mode().color_codes, ColorCodes::kEveryGlyph);
  EXPECT_EQ(controller_.strip().slot(1).code, "^1A");
  EXPECT_EQ(controller_.strip().slot(25).code, "^1Y");
}

}  // namespace
}  // namespace sigil::app

namespace sigil::app {
namespace {

using testing_support::ReadBytes;
using testing_support::WriteBytes;

TEST_F(CommandRunTest, PasteReplacesTheNameAsOneUndoStep) {
  controller_.PickCell('Z');
  clipboard_.text = "name \"^1B^^0o^7\" //SGC G2 v6.0";
  Run(CommandOf(CommandId::kPasteName));
  // Only the name inside the quotes is taken: the closing "^7" and the comment are dropped, and
  // command_line() writes them again. Two slots are filled, so the cursor waits on slot 3.
  EXPECT_EQ(controller_.strip().raw_source(), "^1B^^0o");
  EXPECT_EQ(controller_.strip().command_line(), "name \"^1B^^0o^7\" //SGC G2 v6.0");
  EXPECT_EQ(controller_.strip().cursor_slot(), 3);
  // Each glyph comes from its colour's sheet.
  EXPECT_EQ(controller_.strip().slot(2).glyph->At(0, 0),
            testing::FakeSheetLoader::ColourOf("/data/q3a/q3-black.gif"));
  // The paste replaced the old name, and a single undo must bring all of it back.
  Run(CommandOf(CommandId::kUndo));
  EXPECT_EQ(controller_.strip().raw_source(), "^7Z");
  Run(CommandOf(CommandId::kRedo));
  EXPECT_EQ(controller_.strip().raw_source(), "^1B^^0o");

  // A name that fills all 25 slots leaves no free slot for the cursor, which then takes the value
  // kFullCursor.
  clipboard_.text = std::string(25, 'x');
  Run(CommandOf(CommandId::kPasteName));
  EXPECT_EQ(controller_.strip().cursor_slot(), kFullCursor);
}

TEST_F(CommandRunTest, PasteRefusesWhatCannotBeDecodedAndChangesNothing) {
  controller_.PickCell('Z');
  const NameStrip before = controller_.strip();
  // Positions count characters from 1. Of 31 glyphs the 26th is the first without a slot. The last
  // text holds the two bytes D0 96, which UTF-8 reads as one character: 0x10 * 64 + 0x16 = 0x416,
  // so the message says character 2 and names U+0416.
  for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
           {"Bo_b", "character 3: no cell of this mode yields \"_\" (byte 5F)"},
           {std::string(31, 'x'), "character 26: the name has 31 glyphs; the strip holds 25"},
           {"", "the name is empty"},
           {"A\xD0\x96", "character 2: \"\xD0\x96\" (U+0416) is not a Windows-1252 character"}}) {
    log_.clear();
    clipboard_.text = text;
    Run(CommandOf(CommandId::kPasteName));
    EXPECT_EQ(log_,
              EventLog{"message [Sigilcraft G2] Could not import the name from the clipboard: " +
                       message + "."});
    EXPECT_EQ(controller_.strip(), before);
  }
  // The refused pastes must not have added undo steps: one Undo has to reach the picked "Z" and
  // leave the strip empty.
  Run(CommandOf(CommandId::kUndo));  // the pick is still the last change
  EXPECT_EQ(controller_.strip().raw_source(), "");

  // The text boxes keep Ctrl+V to themselves.
  window_.text_box_focus = true;
  clipboard_.text = "AB";
  Run(CommandOf(CommandId::kPasteName));
  EXPECT_EQ(controller_.strip().raw_source(), "");
}

// A clipboard past the limit is refused unread with its size; at the limit
// the text is decoded as any other.
TEST_F(CommandRunTest, PasteRefusesATextPastTheLimitSayingHowLarge) {
  controller_.PickCell('Z');
  const NameStrip before = controller_.strip();
  // An exact size is rounded up to the next tenth: one byte over 16 MiB reads 16.1, so the message
  // cannot claim that 16.0 is more than 16. At the limit itself the text is decoded, and then
  // fails on its 26th glyph like a shorter one.
  const std::pair<std::size_t, std::string> cases[] = {
      {kMaxPasteBytes + 1,
       "Could not import the name from the clipboard: it holds 16.1 MiB of text; no name or "
       "config takes more than 16 MiB."},
      {kMaxPasteBytes * 5 / 2,
       "Could not import the name from the clipboard: it holds 40.0 MiB of text; no name or "
       "config takes more than 16 MiB."},
      {kMaxPasteBytes,
       "Could not import the name from the clipboard: character 26: the name has 16777216 "
       "glyphs; the strip holds 25."},
  };
  for (const auto& [size, message] : cases) {
    log_.clear();
    clipboard_.text.assign(size, 'x');
    Run(CommandOf(CommandId::kPasteName));
    EXPECT_EQ(log_, EventLog{"message [Sigilcraft G2] " + message});
    EXPECT_EQ(controller_.strip(), before);
  }
  // A text refused part way says what it passed, never reading as the limit;
  // an owner that never answered is named.
  const struct {
    std::uint64_t size;
    bool lower_bound;
    bool unanswered;
    std::string message;
  } answers[] = {
      {kMaxPasteBytes + 1, true, false,
       "it holds more than 16.0 MiB of text; no name or config takes more than 16 MiB."},
      {kMaxPasteBytes * 2 - 1, true, false,
       "it holds more than 31.9 MiB of text; no name or config takes more than 16 MiB."},
      {0, false, true, "the program that holds it did not hand its text over in time."},
  };
  // A lower bound is rounded down instead, since the message says "more than": one byte short of
  // 32 MiB reads 31.9, because 32.0 would claim more than is known.
  for (const auto& [size, lower_bound, unanswered, message] : answers) {
    log_.clear();
    // A fresh answer on each pass, so that no flag from the pass before stays set.
    clipboard_.answer.emplace();
    clipboard_.answer->size = size;
    clipboard_.answer->size_is_lower_bound = lower_bound;
    clipboard_.answer->unanswered = unanswered;
    Run(CommandOf(CommandId::kPasteName));
    EXPECT_EQ(log_, EventLog{"message [Sigilcraft G2] Could not import the name from the "
                             "clipboard: " +
                             message});
    EXPECT_EQ(controller_.strip(), before);
  }
  // Until this is reset the clipboard ignores `text`, and the oversized text set next would not be
  // seen.
  clipboard_.answer.reset();

  // The dialog starts empty rather than with such a text.
  clipboard_.text.assign(kMaxPasteBytes + 1, 'x');
  log_.clear();
  Run(CommandOf(CommandId::kImportName));
  EXPECT_EQ(log_.back(), "import dialog ");
}

TEST_F(CommandRunTest, ImportDialogStartsWithTheClipboardAndImportsOnOk) {
  controller_.ChooseMode(GameMode::kQuake2);
  clipboard_.text = "seta name Bob";
  Run(CommandOf(CommandId::kImportName));
  // The dialog gets the clipboard's text as it stands, "seta" included; it is decoded after OK. No
  // answer is set yet, so this first run is a Cancel and the strip stays empty.
  EXPECT_EQ(log_.back(), "import dialog seta name Bob");
  EXPECT_EQ(controller_.strip().raw_source(), "");  // cancelled
  // The clipboard still holds Bob's line, so a strip reading "Al" shows that the import takes the
  // dialog's answer.
  prompt_.answer = "seta name \"Al\" // mine";
  Run(CommandOf(CommandId::kImportName));
  EXPECT_EQ(controller_.strip().raw_source(), "Al");
  EXPECT_EQ(controller_.strip().command_line(), "name \"Al\" //SGC G2 v6.0");
}

TEST_F(CommandRunTest, ImportFromConfigTakesTheLastNameLineAndLeavesTheFile) {
  const std::string path = folder_.File("q3config.cfg");
  const std::string bytes =
      "seta name \"^1Old\"\r\nseta rate \"25000\"\r\nseta name \"^2New^7\"\r\nseta model x\r\n";
  WriteBytes(path, bytes);
  dialogs_.open_answers.push_back(path);
  Run(CommandOf(CommandId::kImportConfig));
  // The second name line wins over the first. Its one "^2" colours all three letters, and the
  // strip writes that code for each of them.
  EXPECT_EQ(controller_.strip().raw_source(), "^2N^2e^2w");
  EXPECT_EQ(ReadBytes(path), bytes);
  // The next line indexes the first request, so an empty list must stop the test here.
  ASSERT_EQ(dialogs_.open_requests.size(), 1u);
  EXPECT_EQ(dialogs_.open_requests[0].filters[0].pattern, "*.cfg");
  Run(CommandOf(CommandId::kUndo));
  EXPECT_EQ(controller_.strip().raw_source(), "");

  log_.clear();
  dialogs_.open_answers.push_back(std::nullopt);  // Cancel
  Run(CommandOf(CommandId::kImportConfig));
  EXPECT_TRUE(log_.empty());
}

// The games' own configs: Xonotic (DarkPlaces) writes `seta "_cl_name"`,
// Quake and Hexen II write `_cl_name "..."`; there "name" is a command, so a
// `seta name` line sets nothing. Quake III keeps its name in "name" alone.
TEST_F(CommandRunTest, ImportFromConfigReadsTheVariableTheGameKeepsTheNameIn) {
  struct Case {
    GameMode mode;
    std::string bytes;
    std::string imported;  // raw source; empty: no line sets the name
  };
  // In the second case the plain `name` command comes after the variable and wins, and its
  // unquoted words are joined by a space that is written without a colour code. The fourth has two
  // `_cl_name` lines after the real one, which must not override it.
  const Case cases[] = {
      {GameMode::kXonotic,
       "seta \"_cl_name\" \"^1Old\"\nseta \"_cl_name\" \"^2New\"\nseta name \"Not\"\n"
       "seta \"_cl_color\" \"1\"\n",
       "^2N^2e^2w"},
      {GameMode::kXonotic, "seta \"_cl_name\" \"Old\"\nname Al Bo\n", "^7A^7l ^7B^7o"},
      {GameMode::kHexen2, "_cl_name \"Hex\"\r\n_cl_color \"0\"\r\nset name \"Not\"\r\n", "Hex"},
      {GameMode::kQuake3, "seta name \"Qua\"\nseta \"_cl_name\" \"Not\"\n\"_cl_name\" \"Not\"\n",
       "^7Q^7u^7a"},
      {GameMode::kQuake3, "seta \"_cl_name\" \"Not\"\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // The mode comes before the import because it decides which variable is searched for and how
    // the name is decoded.
    controller_.ChooseMode(c.mode);
    const std::string path = folder_.File("config.cfg");
    WriteBytes(path, c.bytes);
    log_.clear();
    dialogs_.open_answers.push_back(path);
    Run(CommandOf(CommandId::kImportConfig));
    if (c.imported.empty()) {
      EXPECT_EQ(log_, EventLog{"message [Sigilcraft G2] Could not import the name from \"" + path +
                               "\": no line of it sets the name."});
    } else {
      EXPECT_EQ(controller_.strip().raw_source(), c.imported);
    }
  }
}

// The read runs as long work, reporting its bytes against the file's size; a
// Cancel leaves the name as it was, without a word.
TEST_F(CommandRunTest, ImportFromConfigRunsAsLongWorkThatCancelLeaves) {
  const std::string path = folder_.File("q3config.cfg");
  WriteBytes(path, testing_support::BigConfig("seta name \"Al\"\n"));
  controller_.PickCell('Z');
  const NameStrip before = controller_.strip();
  // Cancelled at once, the work must not bring the name back even though the file holds one. The
  // second run below reads the same file to its end and does change the strip, so the cancel alone
  // made the difference.
  work_.cancel_at_once = true;
  log_.clear();
  dialogs_.open_answers.push_back(path);
  Run(CommandOf(CommandId::kImportConfig));
  EXPECT_EQ(controller_.strip(), before);
  // front() on an empty log would be undefined, but the text after << is evaluated only when the
  // check fails, and then the log has an entry.
  EXPECT_TRUE(log_.empty()) << log_.front();
  EXPECT_EQ(work_.runs, std::vector<std::string>{"Reading \"" + path + "\""});

  work_.cancel_at_once = false;
  dialogs_.open_answers.push_back(path);
  Run(CommandOf(CommandId::kImportConfig));
  EXPECT_NE(controller_.strip(), before);
  EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(CommandRunTest, ImportFromConfigSaysWhichFileAndWhy) {
  const std::string no_name = folder_.File("autoexec.cfg");
  // The word "name" inside the bound text sets nothing, so this file counts as having no name
  // line.
  WriteBytes(no_name, "bind x \"say name\"\nseta rate 1\n");
  const std::string bad = folder_.File("bad.cfg");
  // The position is counted along the whole line, not within the name: `seta name "` takes 11
  // characters, B and o are 12 and 13, and the underscore is 14.
  WriteBytes(bad, "seta rate 1\nseta name \"Bo_b\"\n");
  const std::string missing = folder_.File("missing.cfg");
  controller_.PickCell('Z');
  const NameStrip before = controller_.strip();
  const std::pair<std::string, std::string> cases[] = {
      {no_name, "Could not import the name from \"" + no_name + "\": no line of it sets the name."},
      {bad, "Could not import the name from \"" + bad +
                "\": line 2, character 14: no cell of this mode yields \"_\" (byte 5F)."},
      // The reader's own words, which differ between systems.
      {missing,
       FailureMessage(*platform::SystemFileReader().ReadInPieces(
           missing, [](std::string_view, std::uint64_t) { return platform::ReadOn::kStop; }))},
  };
  for (const auto& [path, message] : cases) {
    log_.clear();
    dialogs_.open_answers.push_back(path);
    Run(CommandOf(CommandId::kImportConfig));
    EXPECT_EQ(log_, EventLog{"message [Sigilcraft G2] " + message});
    EXPECT_EQ(controller_.strip(), before);
  }
}

}  // namespace
}  // namespace sigil::app
