// SPDX-License-Identifier: MIT
#include "core/games/game_catalogue.h"

namespace sigil {
namespace {

constexpr std::string_view kQuake3Config[] = {"q3config.cfg"};
constexpr std::string_view kQuakeConfig[] = {"config.cfg"};
// The OpenArena folder holds the game's data folder, baseoa, whose
// q3config.cfg ioquake3 runs at start (code/qcommon/common.c, Com_Init:
// "exec " Q3CONFIG_CFG in the game folder).
constexpr std::string_view kOpenArenaConfig[] = {"baseoa", "q3config.cfg"};
// ET: Legacy keeps a player's settings in etmain/profiles/<profile>/
// etconfig.cfg (src/qcommon/q_shared.h, CONFIG_NAME; src/qcommon/common.c,
// Com_Init runs it from the profile's folder), so the folder recorded is the
// profile's.
constexpr std::string_view kEnemyTerritoryConfig[] = {"etconfig.cfg"};

// DarkPlaces keeps a player's settings in the game folder under the user's
// data folder, ~/.xonotic/data on Linux (fs.c, FS_ChooseUserDir), and runs its
// config.cfg at start (Xonotic's quake.rc: "exec config.cfg").
constexpr std::string_view kXonoticConfig[] = {"config.cfg"};

// OpenJK writes a player's settings to openjk.cfg in the game folder under
// its home path (codemp/qcommon/qcommon.h, Q3CONFIG_CFG; codemp/qcommon/
// common.cpp, Com_Init: "exec " Q3CONFIG_CFG), ~/.local/share/openjk/base on
// Linux (shared/sys/sys_unix.cpp, Sys_DefaultHomePath) and Documents\My
// Games\OpenJK\base on Windows (shared/sys/sys_win32.cpp).
constexpr std::string_view kJediAcademyConfig[] = {"openjk.cfg"};
// jk2mv writes its global cvars, "name" among them, to jk2mvglobal.cfg and
// runs it at start (src/qcommon/common.cpp, Com_Init: "exec
// jk2mvglobal.cfg"), under ~/.jk2mv/base on Linux (src/sys/sys_unix.cpp,
// Sys_DefaultHomePath) and Documents\\jk2mv\\base on Windows
// (src/sys/sys_win32.cpp, CSIDL_PERSONAL).
constexpr std::string_view kJediOutcastConfig[] = {"jk2mvglobal.cfg"};
// Urban Terror's engine runs q3config.cfg from the game folder, q3ut4
// (code/qcommon/common.c, Com_Init: "exec q3config.cfg"), under its home
// folder: ~/.ioUrbanTerror on Linux (Makefile, HOMEPATH; code/sys/
// sys_unix.c, Sys_DefaultHomePath).
constexpr std::string_view kUrbanTerrorConfig[] = {"q3ut4", "q3config.cfg"};

// Warfork runs config.cfg from its game folder, basewf, at start and writes
// it on quitting (source/qcommon/common.c, Qcommon_Init: "exec config.cfg";
// source/client/cl_main.c, CL_Shutdown: CL_WriteConfiguration("config.cfg")),
// under its home folder: ~/.local/share/warfork-2.15 on Linux, the
// application's name and version (source/unix/unix_fs.c,
// Sys_FS_GetHomeDirectory; version.h, APPLICATION "Warfork",
// DEFAULT_BASEGAME "basewf", APP_VERSION_MAJOR 2, APP_VERSION_MINOR 15).
constexpr std::string_view kWarforkConfig[] = {"basewf", "config.cfg"};

constexpr std::string_view kAnyFolder = "Please select a folder.";

constexpr GameEntry kGames[] = {
    {.game = GameFolder::kQuake3,
     .settings_key = "q3config",
     .folder_caption = "Path to Quake3/baseq3 Folder ",
     .browse_title = kAnyFolder,
     .config_file = kQuake3Config,
     .runs_config = true,
     .gamespy = GameSpyGame::kQuake3,
     .key_always_written = true},
    {.game = GameFolder::kQuake,
     .settings_key = "q1config",
     .folder_caption = "Path to Quake/Id1 Folder",
     .browse_title = kAnyFolder,
     .config_file = kQuakeConfig,
     .runs_config = false,
     .gamespy = GameSpyGame::kQuakeWorld,
     .key_always_written = true},
    {.game = GameFolder::kOpenArena,
     .settings_key = "oaconfig",
     .folder_caption = "Path to OpenArena Folder (the one holding baseoa)",
     .browse_title = "Please select the OpenArena folder, the one holding baseoa.",
     .config_file = kOpenArenaConfig,
     .runs_config = true,
     .gamespy = std::nullopt,
     .key_always_written = false},
    {.game = GameFolder::kEnemyTerritory,
     .settings_key = "etprofile",
     .folder_caption = "Path to ET Profile Folder (etmain/profiles/<profile>)",
     .browse_title = "Please select your profile's folder: etmain/profiles/<profile>.",
     .config_file = kEnemyTerritoryConfig,
     .runs_config = true,
     .gamespy = std::nullopt,
     .key_always_written = false},
    {.game = GameFolder::kXonotic,
     .settings_key = "xonconfig",
     .folder_caption = "Path to Xonotic Data Folder (.xonotic/data)",
     .browse_title = "Please select your Xonotic data folder, the one holding config.cfg.",
     .config_file = kXonoticConfig,
     .runs_config = true,
     .gamespy = std::nullopt,
     .key_always_written = false},
    {.game = GameFolder::kJediAcademy,
     .settings_key = "jkaconfig",
     .folder_caption = "Path to Jedi Academy Folder (openjk/base)",
     .browse_title = "Please select OpenJK's base folder: ~/.local/share/openjk/base or "
                     "Documents\\My Games\\OpenJK\\base.",
     .config_file = kJediAcademyConfig,
     .runs_config = true,
     .gamespy = std::nullopt,
     .key_always_written = false},
    {.game = GameFolder::kJediOutcast,
     .settings_key = "jk2config",
     .folder_caption = "Path to Jedi Outcast Folder (jk2mv/base)",
     .browse_title = "Please select jk2mv's base folder: ~/.jk2mv/base or Documents\\jk2mv\\base.",
     .config_file = kJediOutcastConfig,
     .runs_config = true,
     .gamespy = std::nullopt,
     .key_always_written = false},
    {.game = GameFolder::kUrbanTerror,
     .settings_key = "utconfig",
     .folder_caption = "Path to Urban Terror Folder",
     .browse_title =
         "Please select the Urban Terror folder, the one holding q3ut4 (~/.ioUrbanTerror).",
     .config_file = kUrbanTerrorConfig,
     .runs_config = true,
     .gamespy = std::nullopt,
     .key_always_written = false},
    {.game = GameFolder::kWarfork,
     .settings_key = "wfconfig",
     .folder_caption = "Path to Warfork Folder (the one holding basewf)",
     .browse_title =
         "Please select the Warfork folder, the one holding basewf (~/.local/share/warfork-2.15).",
     .config_file = kWarforkConfig,
     .runs_config = true,
     .gamespy = std::nullopt,
     .key_always_written = false},
};

constexpr bool RowsFollowTheGames() {
  for (std::size_t i = 0; i < std::size(kGames); ++i) {
    if (kGames[i].game != static_cast<GameFolder>(i)) return false;
  }
  return std::size(kGames) == kGameCount;
}
static_assert(RowsFollowTheGames());

}  // namespace

std::span<const GameEntry> GameCatalogue() { return kGames; }

const GameEntry& GameOf(GameFolder game) { return kGames[static_cast<std::size_t>(game)]; }

}  // namespace sigil
