// SPDX-License-Identifier: MIT
// Edit > Copy as, File > Export name as picture and the colour effect's
// presets, run as the window runs them, against fakes.
#include "app/share_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_table.h"
#include "app/effect_preset_book.h"
#include "app/gamespy_fakes.h"
#include "app/in_game_preview.h"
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

// Each file a sheet of its own pattern: ink of a colour drawn from the path,
// on black, so that a picture shows which sheet and cell each pixel is from.
class PatternSheetLoader : public platform::SheetLoader {
 public:
  FailureOr<CharSheet> Load(const std::string& path) override { return CharSheet(Pattern(path)); }
  static std::vector<std::uint32_t> Pattern(const std::string& path) {
    const auto seed = static_cast<std::uint32_t>(std::hash<std::string>{}(path));
    std::vector<std::uint32_t> pixels(kSheetSize * kSheetSize, kBlack);
    for (int y = 0; y < kSheetSize; ++y) {
      for (int x = 0; x < kSheetSize; ++x) {
        if ((x + 2 * y + static_cast<int>(seed % 3)) % 3 == 0) continue;
        pixels[y * kSheetSize + x] =
            0xFF000000u | ((seed + static_cast<std::uint32_t>(x * 131 + y * 17)) & 0xFFFFFFu) |
            0x010101u;
      }
    }
    return pixels;
  }
};

class RecordingClipboard : public platform::Clipboard {
 public:
  void SetText(const std::string& value) override { texts.push_back(value); }
  void SetImage(const Canvas& picture) override { images.push_back(picture); }
  [[nodiscard]] platform::ClipboardText Text(std::size_t) override { return {}; }
  std::vector<std::string> texts;
  std::vector<Canvas> images;
};

class ScriptedWindow : public WindowActions {
 public:
  explicit ScriptedWindow(EventLog& log) : log_(log) {}
  void OpenPopup(Popup) override {}
  void ShowAbout() override {}
  void Configure() override {}
  [[nodiscard]] std::optional<EffectAnswer> AskColorEffect(const EffectChoice&) override {
    return std::nullopt;
  }
  [[nodiscard]] std::optional<Rgb> AskColor(Rgb) override { return std::nullopt; }
  [[nodiscard]] std::optional<PictureOptions> AskPictureOptions(
      const PictureOptions& start) override {
    log_.push_back("picture options " + PictureOptionsText(start));
    return picture_answer;
  }
  void Exit() override {}

  std::optional<PictureOptions> picture_answer;  // nothing: Cancel

 private:
  EventLog& log_;
};

class NoImportPrompt : public ImportPrompt {
 public:
  [[nodiscard]] std::optional<std::string> Ask(const std::string&) override { return std::nullopt; }
};

constexpr GameMode kEveryMode[] = {
    GameMode::kQuakeWorld,
    GameMode::kQuakeWorldMod,
    GameMode::kQuake2,
    GameMode::kRivCtfVikingMod,
    GameMode::kHexen2,
    GameMode::kHexen2Mod,
    GameMode::kIcq,
    GameMode::kQuake3,
    GameMode::kStarCraft,
    GameMode::kJumpGate,
    GameMode::kUnrealTournament,
    GameMode::kQuakeLive,
    GameMode::kOpenArena,
    GameMode::kEnemyTerritory,
    GameMode::kXonotic,
};

class ShareCommandsTest : public ::testing::Test {
 protected:
  ShareCommandsTest() {
    view_.Watch(controller_);
    controller_.StartUp();
  }

  void Run(CommandId id) { RunCommand(CommandOf(id), services_); }

  // The mods ask for a sheet of their own: one is given.
  void ChooseMode(GameMode mode) {
    dialogs_.open_answers.push_back("/sheets/mod.bmp");
    controller_.ChooseMode(mode);
    dialogs_.open_answers.clear();
  }

  // The scheme's row of an engine colour.
  int RowOf(int color) const {
    const ColorScheme& scheme = controller_.scheme();
    for (std::size_t row = 0; row < scheme.colors.size(); ++row) {
      if (scheme.colors[row].index == color) return static_cast<int>(row);
    }
    return -1;
  }

  // "A<" in red, " b&" in white where the mode has colours; typed as is elsewhere.
  void TypeTheName() {
    const bool colored = controller_.color_list_enabled();
    if (colored) controller_.SelectColor(RowOf(1));
    for (const char32_t c : std::u32string_view(U"A<")) controller_.TypeCharacter(c);
    if (colored) controller_.SelectColor(RowOf(7));
    for (const char32_t c : std::u32string_view(U" b&")) controller_.TypeCharacter(c);
  }

  EventLog log_;
  testing_support::TempFolder folder_;
  testing::TestFiles files_{folder_.File("sgc.ini")};
  testing::FakeMessages messages_{log_};
  PatternSheetLoader sheets_;
  testing::FakeFileDialogs dialogs_;
  testing::RecordingView view_;
  testing::CountingBeeper beeper_;
  MainController controller_{{messages_, sheets_, dialogs_, "/data", beeper_}, view_};
  SaveCommands saves_{{messages_, dialogs_, files_}, controller_.strip(), controller_.mode()};
  RecordingClipboard clipboard_;
  testing::ScriptedInputBox input_{log_};
  testing::MemoryRegistry registry_{log_};
  testing::FakePictureWriter pictures_{log_};
  testing::RecordingLinks links_;
  ScriptedWindow window_{log_};
  NoImportPrompt prompt_;
  testing::InlineWork work_;
  CommandServices services_{controller_, saves_, messages_, clipboard_,
                            dialogs_,    files_, input_,    registry_,
                            pictures_,   links_, window_,   platform::SystemFileReader(),
                            prompt_,     work_};
};

// Each text form of the name, in every mode: the colours are those the game
// draws (red and white in every game with colour codes), none elsewhere.
TEST_F(ShareCommandsTest, EachTextFormInEveryMode) {
  const bool kColored = true;
  const struct {
    GameMode mode;
    bool colored;
  } modes[] = {
      {GameMode::kQuakeWorld, !kColored},
      {GameMode::kQuakeWorldMod, !kColored},
      {GameMode::kQuake2, !kColored},
      {GameMode::kRivCtfVikingMod, !kColored},
      {GameMode::kHexen2, !kColored},
      {GameMode::kHexen2Mod, !kColored},
      {GameMode::kIcq, !kColored},
      {GameMode::kQuake3, kColored},
      {GameMode::kStarCraft, !kColored},
      {GameMode::kJumpGate, !kColored},
      {GameMode::kUnrealTournament, !kColored},
      {GameMode::kQuakeLive, kColored},
      {GameMode::kOpenArena, kColored},
      {GameMode::kEnemyTerritory, kColored},
      {GameMode::kXonotic, kColored},
  };
  static_assert(std::size(modes) == std::size(kEveryMode));
  for (const auto& [mode, colored] : modes) {
    SCOPED_TRACE(ModeOf(mode).label);
    ChooseMode(mode);
    TypeTheName();
    const struct {
      CommandId id;
      std::string colored_text;
      std::string plain_text;
    } forms[] = {
        {CommandId::kCopyAsPlainText, "A< b&", "A< b&"},
        {CommandId::kCopyAsHtml,
         "<span style=\"color:#ff0000\">A&lt; </span><span style=\"color:#ffffff\">b&amp;</span>",
         "A&lt; b&amp;"},
        {CommandId::kCopyAsBbCode, "[color=#ff0000]A< [/color][color=#ffffff]b&[/color]", "A< b&"},
        {CommandId::kCopyAsDiscord, "```ansi\n\x1B[31mA< \x1B[37mb&\x1B[0m\n```",
         "```ansi\n\x1B[0mA< b&\x1B[0m\n```"},
    };
    for (const auto& form : forms) {
      clipboard_.texts.clear();
      Run(form.id);
      EXPECT_EQ(clipboard_.texts,
                std::vector<std::string>{colored ? form.colored_text : form.plain_text})
          << CommandOf(form.id).object_name;
    }
  }
  EXPECT_TRUE(messages_.shown.empty());
}

// The forms show what the game shows, not what was typed: Quake III cuts a
// name at its 35 bytes, so the copy stops where the in-game row stops.
TEST_F(ShareCommandsTest, TextFormsFollowWhatTheGameShows) {
  for (int i = 0; i < kSlotCount; ++i) controller_.TypeCharacter(U'x');
  Run(CommandId::kCopyAsPlainText);
  InGamePreview row(controller_.color_sheets());
  row.Update(controller_.game_rules(), controller_.strip(), controller_.mode(),
             controller_.source_sheet());
  ASSERT_EQ(clipboard_.texts.size(), 1u);
  EXPECT_EQ(clipboard_.texts[0], std::string(row.view().shown().size(), 'x'));
  EXPECT_LT(clipboard_.texts[0].size(), static_cast<std::size_t>(kSlotCount));
}

TEST_F(ShareCommandsTest, AnEmptyNameIsRefusedWithAMessage) {
  const CommandId every[] = {CommandId::kCopyAsPlainText, CommandId::kCopyAsHtml,
                             CommandId::kCopyAsBbCode,    CommandId::kCopyAsDiscord,
                             CommandId::kCopyAsPicture,   CommandId::kExportPicture};
  for (const CommandId id : every) {
    log_.clear();
    Run(id);
    EXPECT_EQ(log_, EventLog{"message [Sigilcraft G2] " + std::string(kNoNameToShow)})
        << CommandOf(id).object_name;
  }
  EXPECT_TRUE(clipboard_.texts.empty());
  EXPECT_TRUE(clipboard_.images.empty());
  EXPECT_TRUE(dialogs_.save_requests.empty());
}

// The picture on the clipboard, in every mode: 2x, each glyph cell the
// in-game row's glyph enlarged twice, the shadow where the game draws one.
TEST_F(ShareCommandsTest, ThePictureCopiedIsTheInGameRowAtTwiceItsSize) {
  for (const GameMode mode : kEveryMode) {
    SCOPED_TRACE(ModeOf(mode).label);
    ChooseMode(mode);
    TypeTheName();
    clipboard_.images.clear();
    Run(CommandId::kCopyAsPicture);
    ASSERT_EQ(clipboard_.images.size(), 1u);
    const Canvas& picture = clipboard_.images[0];
    const std::vector<Glyph> glyphs = DrawnGlyphPixels(controller_);
    ASSERT_EQ(glyphs.size(), 5u);
    const int shadow = TextShadowOffset(controller_.game_rules());
    const bool quake3_family = mode == GameMode::kQuake3 || mode == GameMode::kQuakeLive ||
                               mode == GameMode::kOpenArena || mode == GameMode::kEnemyTerritory;
    EXPECT_EQ(shadow, quake3_family ? 2 : 0);
    ASSERT_EQ(picture.width, (5 * kGlyphSize + shadow) * 2);
    ASSERT_EQ(picture.height, (kGlyphSize + shadow) * 2);
    for (int y = 0; y < kGlyphSize * 2; ++y) {
      for (int x = 0; x < 5 * kGlyphSize * 2; ++x) {
        const Glyph& glyph = glyphs[static_cast<std::size_t>(x / (2 * kGlyphSize))];
        ASSERT_EQ(picture.At(x, y), glyph.At((x / 2) % kGlyphSize, y / 2)) << x << "," << y;
      }
    }
  }
}

// The row's glyphs come from the game's sheets: Quake III's red from its own
// sheet file, Xonotic's from the white sheet tinted as the engine tints it.
TEST_F(ShareCommandsTest, GlyphsComeFromTheSheetOfTheirColour) {
  const auto cell_of = [](const std::vector<std::uint32_t>& sheet, int cell, int x, int y) {
    const CellOrigin origin = OriginOfCell(cell);
    return sheet[static_cast<std::size_t>((origin.y + y) * kSheetSize + origin.x + x)];
  };
  TypeTheName();
  const std::vector<std::uint32_t> red = PatternSheetLoader::Pattern("/data/q3a/q3-red.gif");
  Glyph a = DrawnGlyphPixels(controller_)[0];
  for (int y = 0; y < kGlyphSize; ++y) {
    for (int x = 0; x < kGlyphSize; ++x) ASSERT_EQ(a.At(x, y), cell_of(red, 'A', x, y));
  }

  ChooseMode(GameMode::kXonotic);
  TypeTheName();
  const std::vector<std::uint32_t> white =
      PatternSheetLoader::Pattern("/data/" + std::string(controller_.scheme().white_sheet));
  a = DrawnGlyphPixels(controller_)[0];
  for (int y = 0; y < kGlyphSize; ++y) {
    for (int x = 0; x < kGlyphSize; ++x) {
      const std::uint32_t texel = cell_of(white, 'A', x, y);
      // Red (255, 0, 0): the red channel kept, green and blue gone.
      ASSERT_EQ(a.At(x, y), texel & 0xFFFF0000u);
    }
  }
}

TEST_F(ShareCommandsTest, ExportAsksTheOptionsKeepsThemAndWritesAPng) {
  TypeTheName();
  // Cancel in the options: nothing asked further, nothing kept.
  Run(CommandId::kExportPicture);
  EXPECT_EQ(log_, EventLog{"picture options 2 black shadow"});
  EXPECT_TRUE(dialogs_.save_requests.empty());
  EXPECT_EQ(ReadSetting(files_, kPictureOptionsKey), "");

  // Cancel in the file dialog: the options are kept, nothing is written.
  const PictureOptions chosen{3, PictureBackground::kTransparent, false};
  window_.picture_answer = chosen;
  log_.clear();
  Run(CommandId::kExportPicture);
  ASSERT_EQ(dialogs_.save_requests.size(), 1u);
  EXPECT_EQ(dialogs_.save_requests[0].title, "Export Picture");
  EXPECT_EQ(dialogs_.save_requests[0].default_extension, "png");
  EXPECT_EQ(ReadSetting(files_, kPictureOptionsKey), "3 transparent noshadow");
  EXPECT_TRUE(pictures_.written.empty());

  const std::string path = folder_.File("name.png");
  dialogs_.save_answers.push_back(platform::SavedFile{path, "name.png"});
  log_.clear();
  Run(CommandId::kExportPicture);
  EXPECT_EQ(log_, (EventLog{"picture options 3 transparent noshadow", "write png " + path,
                            "message [Sigilcraft G2] Exported picture to: " + path}));
  ASSERT_EQ(pictures_.written.size(), 1u);
  EXPECT_EQ(pictures_.written[0], NamePicture(controller_, chosen));
  EXPECT_EQ(pictures_.written[0].width, 5 * kGlyphSize * 3);

  // A failed write says only why.
  pictures_.failure = FileFailure("write", path, "No space left on device");
  dialogs_.save_answers.push_back(platform::SavedFile{path, "name.png"});
  log_.clear();
  Run(CommandId::kExportPicture);
  ASSERT_EQ(log_.size(), 3u);
  EXPECT_EQ(log_[2], "message [Sigilcraft G2] " + FailureMessage(*pictures_.failure));
}

TEST_F(ShareCommandsTest, CopiedPictureKeepsTheExportsBackgroundAndShadowAtTwice) {
  TypeTheName();
  ASSERT_FALSE(WriteSetting(files_, kPictureOptionsKey, "4 transparent noshadow"));
  Run(CommandId::kCopyAsPicture);
  ASSERT_EQ(clipboard_.images.size(), 1u);
  EXPECT_EQ(clipboard_.images[0],
            NamePicture(controller_, {2, PictureBackground::kTransparent, false}));
  const std::vector<std::uint32_t>& pixels = clipboard_.images[0].pixels;
  EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p == 0; }))
      << "the font's black is clear";
}

TEST_F(ShareCommandsTest, PresetsAreTheProgramsThenTheUsersAndSavingChecksFirst) {
  EffectPresetBook book(files_);
  const std::size_t own = BuiltInPresets().size();
  EXPECT_EQ(book.All().size(), own);
  ColorEffect red;
  red.kind = EffectKind::kOneColor;
  EXPECT_EQ(book.Save("Mine", red), std::nullopt);
  ColorEffect blue = red;
  blue.colors[0] = {0, 0, 255};
  EXPECT_EQ(book.Save("Other", blue), std::nullopt);
  EXPECT_EQ(book.Save("Mine", blue), std::nullopt);  // replaced in place
  std::vector<EffectPreset> all = book.All();
  ASSERT_EQ(all.size(), own + 2);
  EXPECT_EQ(all[own], (EffectPreset{"Mine", blue}));
  EXPECT_EQ(all[own + 1], (EffectPreset{"Other", blue}));

  const std::string kept = ReadSetting(files_, kEffectPresetsKey);
  const struct {
    std::string name;
    std::string says;
  } refused[] = {
      {"", "A preset's name is 1 to 40 bytes"},
      {"a|b", "A preset's name is 1 to 40 bytes"},
      {"Fire", "\"Fire\" is one of the program's own presets"},
  };
  for (const auto& c : refused) {
    const std::optional<std::string> problem = book.Save(c.name, red);
    ASSERT_TRUE(problem) << c.name;
    EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
    EXPECT_TRUE(problem->starts_with(kPresetNotSaved));
  }
  EXPECT_EQ(ReadSetting(files_, kEffectPresetsKey), kept);

  // What cannot be read is neither listed nor overwritten.
  ASSERT_FALSE(WriteSetting(files_, kEffectPresetsKey, kept + "|broken"));
  EXPECT_EQ(book.All().size(), own);
  ASSERT_TRUE(book.Save("New", red));
  EXPECT_EQ(ReadSetting(files_, kEffectPresetsKey), kept + "|broken");

  // A full list takes no more, but still takes a new effect for a name it has.
  std::vector<EffectPreset> full;
  for (std::size_t i = 0; i < kMaxUserPresets; ++i) full.push_back({"p" + std::to_string(i), red});
  ASSERT_FALSE(WriteSetting(files_, kEffectPresetsKey, UserPresetsText(full)));
  EXPECT_TRUE(book.Save("one more", red));
  EXPECT_EQ(book.Save("p0", blue), std::nullopt);

  files_.fail_writes = true;
  const std::optional<std::string> problem = book.Save("p1", blue);
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("No space left on device"), std::string::npos);
}

}  // namespace
}  // namespace sigil::app
