// SPDX-License-Identifier: MIT
#pragma once

// The colours of its own a user chose for a scheme of "^xRGB" colours, kept
// in the settings file as their three hexadecimal digits, the latest first:
// "F80 0AF".

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sigil {

inline constexpr std::size_t kMaxCustomColors = 8;

// The colours a settings value holds (kRgbColor + the digits), at most
// kMaxCustomColors and each once; words that are not three hexadecimal
// digits are left out.
[[nodiscard]] std::vector<int> ParseCustomColors(std::string_view text);
[[nodiscard]] std::string CustomColorsText(std::span<const int> colors);

// `colors` with `color` first, once, and at most kMaxCustomColors.
[[nodiscard]] std::vector<int> WithCustomColor(std::vector<int> colors, int color);

}  // namespace sigil
