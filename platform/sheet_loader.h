// SPDX-License-Identifier: MIT
#pragma once

// Reads a picture file into a character sheet.

#include <string>

#include "core/formats/failure.h"
#include "core/name/char_sheet.h"

namespace sigil::platform {

// What a failed load says it was doing to the file.
inline constexpr const char* kLoadSheetAction = "load the character sheet";

class SheetLoader {
 public:
  virtual ~SheetLoader() = default;

  // Any size of picture is brought to 256 x 256 (nearest neighbour, so pixel
  // fonts stay crisp; transparency composed over black). Corrupt, truncated,
  // absurdly large or unknown pictures fail with a reason.
  [[nodiscard]] virtual FailureOr<CharSheet> Load(const std::string& path) = 0;
};

}  // namespace sigil::platform
