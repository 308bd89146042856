// SPDX-License-Identifier: MIT
#include "core/games/mode_catalogue.h"

namespace sigil {
namespace {

using enum ModeStep;

// The name command of the Quake-family games, and the program's signature
// after the name, which the games show as a comment.
constexpr std::string_view kNameCommand = "name \"";
constexpr std::string_view kQuake3Closing = "^7\" //SGC G2 v6.0";
constexpr std::string_view kQuakeClosing = "\" //SGC G2 v6.0";
constexpr std::string_view kSetaName = "seta name \"";
constexpr std::string_view kHexClosing = "\"u //SGC G2 v6.0";

constexpr ModeStep kQuakeWorldSteps[] = {kFileItems, kLoadSheet, kShowSheet,
                                         kRoutine,   kLabel,     kConfigGame};
constexpr ModeStep kLoadFirstSteps[] = {kLoadSheet, kFileItems, kShowSheet, kRoutine, kLabel};
constexpr ModeStep kJumpGateSteps[] = {kLoadSheet, kShowSheet, kRoutine, kFileItems, kLabel};
constexpr ModeStep kRoutineFirstSteps[] = {kRoutine, kFileItems, kLoadSheet, kShowSheet, kLabel};
// The ASCII routine loads and shows its sheet itself.
constexpr ModeStep kAsciiSteps[] = {kFileItems, kRoutine, kLabel};
// So does the Quake III routine load its (white) sheet, leaving the showing.
constexpr ModeStep kQuake3Steps[] = {kRoutine, kFileItems, kShowSheet, kLabel, kConfigGame};
// The later games: the routine loads the sheet, then the File items, which
// the routine would otherwise turn on, are set from the row.
constexpr ModeStep kNewGameSteps[] = {kRoutine, kFileItems, kShowSheet, kLabel};
constexpr ModeStep kNewGameConfigSteps[] = {kRoutine, kFileItems, kShowSheet, kLabel, kConfigGame};
constexpr ModeStep kCustomSheetSteps[] = {kFileItems, kChooseSheet, kLabel, kRoutine};

constexpr FileItemStates kQuickSaveOn{std::nullopt, true};
constexpr FileItemStates kQuickSaveOff{std::nullopt, false};

constexpr ModeSubmenu kSubmenus[] = {
    {"LoadQuakeWorld", "QuakeWorld (Quake)"},
    {"LoadQ2", "Quake II"},
    {"LoadHexen2", "Hexen II"},
};

constexpr ModeEntry kCatalogue[] = {
    {.mode = GameMode::kQuakeWorld,
     .object_name = "QuakeWorld",
     .caption = "QuakeWorld",
     .submenu = "LoadQuakeWorld",
     .label = "Mode: Quake (1)/QuakeWorld",
     .table = CodeTableKind::kQuakeEngine,
     .face = GlyphFace::kQuakeFont,
     .sheet = "qw/quakeworld.gif",
     .line_prefix = kNameCommand,
     .line_suffix = kQuakeClosing,
     .color_list = ColorList::kDisabled,
     .file_items = kQuickSaveOn,
     .config_game = GameFolder::kQuake,
     .rules = &kQuakeWorldRules,
     .decode = DecodeRule::kSingleByte,
     .steps = kQuakeWorldSteps},
    {.mode = GameMode::kQuakeWorldMod,
     .object_name = "QuakeWorldMOD",
     .caption = "QuakeWorld MOD",
     .submenu = "LoadQuakeWorld",
     .label = "Mode: Quake (1)/QuakeWorld MOD",
     .table = CodeTableKind::kQuakeEngine,
     .face = GlyphFace::kQuakeFont,
     .sheet = "",
     .line_prefix = kNameCommand,
     .line_suffix = kQuakeClosing,
     .color_list = ColorList::kDisabled,
     .file_items = kQuickSaveOff,
     .config_game = std::nullopt,
     .rules = &kQuakeWorldRules,
     .decode = DecodeRule::kSingleByte,
     .steps = kCustomSheetSteps},
    {.mode = GameMode::kQuake2,
     .object_name = "Quake2",
     .caption = "Quake2",
     .submenu = "LoadQ2",
     .label = "Mode: Quake2 (ASCII Standard)",
     .table = CodeTableKind::kQuakeEngine,
     .face = GlyphFace::kQuakeFont,
     .sheet = "q2/quake2.gif",
     .line_prefix = kNameCommand,
     .line_suffix = kQuakeClosing,
     .color_list = ColorList::kDisabled,
     .file_items = kQuickSaveOff,
     .config_game = std::nullopt,
     .rules = &kQuake2Rules,
     .decode = DecodeRule::kSingleByte,
     .steps = kLoadFirstSteps},
    {.mode = GameMode::kRivCtfVikingMod,
     .object_name = "RivCTFandVikingServerMOD",
     .caption = "RivCTF/Viking Server MOD",
     .submenu = "LoadQ2",
     .label = "Mode: Quake2 (Hexadecimal Standard) RivCTF & Viking Server MOD",
     .table = CodeTableKind::kQuake2Hex,
     .face = GlyphFace::kQuakeFont,
     .sheet = "q2/quake2.gif",
     .line_prefix = kNameCommand,
     .line_suffix = kHexClosing,
     .color_list = ColorList::kDisabled,
     .file_items = kQuickSaveOff,
     .config_game = std::nullopt,
     .decode = DecodeRule::kHexPairs,
     .steps = kRoutineFirstSteps},
    {.mode = GameMode::kHexen2,
     .object_name = "Hexen2",
     .caption = "Hexen II",
     .submenu = "LoadHexen2",
     .label = "Mode: Hexen II",
     .table = CodeTableKind::kQuakeEngine,
     .face = GlyphFace::kQuakeFont,
     .sheet = "hex/hexen.gif",
     .line_prefix = kNameCommand,
     .line_suffix = kQuakeClosing,
     .color_list = ColorList::kDisabled,
     .file_items = kQuickSaveOff,
     .config_game = std::nullopt,
     .rules = &kNetQuakeRules,
     .decode = DecodeRule::kSingleByte,
     .steps = kLoadFirstSteps},
    {.mode = GameMode::kHexen2Mod,
     .object_name = "Hexen2MOD",
     .caption = "Hexen II MOD",
     .submenu = "LoadHexen2",
     .label = "Mode: Hexen II MOD",
     .table = CodeTableKind::kQuakeEngine,
     .face = GlyphFace::kQuakeFont,
     .sheet = "",
     .line_prefix = kNameCommand,
     .line_suffix = kQuakeClosing,
     .color_list = ColorList::kDisabled,
     .file_items = kQuickSaveOff,
     .config_game = std::nullopt,
     .rules = &kNetQuakeRules,
     .decode = DecodeRule::kSingleByte,
     .steps = kCustomSheetSteps},
    {.mode = GameMode::kIcq,
     .object_name = "ICQ",
     .caption = "ICQ",
     .submenu = "",
     .label = "Mode: ICQ (Instant Messenger Software)",
     .table = CodeTableKind::kAscii,
     .sheet = "generic/ascii.gif",
     .line_prefix = "",
     .line_suffix = "",
     .color_list = ColorList::kDisabled,
     .file_items = {true, false},
     .config_game = std::nullopt,
     .decode = DecodeRule::kSingleByte,
     .steps = kAsciiSteps},
    {.mode = GameMode::kQuake3,
     .object_name = "Q3A",
     .caption = "Quake3: Arena/Q3Demo",
     .submenu = "",
     .label = "Mode: Quake III: Arena",
     .table = CodeTableKind::kQuake3,
     .face = GlyphFace::kQuake3Font,
     .sheet = kQuake3Colors[0].sheet_file,
     .line_prefix = kNameCommand,
     .line_suffix = kQuake3Closing,
     .color_list = ColorList::kEnabled,
     .file_items = kQuickSaveOn,
     .config_game = GameFolder::kQuake3,
     .rules = &kQuake3Rules,
     .decode = DecodeRule::kColorCoded,
     .steps = kQuake3Steps},
    {.mode = GameMode::kStarCraft,
     .object_name = "StarCraft",
     .caption = "StarCraft",
     .submenu = "",
     .label = "Mode: StarCraft",
     .table = CodeTableKind::kAscii,
     .sheet = "generic/ascii.gif",
     .line_prefix = "",
     .line_suffix = "",
     .color_list = ColorList::kDisabled,
     .file_items = {true, false},
     .config_game = std::nullopt,
     .decode = DecodeRule::kSingleByte,
     .steps = kAsciiSteps},
    {.mode = GameMode::kJumpGate,
     .object_name = "JumpGate",
     .caption = "JumpGate",
     .submenu = "",
     .label = "Mode: JumpGate - ASCII Basic",
     .table = CodeTableKind::kQuakeEngine,
     .sheet = "jumpgate/jumpgate.gif",
     .line_prefix = kNameCommand,
     .line_suffix = kQuakeClosing,
     .color_list = ColorList::kDisabled,
     .file_items = {false, false},
     .config_game = std::nullopt,
     .decode = DecodeRule::kSingleByte,
     .steps = kJumpGateSteps},
    {.mode = GameMode::kUnrealTournament,
     .object_name = "UnrealTournament",
     .caption = "Unreal Tournament",
     .submenu = "",
     .label = "Mode: Unreal Tournament",
     .table = CodeTableKind::kAscii,
     .sheet = "generic/ascii.gif",
     .line_prefix = "",
     .line_suffix = "",
     .color_list = ColorList::kDisabled,
     .file_items = {true, false},
     .config_game = std::nullopt,
     .decode = DecodeRule::kSingleByte,
     .steps = kAsciiSteps},
    // The games as today's players run them. Each uses Quake III's font.
    {.mode = GameMode::kQuakeLive,
     .object_name = "QuakeLive",
     .caption = "Quake &Live",
     .submenu = "",
     .label = "Mode: Quake Live (minqlx's !name)",
     .table = CodeTableKind::kQuake3,
     .face = GlyphFace::kQuake3Font,
     .sheet = kQuake3Colors[0].sheet_file,
     // minqlx's names plugin sets the coloured name from the chat command
     // "!name <name>" (minqlx-plugins names.py, cmd_name): no config file
     // sets the name, so the File items that write one are greyed.
     .line_prefix = "!name ",
     .line_suffix = "",
     .color_list = ColorList::kEnabled,
     .file_items = {false, false},
     .config_game = std::nullopt,
     .rules = &kQuakeLiveRules,
     .decode = DecodeRule::kColorCoded,
     .steps = kNewGameSteps,
     // Quake III's list, black its "^^0": the game code Quake Live grew from
     // (id's 1.32 code/game/g_client.c, ClientCleanName) drops every code
     // whose ColorIndex is 0, and keeps "^^" as a pair and the "0" after it,
     // which the engine draws as a caret and then reads "^0" as black. Quake
     // Live's own game code is closed: nothing shows a plain "^0" survives.
     .scheme = ColorSchemeId::kQuake3,
     .empty_command_line = "!name ",
     .separator_before = true},
    {.mode = GameMode::kOpenArena,
     .object_name = "OpenArena",
     .caption = "&OpenArena",
     .submenu = "",
     .label = "Mode: OpenArena",
     .table = CodeTableKind::kQuake3,
     .face = GlyphFace::kQuake3Font,
     .sheet = kQuake3Colors[0].sheet_file,
     .line_prefix = kNameCommand,
     .line_suffix = kQuakeClosing,
     .color_list = ColorList::kEnabled,
     .file_items = {true, true},
     .config_game = GameFolder::kOpenArena,
     .rules = &kOpenArenaRules,
     .decode = DecodeRule::kColorCoded,
     .steps = kNewGameConfigSteps,
     .scheme = ColorSchemeId::kOpenArena},
    {.mode = GameMode::kEnemyTerritory,
     .object_name = "EnemyTerritory",
     .caption = "Wolfenstein: &Enemy Territory",
     .submenu = "",
     .label = "Mode: Wolfenstein: Enemy Territory (ET: Legacy)",
     .table = CodeTableKind::kQuake3,
     .face = GlyphFace::kQuake3Font,
     .sheet = kQuake3Colors[0].sheet_file,
     .line_prefix = kNameCommand,
     .line_suffix = kQuakeClosing,
     .color_list = ColorList::kEnabled,
     .file_items = {true, true},
     .config_game = GameFolder::kEnemyTerritory,
     .rules = &kEnemyTerritoryRules,
     .decode = DecodeRule::kColorCoded,
     .steps = kNewGameConfigSteps,
     .scheme = ColorSchemeId::kEnemyTerritory},
    // Xonotic's engine, DarkPlaces, reads the name as UTF-8 with "^xRGB"
    // colours; the player's name is the cvar _cl_name, which the game saves
    // with "seta" in its config.cfg.
    {.mode = GameMode::kXonotic,
     .object_name = "Xonotic",
     .caption = "&Xonotic",
     .submenu = "",
     .label = "Mode: Xonotic",
     .table = CodeTableKind::kDarkPlaces,
     .face = GlyphFace::kQuakeFont,
     .sheet = "qw/quakeworld.gif",
     .line_prefix = "seta _cl_name \"",
     .line_suffix = kQuakeClosing,
     .color_list = ColorList::kEnabled,
     .file_items = {true, true},
     .config_game = GameFolder::kXonotic,
     .rules = &kXonoticRules,
     .decode = DecodeRule::kColorCoded,
     .steps = kNewGameConfigSteps,
     .scheme = ColorSchemeId::kDarkPlaces,
     .empty_command_line = "seta _cl_name \"\" //SGC G2 v6.0",
     .quoting = NameQuoting::kDarkPlaces},
    // OpenJK keeps the name in the cvar "name", which it saves with "seta" in
    // openjk.cfg (codemp/client/cl_main.cpp, CL_Init: CVAR_ARCHIVE_ND).
    {.mode = GameMode::kJediAcademy,
     .object_name = "JediAcademy",
     .caption = "Star Wars &Jedi Academy (OpenJK)",
     .submenu = "",
     .label = "Mode: Star Wars Jedi Knight: Jedi Academy (OpenJK)",
     .table = CodeTableKind::kJedi,
     .sheet = "jka/jka-console.gif",
     .line_prefix = kSetaName,
     .line_suffix = kQuakeClosing,
     .color_list = ColorList::kEnabled,
     .file_items = {true, true},
     .config_game = GameFolder::kJediAcademy,
     .rules = &kJediAcademyRules,
     .decode = DecodeRule::kColorCoded,
     .steps = kNewGameConfigSteps,
     .scheme = ColorSchemeId::kJediAcademy,
     .empty_command_line = "seta name \"\" //SGC G2 v6.0"},
    // jk2mv keeps "name" as a global cvar, saved in jk2mvglobal.cfg
    // (src/client/cl_main.cpp, CL_Init: CVAR_GLOBAL; src/qcommon/common.cpp,
    // Com_WriteConfiguration). One mode serves 1.02 and 1.04 servers: the
    // names it writes read alike on both (the scheme's two readings).
    {.mode = GameMode::kJediOutcast,
     .object_name = "JediOutcast",
     .caption = "Jedi &Knight II: Jedi Outcast (jk2mv)",
     .submenu = "",
     .label = "Mode: Star Wars Jedi Knight II: Jedi Outcast (jk2mv, 1.02 and 1.04)",
     .table = CodeTableKind::kJedi,
     .sheet = "jk2/jk2-console.gif",
     .line_prefix = kSetaName,
     .line_suffix = kQuakeClosing,
     .color_list = ColorList::kEnabled,
     .file_items = {true, true},
     .config_game = GameFolder::kJediOutcast,
     .rules = &kJediOutcastRules,
     .decode = DecodeRule::kColorCoded,
     .steps = kNewGameConfigSteps,
     .scheme = ColorSchemeId::kJediOutcast,
     .empty_command_line = "seta name \"\" //SGC G2 v6.0"},
    {.mode = GameMode::kUrbanTerror,
     .object_name = "UrbanTerror",
     .caption = "&Urban Terror",
     .submenu = "",
     .label = "Mode: Urban Terror",
     .table = CodeTableKind::kQuake3,
     .face = GlyphFace::kQuake3Font,
     .sheet = kQuake3Colors[0].sheet_file,
     .line_prefix = kNameCommand,
     .line_suffix = kQuakeClosing,
     .color_list = ColorList::kEnabled,
     .file_items = {true, true},
     .config_game = GameFolder::kUrbanTerror,
     .rules = &kUrbanTerrorRules,
     .decode = DecodeRule::kColorCoded,
     .steps = kNewGameConfigSteps,
     .scheme = ColorSchemeId::kUrbanTerror},
};

// By CodeTableKind. The Quake III routine reads its (white) sheet, leaving the
// showing; the ASCII routine reads and shows its sheet.
constexpr CodeTableEntry kTables[] = {
    {.table = Quake3Table,
     .style = CodeStyle::kColored,
     .enables_save_items = true,
     .quake_outputs = true,
     .loads_sheet = true,
     .shows_sheet = false,
     .cell_spells_number = false},
    {.table = QuakeEngineTable,
     .style = CodeStyle::kPlain,
     .enables_save_items = true,
     .quake_outputs = true,
     .loads_sheet = false,
     .shows_sheet = false,
     .cell_spells_number = false},
    {.table = HexTable,
     .style = CodeStyle::kPlain,
     .enables_save_items = true,
     .quake_outputs = true,
     .loads_sheet = false,
     .shows_sheet = false,
     .cell_spells_number = true},
    {.table = AsciiTable,
     .style = CodeStyle::kPlain,
     .enables_save_items = false,
     .quake_outputs = false,
     .loads_sheet = true,
     .shows_sheet = true,
     .cell_spells_number = false},
    {.table = DarkPlacesTable,
     .style = CodeStyle::kColored,
     .enables_save_items = true,
     .quake_outputs = true,
     .loads_sheet = true,
     .shows_sheet = false,
     .cell_spells_number = false,
     .encoding = TextEncoding::kUtf8},
    {.table = JediTable,
     .style = CodeStyle::kColored,
     .enables_save_items = true,
     .quake_outputs = true,
     .loads_sheet = true,
     .shows_sheet = false,
     .cell_spells_number = false},
};

// ModeOf indexes the table by the mode.
constexpr bool RowsFollowTheModes() {
  for (std::size_t i = 0; i < std::size(kCatalogue); ++i) {
    if (kCatalogue[i].mode != static_cast<GameMode>(i)) return false;
  }
  return true;
}
static_assert(RowsFollowTheModes());

}  // namespace

const CodeTableEntry& TableEntryOf(CodeTableKind kind) {
  return kTables[static_cast<std::size_t>(kind)];
}

const CharTable& TableOf(CodeTableKind kind) { return TableEntryOf(kind).table(); }

std::span<const ModeSubmenu> ModeSubmenus() { return kSubmenus; }

std::span<const ModeEntry> ModeCatalogue() { return kCatalogue; }

const ModeEntry& ModeOf(GameMode mode) { return kCatalogue[static_cast<std::size_t>(mode)]; }

}  // namespace sigil
