// SPDX-License-Identifier: MIT
#pragma once

// The Configure dialog's logic: two game folders, each picked with the folder
// browser and recorded in the settings file on Save.

#include <string>

#include "core/mode_settings.h"
#include "platform/files.h"
#include "platform/folder_browser.h"
#include "platform/messages.h"

namespace sigil::app {

inline constexpr const char* kBrowseTitle = "Please select a folder.";
inline constexpr const char* kFoldersNotSaved = "The folders were not saved.";

using sigil::GameFolder;

enum class ConfigureSaveOutcome {
  kSaved,   // both keys written: the dialog closes
  kFailed,  // the user was told which file and why: the dialog stays open
};

class ConfigureController {
 public:
  ConfigureController(platform::Files& files, platform::FolderBrowser& browser,
                      platform::Messages& messages);

  // Fills both folders from the settings file.
  void Load();

  // Replaces the folder by the browser's choice; a cancelled browse empties
  // it, which is the only way to blank a folder.
  void Browse(GameFolder which);

  // Writes q3config, then q1config, also when empty. A write that fails is
  // reported and stops the save.
  [[nodiscard]] ConfigureSaveOutcome Save();

  [[nodiscard]] const std::string& folder(GameFolder which) const {
    return which == GameFolder::kQuake3 ? quake3_folder_ : quake_folder_;
  }

 private:
  std::string& folder_of(GameFolder which) {
    return which == GameFolder::kQuake3 ? quake3_folder_ : quake_folder_;
  }

  platform::Files& files_;
  platform::FolderBrowser& browser_;
  platform::Messages& messages_;
  std::string quake3_folder_;
  std::string quake_folder_;
};

}  // namespace sigil::app
