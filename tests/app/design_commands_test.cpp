// SPDX-License-Identifier: MIT
#include "app/design_commands.h"

#include <gtest/gtest.h>

#include "app/color_effect.h"
#include "app/command_table.h"
#include "app/design_fakes.h"
#include "app/design_library.h"
#include "app/main_fakes.h"
#include "app/recording_view.h"
#include "app/save_fakes.h"
#include "app/settings.h"
#include "support/temp_folder.h"

namespace sigil::app {
namespace {

using testing::EventLog;

class NoClipboard : public platform::Clipboard {
 public:
  void SetText(const std::string&) override {}
  platform::ClipboardText Text(std::size_t) override { return {}; }
};

class NoPrompt : public ImportPrompt {
 public:
  std::optional<std::string> Ask(const std::string&) override { return std::nullopt; }
};

class DesignCommandsTest : public ::testing::Test {
 protected:
  DesignCommandsTest() {
    view_.Watch(controller_);
    controller_.StartUp();
  }

  // Saves the window's design as `name` in the library; its path.
  std::string Save(const std::string& name) {
    const std::string path = folder_.File("names/" + name);
    dialogs_.save_answers.push_back(platform::SavedFile{path, name});
    SaveDesign(services_);
    return path;
  }
  bool Open(const std::string& path) { return OpenDesignFile(services_, path); }

  // Everything a design brings back, as the window shows it.
  struct Shown {
    NameStrip strip;
    std::string label;
    ModeSettings mode;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  // The colour of the next pick is no part of a design.
  Shown Now() const {
    ModeSettings mode = controller_.mode();
    mode.color_code.clear();
    return {controller_.strip(), controller_.mode_label(), mode};
  }
  friend void PrintTo(const Shown& shown, std::ostream* out) {
    *out << shown.label << " [" << shown.strip.raw_source() << "] [" << shown.strip.command_line()
         << "] cursor " << shown.strip.cursor_slot() << " colour " << shown.mode.color_code
         << " picked " << shown.strip.picked_code();
  }

  EventLog log_;
  testing_support::TempFolder folder_;
  testing::TestFiles files_{folder_.File("sgc.ini")};
  testing::TestDesignFiles designs_{folder_.File("names")};
  testing::FakeMessages messages_{log_};
  testing::FakeSheetLoader sheets_;
  testing::FakeFileDialogs dialogs_;
  testing::RecordingView view_;
  testing::CountingBeeper beeper_;
  MainController controller_{{messages_, sheets_, dialogs_, "/data", beeper_}, view_};
  DesignServices services_{controller_, messages_, dialogs_, designs_, files_};
  NoClipboard clipboard_;
  NoPrompt prompt_;
  testing::InlineWork work_;
  ImportServices imports_{
      controller_, messages_, clipboard_, dialogs_, platform::SystemFileReader(),
      files_,      prompt_,   work_};
};

TEST_F(DesignCommandsTest, ADesignBringsBackModeSlotsColoursAndOutputsExactly) {
  // Quake III: red, black ("^^0") and a blank slot between glyphs, compact codes.
  controller_.SelectColor(1);
  controller_.PickCell('S');
  controller_.SelectColor(2);
  controller_.PickCell('i');
  controller_.SelectSlot(4);
  controller_.PickCell('g');
  controller_.SetColorCodes(ColorCodes::kCompact);
  ASSERT_FALSE(
      WriteSetting(files_, kColorEffectKey, "gradient word fit 3 ff0000 0000ff ffff00 00ff00"));
  const Shown quake3 = Now();
  const std::string q3_path = Save("red.sigil");
  ASSERT_EQ(dialogs_.save_requests.size(), 1u);
  EXPECT_EQ(dialogs_.save_requests[0].title, "Save Design");
  EXPECT_EQ(dialogs_.save_requests[0].initial_dir, folder_.File("names"));
  EXPECT_EQ(dialogs_.save_requests[0].default_extension, "sigil");
  const std::string text = testing_support::ReadBytes(q3_path).value_or("");
  EXPECT_TRUE(
      text.starts_with("sigilcraft-design 1\nmode Q3A\ncompact yes\n"
                       "effect gradient word fit 3 ff0000 0000ff ffff00 00ff00\n"
                       "slot 1 83 1\nslot 2 105 0\nslot 3 -\nslot 4 103 0\n"))
      << text;

  // Xonotic: a "^xRGB" colour.
  controller_.ChooseMode(GameMode::kXonotic);
  controller_.ChooseCustomColor(kRgbColor + 0xF80);
  controller_.PickCell('x');
  const Shown xonotic = Now();
  const std::string x_path = Save("orange.sigil");

  // Elsewhere with other codes and effect, each opens as it was saved.
  controller_.ChooseMode(GameMode::kJumpGate);
  ASSERT_FALSE(WriteColorCodes(files_, ColorCodes::kEveryGlyph));
  ASSERT_FALSE(
      WriteSetting(files_, kColorEffectKey, "rainbow glyph fit 2 ff0000 0000ff ffff00 00ff00"));
  ASSERT_TRUE(Open(q3_path));
  EXPECT_EQ(Now(), quake3);
  EXPECT_EQ(controller_.strip().raw_source(), quake3.strip.raw_source());
  EXPECT_EQ(controller_.game_mode(), GameMode::kQuake3);
  EXPECT_EQ(ReadColorCodes(files_), ColorCodes::kCompact);
  EXPECT_EQ(ReadSetting(files_, kColorEffectKey),
            "gradient word fit 3 ff0000 0000ff ffff00 00ff00");
  ASSERT_TRUE(Open(x_path));
  EXPECT_EQ(Now(), xonotic);
  EXPECT_TRUE(view_.ShowsTheState());
  EXPECT_EQ(ShownTexts(messages_), std::vector<std::string>{});
}

TEST_F(DesignCommandsTest, OpeningInTheModeShownIsOneUndoStep) {
  controller_.PickCell('A');
  controller_.PickCell('B');
  const std::string path = Save("ab.sigil");
  controller_.NewName();
  controller_.PickCell('Z');
  const Shown before = Now();
  ASSERT_TRUE(Open(path));
  const Shown opened = Now();
  EXPECT_EQ(controller_.strip().raw_source(), "^7A^7B");
  controller_.Undo();
  EXPECT_EQ(Now(), before);
  controller_.Redo();
  EXPECT_EQ(Now(), opened);
}

TEST_F(DesignCommandsTest, ABadDesignSaysWhatAndWhereAndChangesNothing) {
  controller_.PickCell('A');
  const std::string good = Save("good.sigil");
  const std::string settings_before =
      testing_support::ReadBytes(files_.SettingsFile()).value_or("");
  const Shown before = Now();
  struct Case {
    std::string name;
    std::optional<std::string> bytes;  // nothing: no such file
    std::string message;
  };
  const Case cases[] = {
      {"cut.sigil", "sigilcraft-design 1\nmode Q3A\nslot 1 65 1\n",
       "line 3: the file ends before its \"end\" line: it was cut short"},
      {"future.sigil", "sigilcraft-design 2\nmode Q3A\nend\n",
       "line 1: the design is of format version 2, from a newer Sigilcraft; this one reads version "
       "1"},
      {"foreign.sigil", "name \"^1Bob\"\n",
       "line 1: this is not a Sigilcraft design (its first line is not \"sigilcraft-design 1\")"},
      {"colour.sigil", "sigilcraft-design 1\nmode Q3A\n\nslot 1 65 42\nend\n",
       "line 4: \"42\" is no colour of this mode"},
      {"huge.sigil", std::string(kMaxDesignBytes + 1, '#'), "than"},
      {"gone.sigil", std::nullopt, "does not exist"},
  };
  for (const Case& c : cases) {
    const std::string path = folder_.File(c.name);
    if (c.bytes) testing_support::WriteBytes(path, *c.bytes);
    messages_.shown.clear();
    EXPECT_FALSE(Open(path));
    ASSERT_EQ(messages_.shown.size(), 1u) << c.name;
    const std::string& shown = messages_.shown[0].text;
    EXPECT_TRUE(shown.starts_with("Could not open the design \"" + path + "\"")) << shown;
    EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
    EXPECT_EQ(Now(), before) << c.name;
    EXPECT_EQ(testing_support::ReadBytes(files_.SettingsFile()).value_or(""), settings_before)
        << c.name;
  }
  EXPECT_EQ(RecentDesigns(files_), std::vector<std::string>{good});
}

TEST_F(DesignCommandsTest, AMissingCustomSheetIsToldAndTheModesOwnSheetIsUsed) {
  dialogs_.open_answers.push_back("/fonts/mine.png");
  controller_.ChooseMode(GameMode::kHexen2Mod);
  EXPECT_EQ(controller_.custom_sheet(), "/fonts/mine.png");
  controller_.PickCell('H');
  const std::string path = Save("hexen.sigil");
  EXPECT_NE(testing_support::ReadBytes(path).value_or("").find("\nsheet /fonts/mine.png\n"),
            std::string::npos);

  // Present: the design's sheet draws its glyphs, no question asked.
  controller_.ChooseMode(GameMode::kQuake3);
  const std::size_t asked = dialogs_.open_requests.size();
  ASSERT_TRUE(Open(path));
  EXPECT_EQ(dialogs_.open_requests.size(), asked);
  EXPECT_EQ(controller_.strip().slot(1).glyph->At(0, 0),
            testing::FakeSheetLoader::ColourOf("/fonts/mine.png"));
  EXPECT_TRUE(messages_.shown.empty());

  // Gone: said so, and Hexen II's own sheet draws them.
  controller_.ChooseMode(GameMode::kQuake3);
  sheets_.broken.insert("/fonts/mine.png");
  ASSERT_TRUE(Open(path));
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_TRUE(messages_.shown[0].text.starts_with(std::string(kDesignSheetMissing) + "\rCould not"))
      << messages_.shown[0].text;
  EXPECT_EQ(controller_.mode_label(), "Mode: Hexen II MOD");
  EXPECT_EQ(controller_.strip().slot(1).glyph->At(0, 0),
            testing::FakeSheetLoader::ColourOf("/data/hex/hexen.gif"));
  EXPECT_EQ(controller_.strip().raw_source(), "H");
}

TEST_F(DesignCommandsTest, TheLastEightDesignsAreListedLatestFirstOnce) {
  std::vector<std::string> paths;
  for (int i = 1; i <= 10; ++i) paths.push_back(Save("n" + std::to_string(i) + ".sigil"));
  ASSERT_TRUE(Open(paths[4]));  // opened again: first, and not twice
  const std::vector<std::string> expected = {paths[4], paths[9], paths[8], paths[7],
                                             paths[6], paths[5], paths[3], paths[2]};
  EXPECT_EQ(RecentDesigns(files_), expected);
  EXPECT_EQ(RecentDesignCaption(files_, 0), "&1 n5.sigil");
  EXPECT_EQ(RecentDesignCaption(files_, 7), "&8 n3.sigil");
  EXPECT_EQ(RecentDesignCaption(files_, 8), "");

  Save("R&D.sigil");
  EXPECT_EQ(RecentDesignCaption(files_, 0), "&1 R&&D.sigil");
}

TEST_F(DesignCommandsTest, AFailedSaveSaysSoAndKeepsTheOldFile) {
  const std::string path = Save("kept.sigil");
  const std::string old_bytes = testing_support::ReadBytes(path).value_or("");
  controller_.PickCell('Q');
  designs_.fail_writes = true;
  messages_.shown.clear();
  Save("kept2.sigil");
  ASSERT_EQ(ShownTexts(messages_).size(), 1u);
  EXPECT_TRUE(
      ShownTexts(messages_)[0].starts_with(std::string(kDesignNotSaved) + "\rCould not write"));
  EXPECT_EQ(RecentDesigns(files_), std::vector<std::string>{path});
  EXPECT_EQ(testing_support::ReadBytes(path).value_or(""), old_bytes);
}

TEST_F(DesignCommandsTest, ADropOpensADesignImportsAConfigOrTextAndRefusesAnythingElse) {
  controller_.PickCell('D');
  const std::string design = Save("drop.sigil");
  testing_support::WriteBytes(folder_.File("q3config.CFG"), "seta name \"^1Cfg\"\n");
  testing_support::WriteBytes(folder_.File("name.txt"), "name \"^2Txt\"\n");
  testing_support::WriteBytes(folder_.File("pic.png"), "\x89PNG");
  struct Case {
    Dropped dropped;
    std::string raw_source;  // empty: refused
  };
  const Case cases[] = {
      {{{design}, false, {}}, "^7D"},
      {{{folder_.File("q3config.CFG")}, false, {}}, "^1C^1f^1g"},
      {{{folder_.File("name.txt")}, false, {}}, "^2T^2x^2t"},
      {{{}, false, "^3Tx"}, "^3T^3x"},
      {{{folder_.File("pic.png")}, false, {}}, ""},
      {{{design, folder_.File("name.txt")}, false, {}}, ""},
      {{{}, true, "http://example.invalid/x.sigil"}, ""},
      {{{}, false, {}}, ""},
  };
  for (const Case& c : cases) {
    controller_.NewName();
    controller_.PickCell('z');
    const Shown before = Now();
    messages_.shown.clear();
    DropOnWindow(services_, imports_, c.dropped);
    if (c.raw_source.empty()) {
      EXPECT_EQ(ShownTexts(messages_), std::vector<std::string>{kDropRefused});
      EXPECT_EQ(Now(), before);
    } else {
      EXPECT_EQ(ShownTexts(messages_), std::vector<std::string>{});
      EXPECT_EQ(controller_.strip().raw_source(), c.raw_source);
    }
  }
}

TEST_F(DesignCommandsTest, TheFileMenuHoldsTheDesignCommandsWithTheirKeys) {
  EXPECT_EQ(CommandOf(CommandId::kSaveDesign).shortcuts, "Ctrl+S");
  EXPECT_EQ(CommandOf(CommandId::kOpenDesign).shortcuts, "Ctrl+O");
  EXPECT_EQ(CommandOf(CommandId::kNameLibrary).shortcuts, "Ctrl+L");
  for (const Command& command : CommandTable()) {
    if (command.id == CommandId::kSaveDesign || command.id == CommandId::kOpenDesign ||
        command.id == CommandId::kNameLibrary) {
      continue;
    }
    std::string_view keys = command.shortcuts;
    while (!keys.empty()) {
      const std::size_t end = keys.find("; ");
      const std::string_view key = keys.substr(0, end);
      keys = end == std::string_view::npos ? std::string_view() : keys.substr(end + 2);
      EXPECT_TRUE(key != "Ctrl+S" && key != "Ctrl+O" && key != "Ctrl+L") << command.object_name;
    }
  }
  // The open dialog starts in the library, and a cancel does nothing.
  OpenDesignWithDialog(services_);
  ASSERT_EQ(dialogs_.open_requests.size(), 1u);
  EXPECT_EQ(dialogs_.open_requests[0].title, "Open Design");
  EXPECT_EQ(dialogs_.open_requests[0].initial_dir, folder_.File("names"));
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(DesignCommandsTest, TheLibraryReadsADesignOnlyWhenItIsShownAndFollowsChanges) {
  controller_.PickCell('L');
  Save("b-quake.sigil");
  controller_.ChooseMode(GameMode::kXonotic);
  controller_.PickCell('X');
  Save("a-xon.sigil");
  testing_support::WriteBytes(folder_.File("names/c-broken.SIGIL"), "junk\n");
  testing_support::WriteBytes(folder_.File("names/notes.txt"), "not listed\n");
  DesignLibrary library(designs_, folder_.File("names"));
  designs_.reads = 0;
  library.Reload();
  ASSERT_EQ(library.size(), 3);
  EXPECT_EQ(library.file_name(0), "a-xon.sigil");
  EXPECT_EQ(designs_.reads, 0);
  EXPECT_EQ(library.mode_text(0), "Xonotic");
  EXPECT_EQ(library.mode_text(0), "Xonotic");
  EXPECT_EQ(designs_.reads, 1);
  EXPECT_EQ(library.design(2), nullptr);
  EXPECT_NE(library.mode_text(2).find("line 1"), std::string::npos);

  struct Filter {
    std::string_view text;
    std::vector<bool> rows;
  };
  for (const Filter& f : std::initializer_list<Filter>{{"", {true, true, true}},
                                                       {"XON", {true, false, false}},
                                                       {"quake3", {false, true, false}},
                                                       {"sigil", {true, true, true}},
                                                       {"hexen", {false, false, false}}}) {
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(library.Matches(row, f.text), f.rows[static_cast<std::size_t>(row)])
          << f.text << " row " << row;
    }
  }

  ASSERT_FALSE(library.Rename(0, "zz"));
  EXPECT_EQ(library.file_name(0), "zz.sigil");
  EXPECT_TRUE(testing_support::ReadBytes(folder_.File("names/zz.sigil")).has_value());
  EXPECT_TRUE(library.Rename(0, "b-quake.sigil").has_value());  // taken
  EXPECT_TRUE(library.Rename(0, "../out").has_value());
  ASSERT_FALSE(library.Remove(1));
  EXPECT_FALSE(testing_support::ReadBytes(folder_.File("names/b-quake.sigil")).has_value());
  library.Reload();
  EXPECT_EQ(library.size(), 2);

  // Each row's glyphs come from the sheet of its colour.
  ColorSheets sheets(sheets_, "/data");
  const Design* xon = library.design(1);
  ASSERT_NE(xon, nullptr);
  const std::vector<Glyph> glyphs = DesignGlyphs(*xon, sheets);
  ASSERT_EQ(glyphs.size(), 1u);
  EXPECT_EQ(glyphs[0], sheets.Of(SchemeOf(ColorSchemeId::kDarkPlaces), 7).GlyphOfCell('X'));
}

}  // namespace
}  // namespace sigil::app
