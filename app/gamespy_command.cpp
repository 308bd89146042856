// SPDX-License-Identifier: MIT
#include "app/gamespy_command.h"

#include <optional>

#include "app/settings.h"
#include "core/games/gamespy_entry.h"

namespace sigil::app {
namespace {

// Creates the profile key and sets its "Custom CFG"; tells the user either way.
void WriteProfileEntry(const std::string& key_path, const std::string& value,
                       const GameSpyServices& services) {
  platform::Registry& registry = services.registry;
  std::optional<Failure> failure = registry.CreateRegKey(RegRoot::kCurrentUser, key_path);
  if (!failure) {
    failure = registry.SetRegValue(RegRoot::kCurrentUser, key_path, kCustomCfgValueName, value);
  }
  services.messages.Show(failure ? FailureMessage(kGameSpyNotSavedMessage, *failure)
                                 : std::string(kGameSpySavedMessage));
}

}  // namespace

std::string QuickSaveScripts::FolderOf(GameFolder game) {
  return ReadSetting(files_, SettingsKeyOf(game));
}

void QuickSaveScripts::QuickSave1(const std::string& path) {
  saves_.set_default_config_path(path);
  // QuickSave1 tells the user about every outcome itself.
  (void)saves_.QuickSave1();
}

void SaveNameInGameSpy(GameFolder game_folder, const GameSpyServices& services) {
  const GameSpyGame game = GameSpyGameOf(game_folder);

  // Answers that could reach past the profile's key or out of the game
  // folder get the same message as an empty answer, and nothing is written.
  const std::string profile = services.input.Ask(kGameSpyProfilePrompt, kGameSpyProfileCaption, "");
  const std::optional<std::string> key_path = GameSpyProfileKey(game, profile);
  if (!key_path) {
    services.messages.Show(kGameSpyErrorMessage);
    return;
  }
  const std::string answer = services.input.Ask(kGameSpyFilePrompt, kGameSpyFileCaption, "");
  const std::optional<GameSpyScript> script = GameSpyScriptFor(answer);
  if (!script) {
    services.messages.Show(kGameSpyErrorMessage);
    return;
  }

  const std::string folder = services.scripts.FolderOf(game_folder);
  const std::string script_path =
      folder.empty() ? std::string() : JoinGamePath(folder, script->file_name);

  if (game == GameSpyGame::kQuake3) {
    WriteProfileEntry(*key_path, script->value_data, services);
    services.scripts.QuickSave1(script_path);
  } else {
    services.scripts.QuickSave1(script_path);
    WriteProfileEntry(*key_path, script->value_data, services);
  }
}

}  // namespace sigil::app
