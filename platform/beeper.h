// SPDX-License-Identifier: MIT
#pragma once

namespace sigil::platform {

// The system's short warning sound, for a key that does nothing.
class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void Beep() = 0;
};

}  // namespace sigil::platform
