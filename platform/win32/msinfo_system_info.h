// SPDX-License-Identifier: MIT
#pragma once

// Windows' System Information program (msinfo32), found where its installer
// records it in the registry.

#include <optional>
#include <string>

#include "platform/registry.h"
#include "platform/system_info.h"

namespace sigil::platform {

// The program to start, Windows-1252 text: the value PATH of
// HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO when it is set, else MSINFO32.EXE
// in the folder named by MSINFO of HKLM\SOFTWARE\Microsoft\Shared Tools
// Location when that file exists; nothing otherwise.
[[nodiscard]] std::optional<std::string> FindSystemInfoProgram(Registry& registry);

class MsinfoSystemInfo : public SystemInfo {
 public:
  [[nodiscard]] bool Start() override;
};

}  // namespace sigil::platform
