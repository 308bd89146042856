// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

namespace sigil::platform {

// The platform's own system information program.
class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  // Starts it without waiting; false when there is none or it could not start.
  [[nodiscard]] virtual bool Start() = 0;
};

[[nodiscard]] std::unique_ptr<SystemInfo> MakeSystemInfo();

}  // namespace sigil::platform
