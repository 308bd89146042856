// SPDX-License-Identifier: MIT
#include "app/main_controller.h"

#include <algorithm>
#include <cstdlib>

#include "core/games/game_catalogue.h"

namespace sigil::app {
namespace {

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

MainController::MainController(MainServices services, MainView& view)
    : services_(std::move(services)),
      view_(view),
      color_sheets_(services_.sheets, services_.data_dir) {}

void MainController::StartUp() {
  const ModeEntry& quake3 = ModeOf(GameMode::kQuake3);
  mode_.config_game = GameFolder::kQuake3;
  RunTableRoutine(quake3);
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
  ClearSelection();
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
  const CodeTableEntry& table = TableEntryOf(table_kind_);
  if (table.cell_spells_number || table.encoding == TextEncoding::kUtf8) {
    return static_cast<unsigned char>(cell);
  }
  return static_cast<unsigned char>(table_[cell][0]);
}

void MainController::Backspace() {
  ClearSelection();
  Edit([&] { strip_.Backspace(mode_); });
  // The slot left of the cursor is the one blanked, where the cursor now is.
  view_.OnSlotChanged(strip_.marker_slot());
  view_.OnCursorChanged();
  view_.OnOutputsChanged();
}

void MainController::MoveCursor(CursorMove move) { SelectSlot(CursorTarget(move)); }

int MainController::CursorTarget(CursorMove move) const {
  switch (move) {
    case CursorMove::kLeft:
      return std::max(1, strip_.marker_slot() - 1);
    case CursorMove::kRight:
      return std::min(kSlotCount, strip_.cursor_slot() + 1);
    case CursorMove::kHome:
      return 1;
    case CursorMove::kEnd:
      return strip_.EndSlot();
  }
  return strip_.marker_slot();
}

void MainController::DeleteSlot() {
  ClearSelection();
  const int slot = strip_.marker_slot();
  Edit([&] { strip_.DeleteSlot(mode_); });
  view_.OnSlotChanged(slot);
  view_.OnOutputsChanged();
}

void MainController::NewName() {
  ClearSelection();
  Edit([&] { strip_.NewName(mode_); });
  StripChanged();
}

void MainController::SelectSlot(int k) {
  if (k < 1 || k > kSlotCount) return;
  ClearSelection();
  PlaceCursor(k);
}

void MainController::PlaceCursor(int k) {
  strip_.SelectSlot(k);
  view_.OnCursorChanged();
}

int MainController::AfterLastGlyph() const {
  int last = kSlotCount;
  while (last >= 1 && !strip_.slot(last).glyph) --last;
  return last + 1;
}

void MainController::ExtendSelection(CursorMove move) {
  const int cursor = strip_.cursor_slot();
  int to = cursor;
  switch (move) {
    case CursorMove::kLeft:
      to = std::max(1, cursor - 1);
      break;
    case CursorMove::kRight:
      to = std::min(kFullCursor, cursor + 1);
      break;
    case CursorMove::kHome:
      to = 1;
      break;
    case CursorMove::kEnd:
      to = AfterLastGlyph();
      break;
  }
  if (!selection_anchor_) selection_anchor_ = cursor;
  PlaceCursor(to);
}

void MainController::ExtendSelectionTo(int k) {
  if (k < 1 || k > kSlotCount) return;
  if (!selection_anchor_) selection_anchor_ = strip_.cursor_slot();
  PlaceCursor(k >= *selection_anchor_ ? k + 1 : k);
}

void MainController::SelectAll() {
  const int after = AfterLastGlyph();
  if (after == 1) return;  // no glyph to select
  selection_anchor_ = 1;
  PlaceCursor(after);
}

std::optional<std::pair<int, int>> MainController::selection() const {
  const int cursor = strip_.cursor_slot();
  if (!selection_anchor_ || *selection_anchor_ == cursor) return std::nullopt;
  return std::pair(std::min(*selection_anchor_, cursor), std::max(*selection_anchor_, cursor) - 1);
}

void MainController::ClearSelection() {
  if (!selection_anchor_) return;
  selection_anchor_.reset();
  view_.OnCursorChanged();
}

void MainController::ImportName(const std::vector<DecodedGlyph>& glyphs) {
  ClearSelection();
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

void MainController::RecolorSlots(int first_slot, std::span<const int> colors) {
  if (mode_.code_style != CodeStyle::kColored || first_slot < 1 || first_slot > kSlotCount) {
    return;
  }
  const ColorScheme& scheme = *mode_.scheme;
  const std::size_t count =
      std::min(colors.size(), static_cast<std::size_t>(kSlotCount - first_slot + 1));
  std::vector<Slot> slots;
  slots.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const int color = colors[i];
    Slot slot = strip_.slot(first_slot + static_cast<int>(i));
    const bool shows_color = slot.glyph && slot.cell >= 0 &&
                             table_[slot.cell].find_first_not_of(' ') != std::string::npos;
    if (shows_color && scheme.Has(color)) {
      slot.glyph = GlyphOf({slot.cell, color});
      slot.code = scheme.CodeOf(color) + table_[slot.cell];
    }
    slots.push_back(std::move(slot));
  }
  Edit([&] { strip_.ReplaceSlots(first_slot, slots, mode_); });
  for (std::size_t i = 0; i < count; ++i) view_.OnSlotChanged(first_slot + static_cast<int>(i));
  view_.OnOutputsChanged();
}

const CharSheet& MainController::SheetForColor(int color) {
  if (color == kNoGlyphColor) return source_sheet_;
  return color_sheets_.Of(*mode_.scheme, color);
}

void MainController::Undo() {
  ClearSelection();
  RestoreStrip(history_.Undo(strip_));
}

void MainController::Redo() {
  ClearSelection();
  RestoreStrip(history_.Redo(strip_));
}

void MainController::RestoreStrip(std::optional<NameStrip> strip) {
  if (!strip) return;
  strip_ = std::move(*strip);
  StripChanged();
}

void MainController::SelectColor(int index) {
  const ColorScheme& scheme = *mode_.scheme;
  const int palette = static_cast<int>(scheme.colors.size());
  const int custom = index - custom_color_row() - 1;
  if (index >= 0 && index < palette) {
    const SchemeColor& color = scheme.colors[index];
    UseColor(index, color.index, color.sheet_file);
  } else if (custom_color_row() >= 0 && custom >= 0 &&
             custom < static_cast<int>(custom_colors_.size())) {
    UseColor(index, custom_colors_[static_cast<std::size_t>(custom)], "");
  } else {
    services_.messages.Show(kUnknownColorMessage);
  }
  ShowSheet();
}

void MainController::UseColor(int row, int color, std::string_view sheet_file) {
  const ColorScheme& scheme = *mode_.scheme;
  mode_.color_code = scheme.CodeOf(color);
  color_row_ = row;
  view_.OnModeStateChanged();
  if (!sheet_file.empty()) {
    LoadSheet(DataFile(sheet_file));
  } else {
    // No sheet of its own: the white sheet tinted, as the engine draws it.
    source_sheet_ = color_sheets_.Of(scheme, color);
  }
  if (const std::optional<std::pair<int, int>> selected = selection()) {
    const std::vector<int> colors(static_cast<std::size_t>(selected->second - selected->first + 1),
                                  color);
    RecolorSlots(selected->first, colors);
  }
}

int MainController::custom_color_row() const {
  return mode_.scheme->reading.rgb_codes ? static_cast<int>(mode_.scheme->colors.size()) : -1;
}

std::vector<std::string> MainController::ColorRowNames() const {
  std::vector<std::string> names;
  for (const SchemeColor& color : mode_.scheme->colors) names.emplace_back(color.name);
  if (custom_color_row() < 0) return names;
  names.emplace_back(kCustomColorRow);
  for (int color : custom_colors_) names.push_back("Custom " + mode_.scheme->CodeOf(color));
  return names;
}

void MainController::SetCustomColors(std::vector<int> colors) {
  std::erase_if(colors, [](int color) { return !IsRgbColor(color); });
  if (colors.size() > kMaxCustomColors) colors.resize(kMaxCustomColors);
  custom_colors_ = std::move(colors);
  view_.OnModeStateChanged();
}

void MainController::ChooseCustomColor(int color) {
  if (custom_color_row() < 0 || !IsRgbColor(color)) return;
  custom_colors_ = WithCustomColor(std::move(custom_colors_), color);
  SelectColor(custom_color_row() + 1);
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
  ClearSelection();
  RunModeSteps(ModeOf(mode), nullptr);
  StripChanged();
}

void MainController::RunModeSteps(const ModeEntry& entry, const std::string* design_sheet) {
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
        if (entry.config_game) {
          // The game decides whether GameSpy is greyed.
          const FileMenuState before = file_menu();
          mode_.config_game = *entry.config_game;
          if (file_menu() != before) view_.OnModeStateChanged();
        }
        break;
      case ModeStep::kChooseSheet:
        if (design_sheet) {
          LoadDesignSheet(entry, *design_sheet);
        } else {
          go_on = ChooseCustomSheet();
        }
        break;
    }
    if (!go_on) break;
  }
}

void MainController::LoadDesignSheet(const ModeEntry& entry, const std::string& path) {
  FailureOr<CharSheet> load = services_.sheets.Load(path);
  if (load.ok()) {
    source_sheet_ = std::move(load).value();
    chosen_sheet_ = path;
  } else {
    services_.messages.Show(FailureMessage(kDesignSheetMissing, load.failure()));
    // The mode's own sheet: that of the game's mode in the same submenu.
    chosen_sheet_.clear();
    for (const ModeEntry& other : ModeCatalogue()) {
      if (other.submenu == entry.submenu && !other.sheet.empty()) {
        LoadSheet(DataFile(other.sheet));
        break;
      }
    }
  }
  ShowSheet();
}

void MainController::OpenDesign(const Design& design) {
  ClearSelection();
  const ModeEntry& entry = ModeOf(design.mode);
  const bool same_mode = design.mode == game_mode_ &&
                         (!ModeHasCustomSheet(design.mode) || design.sheet == custom_sheet_);
  if (!same_mode) RunModeSteps(entry, &design.sheet);
  mode_.color_codes = design.codes;
  std::vector<DecodedGlyph> glyphs(design.glyphs.begin(), design.glyphs.end());
  while (!glyphs.empty() && glyphs.back().cell == kBlankCell) glyphs.pop_back();
  const auto fill = [&] {
    FillStrip(strip_, glyphs, table_, mode_,
              [this](int color) -> const CharSheet& { return SheetForColor(color); });
  };
  if (same_mode) {
    Edit(fill);
  } else {
    fill();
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
  chosen_sheet_ = *path;
  ShowSheet();
  return true;
}

// The table routine, as its table's entry describes it.
void MainController::RunTableRoutine(const ModeEntry& entry) {
  const CodeTableEntry& table = TableEntryOf(entry.table);
  game_mode_ = entry.mode;
  custom_sheet_ = entry.sheet.empty() ? chosen_sheet_ : std::string();
  if (table.enables_save_items) SetFileMenu({true, std::nullopt});
  EmptyNameForNewMode();
  if (table.quake_outputs) ShowFixedOutputs("", std::string(entry.empty_command_line));
  if (table.loads_sheet) LoadSheet(DataFile(entry.sheet));
  if (table.shows_sheet) ShowSheet();
  if (!table.quake_outputs) ShowFixedOutputs("", "");
  if (table.style == CodeStyle::kColored) {
    const ColorScheme& scheme = SchemeOf(entry.scheme);
    // Another scheme's row would mean another colour here.
    if (mode_.scheme != &scheme) color_row_ = -1;
    mode_.scheme = &scheme;
    // White, the colour every engine starts a name in (the first row of the
    // Quake III list; ET's and DarkPlaces' lists start with black).
    mode_.color_code = scheme.CodeOf(7);
  }
  InstallMode(entry, table.style);
}

void MainController::EmptyNameForNewMode() {
  // The table and the sheet change with the mode, so earlier steps would
  // bring back codes of another game: the history starts afresh.
  history_.Clear();
  strip_.NewName(mode_);
}

// The settings every routine installs from its row, last.
void MainController::InstallMode(const ModeEntry& entry, CodeStyle style) {
  // The scheme stays for a table without colours: the colour list keeps its
  // rows, greyed.
  SetColorListEnabled(entry.color_list == ColorList::kEnabled);
  mode_.code_style = style;
  mode_.line_prefix = entry.line_prefix;
  mode_.line_suffix = entry.line_suffix;
  mode_.encoding = TableEntryOf(entry.table).encoding;
  mode_.quoting = entry.quoting;
  table_ = TableOf(entry.table);
  game_rules_ = entry.rules;
  table_kind_ = entry.table;
  game_mode_ = entry.mode;
  typing_ = TypingMap(TableEntryOf(entry.table));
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

FileMenuState MainController::file_menu() const {
  FileMenuState state = file_menu_;
  state.gamespy = state.gamespy && GameOf(mode_.config_game).gamespy.has_value();
  return state;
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
