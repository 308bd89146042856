// SPDX-License-Identifier: MIT
#pragma once

// The Configure dialog's logic: a folder for each game of the game
// catalogue, each picked with the folder browser and recorded in the
// settings file on Save.

#include <array>
#include <string>

#include "core/games/game_catalogue.h"
#include "platform/files.h"
#include "platform/folder_browser.h"
#include "platform/messages.h"

namespace sigil::app {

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

  // Fills every folder from the settings file.
  void Load();

  // Replaces the folder by the browser's choice; a cancelled browse empties
  // it, which is the only way to blank a folder.
  void Browse(GameFolder which);

  // Writes each game's key in the catalogue's order: q3config, then q1config,
  // also when empty; a later game's key when it has a folder or had one. A
  // write that fails is reported and stops the save.
  [[nodiscard]] ConfigureSaveOutcome Save();

  [[nodiscard]] const std::string& folder(GameFolder which) const {
    return folders_[static_cast<std::size_t>(which)].now;
  }

 private:
  struct Folder {
    std::string loaded;  // as the settings file had it
    std::string now;
  };

  platform::Files& files_;
  platform::FolderBrowser& browser_;
  platform::Messages& messages_;
  std::array<Folder, kGameCount> folders_;
};

}  // namespace sigil::app
