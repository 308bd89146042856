// SPDX-License-Identifier: MIT
#pragma once

// The welcome shown once, when the settings file says it is due.

#include <string>

#include "core/formats/failure.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace sigil::app {

inline constexpr const char* kWelcomeMessage =
    "THIS MESSAGE WILL ONLY APPEAR ONCE:"
    "\r"
    "Thanks for choosing Sigilcraft."
    "\r"
    "Since this is your first time running Sigilcraft, you will be prompted to configure SGC with "
    "QuakeWorld and/or Quake3: Arena. If you are using Sigilcraft for a game/program other than "
    "QuakeWorld or Quake3: Arena then press cancel and continue to run Sigilcraft. If you need "
    "help click the Help menu from the main screen and view our help and tutorials page. If you "
    "need help after that feel free to send me an email.";
inline constexpr const char* kSettingsNotSaved = "The settings were not saved.";
inline constexpr const char* kSettingsNotRead =
    "The settings were not read; every setting has its default until the file is mended.";

enum class StartWindow {
  kMainWindow,       // show the main window as usual
  kConfigureDialog,  // close the main window unshown and open the Configure dialog
};

// The last step of the main window's start-up. Only a `first` value of
// exactly "yes" shows the welcome; a missing settings file shows nothing, a
// settings file that cannot be read (too large, a folder...) is told.
// After the welcome, `first` becomes "no"; if that write fails the user is
// told, and the welcome comes back at the next start.
[[nodiscard]] StartWindow FirstRunCheck(platform::Files& files, platform::Messages& messages);
// The same on `first` as start-up has read it already.
[[nodiscard]] StartWindow FirstRunCheck(platform::Files& files, platform::Messages& messages,
                                        const FailureOr<std::string>& first);

}  // namespace sigil::app
