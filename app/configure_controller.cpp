// SPDX-License-Identifier: MIT
#include "app/configure_controller.h"

#include "app/settings.h"

namespace sigil::app {

ConfigureController::ConfigureController(platform::Files& files, platform::FolderBrowser& browser,
                                         platform::Messages& messages)
    : files_(files), browser_(browser), messages_(messages) {}

void ConfigureController::Load() {
  for (const GameEntry& game : GameCatalogue()) {
    Folder& folder = folders_[static_cast<std::size_t>(game.game)];
    folder.loaded = folder.now = ReadSetting(files_, game.settings_key);
  }
}

void ConfigureController::Browse(GameFolder which) {
  folders_[static_cast<std::size_t>(which)].now =
      browser_.Browse(std::string(GameOf(which).browse_title));
}

ConfigureSaveOutcome ConfigureController::Save() {
  for (const GameEntry& game : GameCatalogue()) {
    const Folder& folder = folders_[static_cast<std::size_t>(game.game)];
    if (!game.key_always_written && folder.now.empty() && folder.loaded.empty()) continue;
    if (const std::optional<Failure> failure =
            WriteSetting(files_, game.settings_key, folder.now)) {
      messages_.Show(FailureMessage(kFoldersNotSaved, *failure));
      return ConfigureSaveOutcome::kFailed;
    }
  }
  return ConfigureSaveOutcome::kSaved;
}

}  // namespace sigil::app
