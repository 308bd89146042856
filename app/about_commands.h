// SPDX-License-Identifier: MIT
#pragma once

// The About/Help menu's help notice and outside links, and the About box's
// "System Info..." button.

#include "platform/messages.h"
#include "platform/shell_links.h"
#include "platform/system_info.h"

namespace sigil::app {

// The program's three outside addresses, kept here and nowhere else.
// Quillmoor Software has no web site or mail address of its own, and no
// address may pretend to be someone's: the homepage item searches the web
// for the maker, and the mail link opens a new message about the program
// that the user addresses.
inline constexpr const char* kMakerHomepage =
    "https://duckduckgo.com/?q=%22Quillmoor+Software%22+Sigilcraft";
inline constexpr const char* kGameSpyHomepage = "http://www.gamespy.com/";
inline constexpr const char* kSupportMailLink = "mailto:?subject=Sigilcraft%20G2%20v6.0";

inline constexpr const char* kHelpNotice =
    "This is a BETA version, support is not yet available for it.";
inline constexpr const char* kSysInfoUnavailable = "System Information Is Unavailable At This Time";

void OpenMailLink(platform::ShellLinks& links);
void OpenMakerHomepage(platform::ShellLinks& links);
void OpenGameSpyHomepage(platform::ShellLinks& links);
void ShowHelpNotice(platform::Messages& messages);

// Starts the platform's system information program, or says it cannot.
void StartSysInfo(platform::SystemInfo& system_info, platform::Messages& messages);

}  // namespace sigil::app
