// SPDX-License-Identifier: MIT
#include "core/text/custom_colors.h"

#include <algorithm>

#include "core/text/color_scheme.h"

namespace sigil {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

}  // namespace

std::vector<int> ParseCustomColors(std::string_view text) {
  std::vector<int> colors;
  while (!text.empty() && colors.size() < kMaxCustomColors) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    const std::string_view word = text.substr(0, text.find(' '));
    text.remove_prefix(word.size());
    const int rgb = RgbDigits(word);
    if (rgb < 0) continue;
    if (std::find(colors.begin(), colors.end(), kRgbColor + rgb) == colors.end()) {
      colors.push_back(kRgbColor + rgb);
    }
  }
  return colors;
}

std::string CustomColorsText(std::span<const int> colors) {
  std::string text;
  for (int color : colors) {
    if (!IsRgbColor(color)) continue;
    const int rgb = color - kRgbColor;
    if (!text.empty()) text += ' ';
    text += {kDigits[rgb >> 8], kDigits[(rgb >> 4) & 0xF], kDigits[rgb & 0xF]};
  }
  return text;
}

std::vector<int> WithCustomColor(std::vector<int> colors, int color) {
  std::erase(colors, color);
  colors.insert(colors.begin(), color);
  if (colors.size() > kMaxCustomColors) colors.resize(kMaxCustomColors);
  return colors;
}

}  // namespace sigil
