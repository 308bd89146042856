// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sigil::platform {

// A modal folder chooser offering file-system folders only.
class FolderBrowser {
 public:
  virtual ~FolderBrowser() = default;
  // The chosen folder's full path, or the empty text on Cancel.
  [[nodiscard]] virtual std::string Browse(const std::string& title) = 0;
};

}  // namespace sigil::platform
