// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sigil::platform {

// The face the window's captions, menus and boxes are drawn in, at the
// layout's 11 pixels (the 8-point MS Sans Serif it was drawn for). It is one
// the system has, so the toolkit finds it at once, without searching its
// font list for a stand-in: the system's own interface face on Windows,
// Liberation Sans (MS Sans Serif's metric twin) elsewhere.
[[nodiscard]] std::string WindowFontFamily();

}  // namespace sigil::platform
