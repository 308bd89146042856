// SPDX-License-Identifier: MIT
#include "app/save_commands.h"

#include <cstdlib>

#include "app/settings.h"
#include "core/formats/name_script.h"
#include "core/games/game_catalogue.h"
#include "core/name/name_strip.h"

namespace sigil::app {

std::string JoinGamePath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  path += platform::kPathSeparator;
  path += name;
  return path;
}

platform::SaveFileRequest NameScriptSaveRequest() {
  platform::SaveFileRequest request;
  request.title = "Save As...";
  request.filters = {{"Configuration File (*.Cfg)", "*.Cfg"}};
  const char* windows_folder = std::getenv("WinDir");
  request.initial_dir = windows_folder != nullptr ? windows_folder : "";
  request.initial_name = "*.cfg";
  request.default_extension = "cfg";
  return request;
}

SaveCommands::SaveCommands(SaveServices services, const NameStrip& strip, const ModeSettings& mode)
    : services_(services), strip_(strip), mode_(mode) {}

void SaveCommands::SaveNameScript() {
  const std::optional<platform::SavedFile> chosen =
      services_.dialogs.SaveFile(NameScriptSaveRequest());
  if (!chosen) return;

  const std::string line = MarkedNameLine(strip_, mode_);
  const FailureOr<platform::AppendOutcome> saved =
      services_.files.WriteNameScript(chosen->path, {line, line});
  if (!saved.ok()) {
    services_.messages.Show(FailureMessage(kNameNotSaved, saved.failure()));
    return;
  }
  services_.messages.Show(std::string(kFileSavedMessage) + "\r" + kExecuteFileHint + chosen->title);
}

void SaveCommands::QuickSave() {
  const GameEntry& game = GameOf(mode_.config_game);
  const std::string folder = ReadSetting(services_.files, game.settings_key);
  default_config_path_ = folder;
  if (!folder.empty()) {
    for (const std::string_view part : game.config_file) {
      default_config_path_ = JoinGamePath(default_config_path_, part);
    }
  }

  const QuickSaveOutcome outcome = QuickSave1();
  // The note about running the file by hand is a success message: it follows
  // only a complete write.
  if (!game.runs_config &&
      (outcome == QuickSaveOutcome::kAppended || outcome == QuickSaveOutcome::kCreated)) {
    services_.messages.Show(kFileSavedTo + default_config_path_ + "\r" + kManualExecuteHint);
  }
}

QuickSaveOutcome SaveCommands::QuickSave1() {
  if (default_config_path_.empty()) {
    services_.messages.Show(kNotConfiguredMessage);
    return QuickSaveOutcome::kNotConfigured;
  }
  const FailureOr<platform::AppendOutcome> saved = services_.files.WriteNameScript(
      default_config_path_, {ComposeNameLine(strip_, mode_), MarkedNameLine(strip_, mode_)});
  if (!saved.ok()) {
    services_.messages.Show(FailureMessage(kNameNotSaved, saved.failure()));
    return QuickSaveOutcome::kFailed;
  }
  switch (saved.value()) {
    case platform::AppendOutcome::kAppended:
      services_.messages.Show(kSavedToDefaultConfig + default_config_path_);
      return QuickSaveOutcome::kAppended;
    case platform::AppendOutcome::kCreated:
      break;
  }
  return QuickSaveOutcome::kCreated;
}

}  // namespace sigil::app
