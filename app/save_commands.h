// SPDX-License-Identifier: MIT
#pragma once

// File > Save Name and File > QuickSave, and QuickSave1, the append of the
// name line to DefaultConfigPath that the GameSpy command shares.

#include <string>
#include <string_view>

#include "core/name/name_strip.h"
#include "core/text/mode_settings.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace sigil::app {

inline constexpr const char* kFileSavedMessage = "File Saved!";
inline constexpr const char* kExecuteFileHint =
    "To use this file go to the console and execute the file: ";
inline constexpr const char* kNotConfiguredMessage =
    "You have not configured Sigilcraft to utilize this feature.";
inline constexpr const char* kSavedToDefaultConfig = "File Saved to Default Config: ";
inline constexpr const char* kFileSavedTo = "File saved to: ";
inline constexpr const char* kManualExecuteHint = "You will need to manually execute this script.";
inline constexpr const char* kNameNotSaved = "The name was not saved.";

enum class QuickSaveOutcome {
  kNotConfigured,  // DefaultConfigPath empty; nothing written
  kAppended,       // the file existed and gained the unmarked line
  kCreated,        // the file was created with the marked line
  kFailed,         // nothing changed; the user was told why
};

// The folder, the platform's separator and the name. The folder is used as
// stored: one that already ends in a separator gives two in a row.
[[nodiscard]] std::string JoinGamePath(std::string_view folder, std::string_view name);

// The Save Name dialog: one filter for .cfg files, the Windows folder as the
// start when WinDir is set, and a lower-case default extension, because the
// games look for "name.cfg" and a case-sensitive system would never find
// "name.CFG".
[[nodiscard]] platform::SaveFileRequest NameScriptSaveRequest();

struct SaveServices {
  platform::Messages& messages;
  platform::FileDialogs& dialogs;
  platform::Files& files;
};

class SaveCommands {
 public:
  // The strip and the mode are the main window's, read when a file is written.
  SaveCommands(SaveServices services, const NameStrip& strip, const ModeSettings& mode);

  // File > Save Name: asks for a file and adds the marked name line to it.
  void SaveNameScript();

  // File > QuickSave: adds the name line to the game's own config file in the
  // folder recorded for the mode's ConfigKey.
  void QuickSave();

  // Adds the name line to DefaultConfigPath: unmarked into a file that
  // existed, marked into one it creates. Tells the user about a missing
  // folder setting, an update of an existing file, and any failure.
  QuickSaveOutcome QuickSave1();

  // Set by QuickSave and by the GameSpy command right before QuickSave1.
  void set_default_config_path(std::string path) { default_config_path_ = std::move(path); }
  [[nodiscard]] const std::string& default_config_path() const { return default_config_path_; }

 private:
  SaveServices services_;
  const NameStrip& strip_;
  const ModeSettings& mode_;
  std::string default_config_path_;
};

}  // namespace sigil::app
