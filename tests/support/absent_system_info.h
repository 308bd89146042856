// SPDX-License-Identifier: MIT
#pragma once

#include "platform/system_info.h"

namespace sigil::testing {

// A system with no system information program: Start always fails, as the
// real services do where the tool is missing (their own tests show when).
class AbsentSystemInfo : public platform::SystemInfo {
 public:
  [[nodiscard]] bool Start() override {
    ++starts;
    return false;
  }
  int starts = 0;
};

}  // namespace sigil::testing
