// SPDX-License-Identifier: MIT
#pragma once

// The main window's state and commands, free of any widget: start-up, picks,
// Delete, New Name, the cursor and the selection of slots, undo and redo,
// Exit, the colour list and the Game/Mode catalogue.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/color_sheets.h"
#include "app/main_view.h"
#include "core/games/design_file.h"
#include "core/games/game_rules.h"
#include "core/games/mode_catalogue.h"
#include "core/games/typing_map.h"
#include "core/name/char_sheet.h"
#include "core/name/char_table.h"
#include "core/name/edit_history.h"
#include "core/name/name_decoder.h"
#include "core/name/name_strip.h"
#include "core/text/custom_colors.h"
#include "core/text/mode_settings.h"
#include "platform/beeper.h"
#include "platform/file_dialogs.h"
#include "platform/messages.h"
#include "platform/sheet_loader.h"

namespace sigil::app {

// Which File menu items are enabled.
struct FileMenuState {
  bool save_name = true;
  bool quick_save = true;
  bool gamespy = true;
  friend bool operator==(const FileMenuState&, const FileMenuState&) = default;
};

struct MainServices {
  platform::Messages& messages;
  platform::SheetLoader& sheets;
  platform::FileDialogs& dialogs;
  std::string data_dir;  // the folder holding q3a/, qw/, q2/, hex/, jumpgate/, generic/
  platform::Beeper& beeper;
};

enum class CursorMove { kLeft, kRight, kHome, kEnd };

inline constexpr const char* kUnknownGameMessage = "ERROR - Could not determine game.";
inline constexpr const char* kUnknownColorMessage = "ERROR - An unknown error occured.";
inline constexpr const char* kCustomColorRow = "Custom colour...";
inline constexpr const char* kExitQuestion = "Are you sure you want to exit?";
inline constexpr const char* kExitCaption = "Exit?";
inline constexpr const char* kDesignSheetMissing =
    "The design's own character sheet could not be read; the mode's own sheet is used in its "
    "place.";

class MainController {
 public:
  MainController(MainServices services, MainView& view);

  // The window's load: Quake III mode, empty name, cursor on slot 1.
  void StartUp();

  void PickCell(int cell);
  // Places the glyph of a typed character as a click on its cell would, or
  // beeps when no cell of the mode yields the character.
  void TypeCharacter(char32_t character);
  void DeleteSlot();
  void Backspace();
  // Left and Right stay within slots 1 to 25; End goes to EndSlot(). Ends
  // the selection.
  void MoveCursor(CursorMove move);
  void NewName();
  // Puts the cursor on slot k and ends the selection.
  void SelectSlot(int k);

  // The selection: the slots between where the cursor stood when it began
  // and where it stands, as a text selection lies between a caret's two
  // places (a glyph goes into the cursor's slot, so the cursor stands before
  // it). Shift with a cursor key starts one where there is none and moves the
  // cursor: Right past slot 25 and End after the last glyph, so that the last
  // slot can be selected. Shift and a click on slot k takes the selection to
  // k, k included. Select All takes every slot up to the last glyph. A plain
  // cursor move and every change to the name end it; recolouring its glyphs
  // keeps it, so that colours can be tried in turn.
  void ExtendSelection(CursorMove move);
  void ExtendSelectionTo(int k);
  void SelectAll();
  // The first and the last slot selected; nothing without a selection.
  [[nodiscard]] std::optional<std::pair<int, int>> selection() const;

  // Sets the colour of the glyphs placed next and, with a selection, gives
  // its glyphs that colour as one change.
  void SelectColor(int index);  // index into the colour list; -1 when nothing is selected
  // The colour list's rows: the scheme's colours, then, in a scheme of any
  // "^xRGB" colour, the row that asks for one and the colours asked for, the
  // latest first.
  [[nodiscard]] std::vector<std::string> ColorRowNames() const;
  // The row that asks for a colour of the user's own, or -1.
  [[nodiscard]] int custom_color_row() const;
  [[nodiscard]] const std::vector<int>& custom_colors() const { return custom_colors_; }
  // The colours asked for earlier (from the settings file).
  void SetCustomColors(std::vector<int> colors);
  // Puts a colour of the user's own first in the list and chooses it, as a
  // click on its row would.
  void ChooseCustomColor(int color);
  // The code a pick of the cell writes, and the byte its glyph stands for.
  [[nodiscard]] std::string PickCode(int cell) const;
  [[nodiscard]] unsigned char ShownByte(int cell) const;

  // The colour list's highlighted row: the last colour chosen, -1 before any.
  [[nodiscard]] int color_row() const { return color_row_; }
  void ChooseMode(GameMode mode);

  // The changes to the name (picks, Delete, New Name, recolouring) can be
  // undone, back to the last mode change; a colour choice without a
  // selection or a cursor move is no change.
  void Undo();
  void Redo();
  [[nodiscard]] bool can_undo() const { return history_.can_undo(); }
  [[nodiscard]] bool can_redo() const { return history_.can_redo(); }
  // Full or compact colour codes in the outputs and every saved line.
  void SetColorCodes(ColorCodes codes);

  // Installs a design: its mode (with the sheet it names, in the modes whose
  // sheet the user chooses; when that cannot be read, the user is told and
  // the mode's own sheet is used), its colour codes and its slots, each
  // glyph drawn in its colour, the cursor after the last one. In the mode
  // already shown, the name's change is one step that Undo takes back; a
  // change of mode starts the history afresh, as choosing a mode does.
  void OpenDesign(const Design& design);
  // The mode last installed, and the picture its glyphs come from in the
  // modes whose sheet the user chooses (else empty).
  [[nodiscard]] GameMode game_mode() const { return game_mode_; }
  [[nodiscard]] const std::string& custom_sheet() const { return custom_sheet_; }

  // Asks the exit question; true when the user answered Yes.
  [[nodiscard]] bool ConfirmExit();

  [[nodiscard]] const NameStrip& strip() const { return strip_; }
  [[nodiscard]] const ModeSettings& mode() const { return mode_; }
  [[nodiscard]] const CharTable& table() const { return table_; }
  [[nodiscard]] const CharSheet& source_sheet() const { return source_sheet_; }
  [[nodiscard]] const CharSheet& shown_sheet() const { return shown_sheet_; }
  [[nodiscard]] const std::string& mode_label() const { return mode_label_; }
  // GameSpy is greyed too while the game QuickSave writes for has no GameSpy entry.
  [[nodiscard]] FileMenuState file_menu() const;
  [[nodiscard]] bool color_list_enabled() const { return color_list_enabled_; }
  // The colours of the current mode (kept, greyed, by a mode without colours).
  [[nodiscard]] const ColorScheme& scheme() const { return *mode_.scheme; }
  // The window's one cache of colour sheets.
  [[nodiscard]] ColorSheets& color_sheets() { return color_sheets_; }
  // The rules of the game the current mode writes for.
  [[nodiscard]] const GameRules* game_rules() const { return game_rules_; }

  // How the current mode's names read back into glyphs.
  [[nodiscard]] NameFormat name_format() const {
    return {decode_rule_,      &table_,           mode_.line_prefix,
            mode_.line_suffix, mode_.color_codes, mode_.scheme,
            mode_.encoding,    mode_.quoting,     NameVariableOf(game_rules_)};
  }
  // Replaces the name with decoded glyphs, as one change that Undo takes
  // back: each glyph from its colour's sheet, the cursor after the last one.
  void ImportName(const std::vector<DecodedGlyph>& glyphs);
  // The pixels a decoded glyph would show in the strip; nothing for a blank.
  [[nodiscard]] std::optional<Glyph> GlyphOf(const DecodedGlyph& glyph);

  // Gives slots first_slot, first_slot + 1, ... the engine colours `colors`
  // of the mode's scheme, one each, as one change that Undo takes back: each
  // glyph keeps its cell and is drawn again from its colour's sheet. Blank
  // slots, spaces (which show no colour), slots past the last one and colours
  // the scheme lacks are left as they are; a mode without colours changes
  // nothing. The selection stays, so that colours can be tried in turn (the
  // colour list's arrow keys choose one at each step).
  void RecolorSlots(int first_slot, std::span<const int> colors);

 private:
  // A mode command's steps; with `design_sheet`, the picture is the one it
  // names, not one the user is asked for.
  void RunModeSteps(const ModeEntry& entry, const std::string* design_sheet);
  // Loads a design's sheet as the pick source and shows it, or the mode's
  // own sheet when it cannot be read.
  void LoadDesignSheet(const ModeEntry& entry, const std::string& path);
  // The table routine of a mode's table.
  void RunTableRoutine(const ModeEntry& entry);
  void InstallMode(const ModeEntry& entry, CodeStyle style);
  void EmptyNameForNewMode();

  // Runs a change to the name, recording the name before it for undo when
  // it changed anything.
  template <typename Change>
  void Edit(Change change);
  void RestoreStrip(std::optional<NameStrip> strip);
  // Where a cursor key takes the cursor.
  [[nodiscard]] int CursorTarget(CursorMove move) const;
  // The slot after the last glyph: 1 for an empty name, kFullCursor for a full one.
  [[nodiscard]] int AfterLastGlyph() const;
  void PlaceCursor(int k);
  void ClearSelection();

  // Loads a sheet file for the pick source; false (after telling the user)
  // when it could not be read.
  bool LoadSheet(const std::string& path);
  [[nodiscard]] std::string DataFile(std::string_view relative) const;
  // The sheet a decoded glyph of `color` comes from: the mode's own without
  // colours; an unreadable colour sheet draws black.
  const CharSheet& SheetForColor(int color);
  void ShowSheet();
  // Asks for a picture and shows it; false when the user cancelled or the
  // picture could not be read.
  [[nodiscard]] bool ChooseCustomSheet();
  void SetLabel(std::string_view label);
  void SetFileMenu(FileItemStates states);
  void SetColorListEnabled(bool enabled);
  // Makes `color` the one picks are written in, row `row` of the list, and
  // recolours the selection.
  void UseColor(int row, int color, std::string_view sheet_file);
  void StripChanged();
  void ShowFixedOutputs(std::string raw_source, std::string command_line);

  MainServices services_;
  MainView& view_;

  NameStrip strip_;
  ModeSettings mode_;
  CharTable table_;
  CharSheet source_sheet_;
  CharSheet shown_sheet_;
  std::string mode_label_;
  FileMenuState file_menu_;
  bool color_list_enabled_ = true;
  int color_row_ = -1;
  // Where the selection began; nothing without one.
  std::optional<int> selection_anchor_;
  CodeTableKind table_kind_ = CodeTableKind::kQuake3;
  GameMode game_mode_ = GameMode::kQuake3;
  TypingMap typing_;
  EditHistory<NameStrip> history_;
  const GameRules* game_rules_ = nullptr;
  DecodeRule decode_rule_ = DecodeRule::kColorCoded;
  // The sheet of each colour, read or tinted when first needed.
  ColorSheets color_sheets_;
  std::vector<int> custom_colors_;  // "^xRGB" colours, the latest first
  std::string custom_sheet_;
  std::string chosen_sheet_;  // the picture a MOD mode's command just loaded
};

}  // namespace sigil::app
