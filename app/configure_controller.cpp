// SPDX-License-Identifier: MIT
#include "app/configure_controller.h"

#include "app/settings.h"

namespace sigil::app {

ConfigureController::ConfigureController(platform::Files& files, platform::FolderBrowser& browser,
                                         platform::Messages& messages)
    : files_(files), browser_(browser), messages_(messages) {}

void ConfigureController::Load() {
  quake3_folder_ = ReadSetting(files_, SettingsKeyOf(GameFolder::kQuake3));
  quake_folder_ = ReadSetting(files_, SettingsKeyOf(GameFolder::kQuake));
}

void ConfigureController::Browse(GameFolder which) {
  folder_of(which) = browser_.Browse(kBrowseTitle);
}

ConfigureSaveOutcome ConfigureController::Save() {
  for (const GameFolder game : {GameFolder::kQuake3, GameFolder::kQuake}) {
    if (const std::optional<Failure> failure =
            WriteSetting(files_, SettingsKeyOf(game), folder(game))) {
      messages_.Show(FailureMessage(kFoldersNotSaved, *failure));
      return ConfigureSaveOutcome::kFailed;
    }
  }
  return ConfigureSaveOutcome::kSaved;
}

}  // namespace sigil::app
