// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/shell_links.h"

namespace sigil::testing {

// Records the addresses it is asked to open instead of opening them.
class RecordingLinks : public platform::ShellLinks {
 public:
  void Open(const std::string& address) override { opened.push_back(address); }
  std::vector<std::string> opened;
};

}  // namespace sigil::testing
