// SPDX-License-Identifier: MIT
#pragma once

// The Quake III colour list: each colour's code and its sheet.

#include <array>
#include <string_view>

namespace sigil {

struct Quake3Color {
  std::string_view name;        // as the list shows it
  std::string_view code;        // put before each picked cell's code
  std::string_view sheet_file;  // relative to the data folder
};

// In list order. Black's code has two carets: "^0" alone would be eaten by
// the game's colour parser when it follows another code.
inline constexpr std::array<Quake3Color, 8> kQuake3Colors = {{
    {"White", "^7", "q3a/q3-white.gif"},
    {"Red", "^1", "q3a/q3-red.gif"},
    {"Black", "^^0", "q3a/q3-black.gif"},
    {"Magenta", "^6", "q3a/q3-magenta.gif"},
    {"Green", "^2", "q3a/q3-green.gif"},
    {"Yellow", "^3", "q3a/q3-yellow.gif"},
    {"Blue", "^4", "q3a/q3-blue.gif"},
    {"Cyan", "^5", "q3a/q3-cyan.gif"},
}};

}  // namespace sigil
