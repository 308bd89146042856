// SPDX-License-Identifier: MIT
#pragma once

#include "platform/registry.h"

namespace sigil::platform {

// The Windows registry through advapi32. Texts are converted from
// Windows-1252 to UTF-16 explicitly and passed to the wide functions, so the
// result does not depend on the system's ANSI code page.
class Win32Registry : public Registry {
 public:
  [[nodiscard]] std::optional<Failure> CreateRegKey(RegRoot root, const std::string& path) override;
  [[nodiscard]] std::optional<Failure> SetRegValue(RegRoot root, const std::string& path,
                                                   const std::string& name,
                                                   const std::string& value) override;
  [[nodiscard]] std::optional<std::string> QueryRegValue(RegRoot root, const std::string& path,
                                                         const std::string& name) override;
};

}  // namespace sigil::platform
