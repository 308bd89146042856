#include "app/main_controller.h"

#include <algorithm>
#include <cstdlib>

#include "core/quake3_colors.h"

namespace sigil::app {
namespace {

constexpr const char* kSignature = " //SGC G2 v6.0";
// What the Command Line box shows after a Quake-family mode is installed,
// until the first pick (note the blank after the slashes).
constexpr const char* kEmptyQuakeCommandLine = "name \"\" // SGC G2 v6.0";

constexpr const char* kQuake3Label = "Mode: Quake III: Arena";

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

MainController::MainController(MainServices services, MainView& view)
    : services_(std::move(services)), view_(view) {}

void MainController::StartUp() {
  mode_.config_key = kQuake3ConfigKey;
  Q3Mode();
  mode_.code_style = CodeStyle::kColored;
  ShowSheet();
  strip_.SelectSlot(1);
  SetLabel(kQuake3Label);
  game_rules_ = RulesOf(GameMode::kQuake3);
  StripChanged();
}

void MainController::PickCell(int cell) {
  if (cell < 0 || cell >= kCellCount) return;
  const int slot = strip_.marker_slot();
  const AddOutcome outcome = strip_.PickCell(cell, table_, source_sheet_, mode_);
  if (outcome == AddOutcome::kUnknownCodeStyle) services_.messages.Show(kUnknownGameMessage);
  view_.OnSlotChanged(slot);
  view_.OnCursorChanged();
  view_.OnOutputsChanged();
}

void MainController::DeleteSlot() {
  const int slot = strip_.marker_slot();
  strip_.DeleteSlot(mode_);
  view_.OnSlotChanged(slot);
  view_.OnOutputsChanged();
}

void MainController::NewName() {
  strip_.NewName(mode_);
  StripChanged();
}

void MainController::SelectSlot(int k) {
  if (k < 1 || k > kSlotCount) return;
  strip_.SelectSlot(k);
  view_.OnCursorChanged();
}

void MainController::SelectColor(int index) {
  if (index >= 0 && index < static_cast<int>(kQuake3Colors.size())) {
    const Quake3Color& color = kQuake3Colors[index];
    mode_.color_code = color.code;
    LoadSheet(DataFile(color.sheet_file));
  } else {
    services_.messages.Show(kUnknownColorMessage);
  }
  ShowSheet();
}

void MainController::SetColorCodes(ColorCodes codes) {
  mode_.color_codes = codes;
  // A mode shows its fixed text until the first pick; a name being built is
  // rewritten at once.
  bool has_glyph = false;
  for (int k = 1; k <= kSlotCount; ++k) has_glyph = has_glyph || strip_.slot(k).glyph.has_value();
  if (!has_glyph) return;
  const std::string raw = strip_.ComposeRawSource(mode_);
  strip_.SetOutputs(raw, mode_.line_prefix + raw + mode_.line_suffix);
  view_.OnOutputsChanged();
}

bool MainController::ConfirmExit() {
  return services_.messages.AskYesNo(kExitQuestion, kExitCaption);
}

void MainController::ChooseMode(GameMode mode) {
  bool chosen = true;
  switch (mode) {
    case GameMode::kQuakeWorld:
      SetFileMenu(std::nullopt, true);
      LoadSheet(DataFile("qw/quakeworld.gif"));
      ShowSheet();
      QuakeEngineMode();
      SetLabel("Mode: Quake (1)/QuakeWorld");
      mode_.config_key = kQuakeConfigKey;
      break;
    case GameMode::kQuake2:
    case GameMode::kHexen2: {
      const bool quake2 = mode == GameMode::kQuake2;
      LoadSheet(DataFile(quake2 ? "q2/quake2.gif" : "hex/hexen.gif"));
      SetFileMenu(std::nullopt, false);
      ShowSheet();
      QuakeEngineMode();
      SetLabel(quake2 ? "Mode: Quake2 (ASCII Standard)" : "Mode: Hexen II");
      break;
    }
    case GameMode::kJumpGate:
      LoadSheet(DataFile("jumpgate/jumpgate.gif"));
      ShowSheet();
      QuakeEngineMode();
      SetFileMenu(false, false);
      SetLabel("Mode: JumpGate - ASCII Basic");
      break;
    case GameMode::kRivCtfVikingMod:
      Q2Mode();
      SetFileMenu(std::nullopt, false);
      LoadSheet(DataFile("q2/quake2.gif"));
      ShowSheet();
      SetLabel("Mode: Quake2 (Hexadecimal Standard) RivCTF & Viking Server MOD");
      break;
    case GameMode::kIcq:
    case GameMode::kStarCraft:
    case GameMode::kUnrealTournament:
      SetFileMenu(true, false);
      AsciiMode();
      SetLabel(mode == GameMode::kIcq         ? "Mode: ICQ (Instant Messenger Software)"
               : mode == GameMode::kStarCraft ? "Mode: StarCraft"
                                              : "Mode: Unreal Tournament");
      break;
    case GameMode::kQuake3:
      Q3Mode();
      SetFileMenu(std::nullopt, true);
      ShowSheet();
      SetLabel(kQuake3Label);
      mode_.config_key = kQuake3ConfigKey;
      break;
    case GameMode::kQuakeWorldMod:
      chosen = ChooseCustomSheetMode("Mode: Quake (1)/QuakeWorld MOD");
      break;
    case GameMode::kHexen2Mod:
      chosen = ChooseCustomSheetMode("Mode: Hexen II MOD");
      break;
  }
  if (chosen) game_rules_ = RulesOf(mode);
  StripChanged();
}

bool MainController::ChooseCustomSheetMode(std::string_view label) {
  SetFileMenu(std::nullopt, false);
  platform::OpenFileRequest request;
  request.title = "Open";
  request.filters = {{"Bitmaps (*.Bmp)", "*.bmp"},
                     {"GIF Files (*.Gif)", "*.Gif"},
                     {"JPEG Files (*.Jpg)", "*.Jpg"},
                     {"PNG Files (*.Png)", "*.Png"},
                     {"Targa Files (*.Tga)", "*.Tga"}};
  request.selected_filter = 0;
  request.initial_dir = EnvOrEmpty("WinDir");
  request.initial_name = "*.bmp";
  const std::optional<std::string> path = services_.dialogs.OpenFile(request);
  if (!path || path->empty()) return false;
  // A picture that cannot be read is treated like a cancelled choice: the
  // current mode, sheet and name stay as they are.
  platform::SheetLoad load = services_.sheets.Load(*path);
  if (!load.sheet) {
    services_.messages.Show("Could not load the character sheet " + *path + "\r" + load.error);
    return false;
  }
  source_sheet_ = std::move(*load.sheet);
  ShowSheet();
  SetLabel(label);
  QuakeEngineMode();
  return true;
}

void MainController::Q3Mode() {
  SetFileMenu(true, std::nullopt);
  strip_.NewName(mode_);
  ShowFixedOutputs("", kEmptyQuakeCommandLine);
  LoadSheet(DataFile(kQuake3Colors[0].sheet_file));
  SetColorListEnabled(true);
  mode_.color_code = kQuake3Colors[0].code;
  mode_.code_style = CodeStyle::kColored;
  mode_.line_prefix = "name \"";
  mode_.line_suffix = std::string("^7\"") + kSignature;
  strip_.SelectSlot(1);
  table_ = Quake3Table();
}

void MainController::QuakeEngineMode() { InstallPlainQuakeMode("\"", QuakeEngineTable()); }

void MainController::Q2Mode() { InstallPlainQuakeMode("\"u", HexTable()); }

void MainController::InstallPlainQuakeMode(std::string_view closing, const CharTable& table) {
  SetFileMenu(true, std::nullopt);
  strip_.NewName(mode_);
  ShowFixedOutputs("", kEmptyQuakeCommandLine);
  SetColorListEnabled(false);
  mode_.code_style = CodeStyle::kPlain;
  mode_.line_prefix = "name \"";
  mode_.line_suffix = std::string(closing) + kSignature;
  table_ = table;
}

void MainController::AsciiMode() {
  strip_.NewName(mode_);
  LoadSheet(DataFile("generic/ascii.gif"));
  ShowSheet();
  ShowFixedOutputs("", "");
  SetColorListEnabled(false);
  mode_.code_style = CodeStyle::kPlain;
  mode_.line_prefix.clear();
  mode_.line_suffix.clear();
  table_ = AsciiTable();
}

bool MainController::LoadSheet(const std::string& path) {
  platform::SheetLoad load = services_.sheets.Load(path);
  if (load.sheet) {
    source_sheet_ = std::move(*load.sheet);
    return true;
  }
  // The mode still works without its picture: the codes come from the table.
  // Show an empty grid rather than the previous mode's glyphs.
  source_sheet_ = CharSheet();
  services_.messages.Show("Could not load the character sheet " + path + "\r" + load.error);
  return false;
}

std::string MainController::DataFile(std::string_view relative) const {
  std::string path = services_.data_dir;
  if (!path.empty() && path.back() != '/') path += '/';
  path += relative;
  return path;
}

void MainController::ShowSheet() {
  shown_sheet_ = source_sheet_;
  view_.OnSheetShown();
}

void MainController::SetLabel(std::string_view label) {
  mode_label_ = label;
  view_.OnModeStateChanged();
}

void MainController::SetFileMenu(std::optional<bool> save_and_gamespy,
                                 std::optional<bool> quick_save) {
  if (save_and_gamespy) file_menu_.save_name = file_menu_.gamespy = *save_and_gamespy;
  if (quick_save) file_menu_.quick_save = *quick_save;
  view_.OnModeStateChanged();
}

void MainController::SetColorListEnabled(bool enabled) {
  color_list_enabled_ = enabled;
  view_.OnModeStateChanged();
}

void MainController::ShowFixedOutputs(std::string raw_source, std::string command_line) {
  strip_.SetOutputs(std::move(raw_source), std::move(command_line));
}

void MainController::StripChanged() {
  for (int k = 1; k <= kSlotCount; ++k) view_.OnSlotChanged(k);
  view_.OnCursorChanged();
  view_.OnOutputsChanged();
}

}  // namespace sigil::app
