// SPDX-License-Identifier: MIT
#pragma once

// File > "Save Name in GameSpy®": asks for a GameSpy 3D profile and a script
// name, records the script as the profile's "Custom CFG" for the game and
// writes the name line into that script in the game folder.

#include <string>

#include "app/save_commands.h"
#include "core/games/game_catalogue.h"
#include "platform/files.h"
#include "platform/input_box.h"
#include "platform/messages.h"
#include "platform/registry.h"

namespace sigil::app {

inline constexpr const char* kGameSpyProfilePrompt =
    "Choose a name to store your funname in under the Profiles menu in GameSpy.";
inline constexpr const char* kGameSpyProfileCaption = "Profile:";
inline constexpr const char* kGameSpyFilePrompt =
    "Choose an external file to store your name in (Don't include the .cfg)";
inline constexpr const char* kGameSpyFileCaption = "File:";
inline constexpr const char* kGameSpyErrorMessage =
    "ERROR - Sigilcraft encountered an error, Please retry this function again.";
inline constexpr const char* kGameSpySavedMessage = "Name saved to GameSpy!";
inline constexpr const char* kGameSpyNotSavedMessage = "Name not saved to GameSpy!";

// What the command needs of the QuickSave machinery.
class ScriptSaver {
 public:
  virtual ~ScriptSaver() = default;
  // The game's folder as the settings file records it; empty when none is.
  [[nodiscard]] virtual std::string FolderOf(GameFolder game) = 0;
  // Makes `path` the default config path and runs QuickSave1 on it: the name
  // line is appended (marked in a new file) and QuickSave1's own messages are
  // shown; an empty path gets the not-configured message and writes nothing.
  virtual void QuickSave1(const std::string& path) = 0;
};

// The real thing: the folder from the settings file, and the save commands'
// QuickSave1 with their DefaultConfigPath.
class QuickSaveScripts : public ScriptSaver {
 public:
  QuickSaveScripts(SaveCommands& saves, platform::Files& files) : saves_(saves), files_(files) {}
  [[nodiscard]] std::string FolderOf(GameFolder game) override;
  void QuickSave1(const std::string& path) override;

 private:
  SaveCommands& saves_;
  platform::Files& files_;
};

struct GameSpyServices {
  platform::InputBox& input;
  platform::Messages& messages;
  platform::Registry& registry;
  ScriptSaver& scripts;
};

// Quake III writes the profile entry first and the script last; the modes
// that use the Quake folder, as QuakeWorld, the script first.
// "Name saved to GameSpy!" comes only when the entry was written; otherwise
// the message names the store and the reason.
void SaveNameInGameSpy(GameFolder game_folder, const GameSpyServices& services);

}  // namespace sigil::app
