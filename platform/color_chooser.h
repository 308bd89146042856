// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "core/text/color_scheme.h"

namespace sigil::platform {

// A modal colour chooser over the window the user is working in.
class ColorChooser {
 public:
  virtual ~ColorChooser() = default;
  // The colour chosen, starting from `start`; nothing on Cancel. `title` is
  // UTF-8.
  [[nodiscard]] virtual std::optional<Rgb> Choose(Rgb start, const std::string& title) = 0;
};

// The system's own chooser: Windows' Color dialog on Windows, Qt's elsewhere
// (the desktop's own where Qt's platform theme offers one).
[[nodiscard]] ColorChooser& SystemColorChooser();

}  // namespace sigil::platform
