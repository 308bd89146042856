// SPDX-License-Identifier: MIT
#pragma once

#include "platform/shell_links.h"

namespace sigil::platform {

// Hands the address to the desktop (QDesktopServices), which picks the
// user's browser or mail program. Nothing is reported when none opens it.
class QtShellLinks : public ShellLinks {
 public:
  void Open(const std::string& address) override;
};

}  // namespace sigil::platform
