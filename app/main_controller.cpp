// SPDX-License-Identifier: MIT
#include "app/main_controller.h"

#include <algorithm>
#include <cstdlib>

#include "core/quake3_colors.h"

namespace sigil::app {
namespace {

// What the Command Line box shows after a Quake-family mode is installed,
// until the first pick (note the blank after the slashes).
constexpr const char* kEmptyQuakeCommandLine = "name \"\" // SGC G2 v6.0";

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

MainController::MainController(MainServices services, MainView& view)
    : services_(std::move(services)), view_(view) {}

void MainController::StartUp() {
  const ModeEntry& quake3 = ModeOf(GameMode::kQuake3);
  mode_.config_game = GameFolder::kQuake3;
  Q3Mode(quake3);
  mode_.code_style = CodeStyle::kColored;
  ShowSheet();
  strip_.SelectSlot(1);
  SetLabel(quake3.label);
  StripChanged();
}

template <typename Change>
void MainController::Edit(Change change) {
  NameStrip before = strip_;
  change();
  if (strip_ != before) history_.Record(std::move(before));
}

void MainController::PickCell(int cell) {
  if (cell < 0 || cell >= kCellCount) return;
  const int slot = strip_.marker_slot();
  AddOutcome outcome = AddOutcome::kPlaced;
  Edit([&] { outcome = strip_.PickCell(cell, table_, source_sheet_, mode_); });
  if (outcome == AddOutcome::kUnknownCodeStyle) services_.messages.Show(kUnknownGameMessage);
  view_.OnSlotChanged(slot);
  view_.OnCursorChanged();
  view_.OnOutputsChanged();
}

void MainController::TypeCharacter(char32_t character) {
  if (const std::optional<int> cell = typing_.CellFor(character)) {
    PickCell(*cell);
  } else {
    services_.beeper.Beep();
  }
}

std::string MainController::PickCode(int cell) const {
  return mode_.code_style == CodeStyle::kColored ? mode_.color_code + table_[cell] : table_[cell];
}

unsigned char MainController::ShownByte(int cell) const {
  // The hexadecimal table spells the cell's number; every other code's first
  // byte is the glyph (Quake III's three-space cell included).
  if (table_kind_ == CodeTableKind::kQuake2Hex) return static_cast<unsigned char>(cell);
  return static_cast<unsigned char>(table_[cell][0]);
}

void MainController::Backspace() {
  Edit([&] { strip_.Backspace(mode_); });
  // The slot left of the cursor is the one blanked, where the cursor now is.
  view_.OnSlotChanged(strip_.marker_slot());
  view_.OnCursorChanged();
  view_.OnOutputsChanged();
}

void MainController::MoveCursor(CursorMove move) {
  const int from = strip_.marker_slot();
  switch (move) {
    case CursorMove::kLeft:
      SelectSlot(std::max(1, from - 1));
      break;
    case CursorMove::kRight:
      SelectSlot(std::min(kSlotCount, strip_.cursor_slot() + 1));
      break;
    case CursorMove::kHome:
      SelectSlot(1);
      break;
    case CursorMove::kEnd:
      SelectSlot(strip_.EndSlot());
      break;
  }
}

void MainController::DeleteSlot() {
  const int slot = strip_.marker_slot();
  Edit([&] { strip_.DeleteSlot(mode_); });
  view_.OnSlotChanged(slot);
  view_.OnOutputsChanged();
}

void MainController::NewName() {
  Edit([&] { strip_.NewName(mode_); });
  StripChanged();
}

void MainController::SelectSlot(int k) {
  if (k < 1 || k > kSlotCount) return;
  strip_.SelectSlot(k);
  view_.OnCursorChanged();
}

void MainController::ImportName(const std::vector<DecodedGlyph>& glyphs) {
  Edit([&] {
    FillStrip(strip_, glyphs, table_, mode_,
              [this](int color) -> const CharSheet& { return SheetForColor(color); });
  });
  StripChanged();
}

std::optional<Glyph> MainController::GlyphOf(const DecodedGlyph& glyph) {
  if (glyph.cell == kBlankCell) return std::nullopt;
  return SheetForColor(glyph.color).GlyphOfCell(glyph.cell);
}

const CharSheet& MainController::SheetForColor(int color) {
  if (color == kNoGlyphColor) return source_sheet_;
  std::optional<CharSheet>& cached = color_sheets_[color & 7];
  if (!cached) {
    FailureOr<CharSheet> load =
        services_.sheets.Load(DataFile(kQuake3Colors[ColorListRow(color & 7)].sheet_file));
    cached = load.ok() ? std::move(load).value() : CharSheet();
  }
  return *cached;
}

void MainController::Undo() { RestoreStrip(history_.Undo(strip_)); }

void MainController::Redo() { RestoreStrip(history_.Redo(strip_)); }

void MainController::RestoreStrip(std::optional<NameStrip> strip) {
  if (!strip) return;
  strip_ = std::move(*strip);
  StripChanged();
}

void MainController::SelectColor(int index) {
  if (index >= 0 && index < static_cast<int>(kQuake3Colors.size())) {
    const Quake3Color& color = kQuake3Colors[index];
    mode_.color_code = color.code;
    color_row_ = index;
    view_.OnModeStateChanged();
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
  const ModeEntry& entry = ModeOf(mode);
  for (const ModeStep step : entry.steps) {
    bool go_on = true;
    switch (step) {
      case ModeStep::kFileItems:
        SetFileMenu(entry.file_items);
        break;
      case ModeStep::kLoadSheet:
        LoadSheet(DataFile(entry.sheet));
        break;
      case ModeStep::kShowSheet:
        ShowSheet();
        break;
      case ModeStep::kRoutine:
        RunTableRoutine(entry);
        break;
      case ModeStep::kLabel:
        SetLabel(entry.label);
        break;
      case ModeStep::kConfigGame:
        if (entry.config_game) mode_.config_game = *entry.config_game;
        break;
      case ModeStep::kChooseSheet:
        go_on = ChooseCustomSheet();
        break;
    }
    if (!go_on) break;
  }
  StripChanged();
}

bool MainController::ChooseCustomSheet() {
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
  FailureOr<CharSheet> load = services_.sheets.Load(*path);
  if (!load.ok()) {
    services_.messages.Show(FailureMessage(load.failure()));
    return false;
  }
  source_sheet_ = std::move(load).value();
  ShowSheet();
  return true;
}

void MainController::RunTableRoutine(const ModeEntry& entry) {
  switch (entry.table) {
    case CodeTableKind::kQuake3:
      Q3Mode(entry);
      break;
    case CodeTableKind::kQuakeEngine:
    case CodeTableKind::kQuake2Hex:
      PlainQuakeMode(entry);
      break;
    case CodeTableKind::kAscii:
      AsciiMode(entry);
      break;
  }
}

void MainController::Q3Mode(const ModeEntry& entry) {
  SetFileMenu({true, std::nullopt});
  EmptyNameForNewMode();
  ShowFixedOutputs("", kEmptyQuakeCommandLine);
  LoadSheet(DataFile(entry.sheet));
  mode_.color_code = kQuake3Colors[0].code;
  InstallMode(entry, CodeStyle::kColored);
  strip_.SelectSlot(1);
}

void MainController::PlainQuakeMode(const ModeEntry& entry) {
  SetFileMenu({true, std::nullopt});
  EmptyNameForNewMode();
  ShowFixedOutputs("", kEmptyQuakeCommandLine);
  InstallMode(entry, CodeStyle::kPlain);
}

void MainController::AsciiMode(const ModeEntry& entry) {
  EmptyNameForNewMode();
  LoadSheet(DataFile(entry.sheet));
  ShowSheet();
  ShowFixedOutputs("", "");
  InstallMode(entry, CodeStyle::kPlain);
}

void MainController::EmptyNameForNewMode() {
  // The table and the sheet change with the mode, so earlier steps would
  // bring back codes of another game: the history starts afresh.
  history_.Clear();
  strip_.NewName(mode_);
}

// The settings every routine installs from its row, last.
void MainController::InstallMode(const ModeEntry& entry, CodeStyle style) {
  SetColorListEnabled(entry.color_list == ColorList::kEnabled);
  mode_.code_style = style;
  mode_.line_prefix = entry.line_prefix;
  mode_.line_suffix = entry.line_suffix;
  table_ = TableOf(entry.table);
  game_rules_ = entry.rules;
  table_kind_ = entry.table;
  typing_ = TypingMap(table_, entry.table);
  decode_rule_ = entry.decode;
}
bool MainController::LoadSheet(const std::string& path) {
  FailureOr<CharSheet> load = services_.sheets.Load(path);
  if (load.ok()) {
    source_sheet_ = std::move(load).value();
    return true;
  }
  // The mode still works without its picture: the codes come from the table.
  // Show an empty grid rather than the previous mode's glyphs.
  source_sheet_ = CharSheet();
  services_.messages.Show(FailureMessage(load.failure()));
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

void MainController::SetFileMenu(FileItemStates states) {
  if (states.save_and_gamespy) file_menu_.save_name = file_menu_.gamespy = *states.save_and_gamespy;
  if (states.quick_save) file_menu_.quick_save = *states.quick_save;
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
