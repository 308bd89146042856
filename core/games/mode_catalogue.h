// SPDX-License-Identifier: MIT
#pragma once

// The Game/Mode catalogue: the eleven modes as one table of data. Each row
// says what choosing the mode installs (table, sheet, line prefix and suffix,
// colour list), what it leaves in the File menu and the mode label, which
// game's folder QuickSave writes into, and the order in which the command
// does its steps. Other per-mode rules belong here too, as further fields of
// the same row.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "core/games/game_rules.h"
#include "core/name/char_table.h"
#include "core/text/color_scheme.h"
#include "core/text/decode_rule.h"
#include "core/text/mode_settings.h"

namespace sigil {

enum class GameMode {
  kQuakeWorld,
  kQuakeWorldMod,
  kQuake2,
  kRivCtfVikingMod,
  kHexen2,
  kHexen2Mod,
  kIcq,
  kQuake3,
  kStarCraft,
  kJumpGate,
  kUnrealTournament,
  kQuakeLive,
  kOpenArena,
  kEnemyTerritory,
  kXonotic,
  kJediAcademy,
  kJediOutcast,
  kUrbanTerror,
  kWarfork,
};

// The seven code tables. Installing one empties the name and installs the
// table, the code style and the colour list's state along with the row's
// prefix and suffix; what else it does is its entry's data.
enum class CodeTableKind {
  kQuake3,
  kQuakeEngine,
  kQuake2Hex,
  kAscii,
  kDarkPlaces,
  kJedi,
  kWarfork
};

struct CodeTableEntry {
  const CharTable& (*table)();
  CodeStyle style;
  bool enables_save_items;  // turns Save Name and GameSpy on first
  // Shows the row's empty command line before its sheet is read (the Quake
  // family); otherwise both outputs are emptied after the sheet is shown.
  bool quake_outputs;
  bool loads_sheet;         // reads the row's sheet itself
  bool shows_sheet;         // and shows it
  bool cell_spells_number;  // the code spells the cell's number, not its glyph
  // The codes' bytes; in UTF-8 each cell n draws the font's glyph n.
  TextEncoding encoding = TextEncoding::kCp1252;
};
[[nodiscard]] const CodeTableEntry& TableEntryOf(CodeTableKind kind);
[[nodiscard]] const CharTable& TableOf(CodeTableKind kind);

enum class ColorList { kDisabled, kEnabled };

// One step of a mode command. The order differs between modes (a sheet
// loaded before or after the table routine, QuickSave set first or last),
// and a missing sheet's message shows the window as the earlier steps left
// it, so each row spells its order out.
enum class ModeStep {
  kFileItems,    // apply the row's File item states
  kLoadSheet,    // read the row's sheet file as the pick source
  kShowSheet,    // the grid shows the pick source
  kRoutine,      // the table routine of the row's table
  kLabel,        // the mode label
  kConfigGame,   // QuickSave's game folder, when the row names one
  kChooseSheet,  // ask for a picture, load and show it; a cancel ends the command
};

// What a mode command sets in the File menu; nullopt leaves an item as it
// is (the table routines also enable Save Name and GameSpy themselves).
struct FileItemStates {
  std::optional<bool> save_and_gamespy;
  std::optional<bool> quick_save;
};

// What a mode's font draws in its cells.
enum class GlyphFace {
  kQuake3Font,   // Windows-1252 text; bytes below 32 and 127 the Quake fonts' pictures
  kQuakeFont,    // the Quake console font: text, pictures, its second-colour half
  kWindowsText,  // Windows-1252 text; control bytes as their abbreviations
};

struct ModeEntry {
  GameMode mode;
  std::string_view object_name;  // the Game/Mode menu item's objectName
  std::string_view caption;      // its caption
  std::string_view submenu;      // objectName of the submenu holding it, or empty
  std::string_view label;        // the mode label under the name strip
  CodeTableKind table;
  // What the game's font draws in each cell, for the name copied as text.
  GlyphFace face = GlyphFace::kWindowsText;
  // Relative to the data folder; empty: the user picks a picture.
  std::string_view sheet;
  std::string_view line_prefix;
  std::string_view line_suffix;
  ColorList color_list;
  FileItemStates file_items;
  std::optional<GameFolder> config_game;  // nullopt: the folder stays as it was
  // The rules the mode's names meet (game_rules.h), read with the mode's
  // scheme. The MOD modes play on their engine's rules; none: the RivCTF/
  // Viking mods decode their hexadecimal names in code nobody has published,
  // and the other programs' sources are not known.
  const GameRules* rules = nullptr;
  DecodeRule decode;  // how a name written in the mode reads back into cells
  std::span<const ModeStep> steps;
  // The colours of a coloured code style: the list's rows and caption, the
  // Alt keys, the sheets and the codes written and read.
  ColorSchemeId scheme = ColorSchemeId::kQuake3;
  // The Command Line before the first pick, in the Quake-family tables.
  std::string_view empty_command_line = "name \"\" // SGC G2 v6.0";
  // A separator line comes before the item in the Game/Mode popup.
  bool separator_before = false;
  NameQuoting quoting = NameQuoting::kAsIs;
};

struct ModeSubmenu {
  std::string_view object_name;
  std::string_view caption;
};

// Submenus of the Game/Mode menu, in menu order; a separator follows them.
[[nodiscard]] std::span<const ModeSubmenu> ModeSubmenus();
// Every mode, in menu order.
[[nodiscard]] std::span<const ModeEntry> ModeCatalogue();
[[nodiscard]] const ModeEntry& ModeOf(GameMode mode);

}  // namespace sigil
