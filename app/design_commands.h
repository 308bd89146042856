// SPDX-License-Identifier: MIT
#pragma once

// File > Save design, File > Open design, the designs opened or saved last
// (kept in the settings file, listed in the File menu), and what a drop on
// the main window brings in.

#include <optional>
#include <string>
#include <vector>

#include "app/import_commands.h"
#include "app/main_controller.h"
#include "platform/design_files.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace sigil::app {

inline constexpr const char* kDesignNotSaved = "The design was not saved.";
inline constexpr const char* kRecentDesignsNotSaved = "The list of recent designs was not saved.";
inline constexpr const char* kDropRefused =
    "Sigilcraft cannot use what was dropped. Drop a design (.sigil), a config file (.cfg), a "
    "text file (.txt) or a name's text.";
inline constexpr int kRecentDesignCount = 8;

struct DesignServices {
  MainController& controller;
  platform::Messages& messages;
  platform::FileDialogs& dialogs;
  platform::DesignFiles& designs;
  platform::Files& files;  // the settings file: codes, effect, recent designs
};

// The settings key of recent design n (1 to 8), the latest first.
[[nodiscard]] std::string RecentDesignKey(int n);
// The recent designs' paths, the latest first.
[[nodiscard]] std::vector<std::string> RecentDesigns(platform::Files& files);
// The File menu's caption of recent design `index` (0 to 7): "&1 name.sigil";
// empty when the list is shorter.
[[nodiscard]] std::string RecentDesignCaption(platform::Files& files, int index);

// The file's name without its folder.
[[nodiscard]] std::string FileNameOf(const std::string& path);

// The design the window shows: its mode, sheet, slots, codes and the colour
// effect last chosen.
[[nodiscard]] Design CurrentDesign(const DesignServices& services);

// File > Save design: the "Save Design" dialog, starting in the library
// folder; the design written whole or not at all, and put first among the
// recent ones.
void SaveDesign(const DesignServices& services);

// File > Open design: the "Open Design" dialog, then OpenDesignFile.
void OpenDesignWithDialog(const DesignServices& services);

// Reads the design and installs it (see MainController::OpenDesign), its
// codes and effect kept in the settings as the Edit commands keep them, and
// puts it first among the recent ones. A file that cannot be read or is no
// sound design changes nothing, and the user is told what is wrong and where.
// True when the design was installed.
bool OpenDesignFile(const DesignServices& services, const std::string& path);

// Recent design `index` (0 to 7) of the File menu.
void OpenRecentDesign(const DesignServices& services, int index);

// What was dropped on the main window: local files, or text.
struct Dropped {
  std::vector<std::string> files;
  bool other_urls = false;  // something that is no local file
  std::optional<std::string> text;
};

// One ".sigil" file opens; one ".cfg" or ".txt" file's name is imported as
// Edit > Import from config does; text alone is imported as a paste.
// Anything else is refused with a message, and nothing changes.
void DropOnWindow(const DesignServices& designs, const ImportServices& imports,
                  const Dropped& dropped);

}  // namespace sigil::app
