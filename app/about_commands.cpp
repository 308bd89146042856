// SPDX-License-Identifier: MIT
#include "app/about_commands.h"

namespace sigil::app {

// This and the two functions below hand one fixed address to the link service, so a changed
// destination is an edit to the header's constants alone.
void OpenMailLink(platform::ShellLinks& links) { links.Open(kSupportMailLink); }

void OpenMakerHomepage(platform::ShellLinks& links) { links.Open(kMakerHomepage); }

void OpenGameSpyHomepage(platform::ShellLinks& links) { links.Open(kGameSpyHomepage); }

void ShowHelpNotice(platform::Messages& messages) { messages.Show(kHelpNotice); }

void StartSysInfo(platform::SystemInfo& system_info, platform::Messages& messages) {
  // A successful start shows no message.
  if (!system_info.Start()) messages.Show(kSysInfoUnavailable);
}

}  // namespace sigil::app
