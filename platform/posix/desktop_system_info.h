// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/system_info.h"

namespace sigil::platform {

struct SystemInfoProgram {
  std::string program;            // a name looked up in the search folders
  std::vector<std::string> args;  // passed as they are, never through a shell
};

// The system information programs of the Linux desktops, the running
// desktop's own first (from XDG_CURRENT_DESKTOP), then desktop-neutral ones.
[[nodiscard]] std::vector<SystemInfoProgram> DesktopSystemInfoPrograms(
    const std::string& current_desktop);

// Starts the first of the programs that is installed.
class DesktopSystemInfo : public SystemInfo {
 public:
  // Empty search folders: the folders of PATH.
  explicit DesktopSystemInfo(std::vector<SystemInfoProgram> programs,
                             std::vector<std::string> search_folders = {});
  [[nodiscard]] bool Start() override;

 private:
  std::vector<SystemInfoProgram> programs_;
  std::vector<std::string> search_folders_;
};

}  // namespace sigil::platform
