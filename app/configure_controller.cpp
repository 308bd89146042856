#include "app/configure_controller.h"

#include "app/settings.h"
#include "core/mode_settings.h"

namespace sigil::app {

ConfigureController::ConfigureController(platform::Files& files, platform::FolderBrowser& browser,
                                         platform::Messages& messages)
    : files_(files), browser_(browser), messages_(messages) {}

void ConfigureController::Load() {
  quake3_folder_ = ReadSetting(files_, kQuake3ConfigKey);
  quake_folder_ = ReadSetting(files_, kQuakeConfigKey);
}

void ConfigureController::Browse(GameFolder which) {
  folder_of(which) = browser_.Browse(kBrowseTitle);
}

ConfigureSaveOutcome ConfigureController::Save() {
  for (const auto& [key, value] :
       {std::pair{kQuake3ConfigKey, &quake3_folder_}, std::pair{kQuakeConfigKey, &quake_folder_}}) {
    const platform::WriteResult result = WriteSetting(files_, key, *value);
    if (!result.ok()) {
      messages_.Show(std::string(kFoldersNotSaved) + "\r" + result.error);
      return ConfigureSaveOutcome::kFailed;
    }
  }
  return ConfigureSaveOutcome::kSaved;
}

}  // namespace sigil::app
