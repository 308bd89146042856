// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sigil::platform {

// Hands an address (http:, https:, mailto:) to the desktop, which opens it in
// the user's browser or mail program. Never through a shell command line.
class ShellLinks {
 public:
  virtual ~ShellLinks() = default;
  virtual void Open(const std::string& address) = 0;
};

}  // namespace sigil::platform
