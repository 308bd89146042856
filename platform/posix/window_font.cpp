// SPDX-License-Identifier: MIT
#include "platform/window_font.h"

namespace sigil::platform {

// Installed with fonts-liberation2 (scripts/deps.sh, the package's Depends).
std::string WindowFontFamily() { return "Liberation Sans"; }

}  // namespace sigil::platform
