// SPDX-License-Identifier: MIT
#pragma once

// Reads a picture file into a character sheet.

#include <optional>
#include <string>

#include "core/char_sheet.h"

namespace sigil::platform {

struct SheetLoad {
  std::optional<CharSheet> sheet;  // set on success
  std::string error;               // on failure: why, in a few words for the user
};

class SheetLoader {
 public:
  virtual ~SheetLoader() = default;

  // Any size of picture is brought to 256 x 256 (nearest neighbour, so pixel
  // fonts stay crisp; transparency composed over black). Corrupt, truncated,
  // absurdly large or unknown pictures fail with a reason.
  [[nodiscard]] virtual SheetLoad Load(const std::string& path) = 0;
};

}  // namespace sigil::platform
