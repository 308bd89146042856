// SPDX-License-Identifier: MIT
// The custom colours' settings value (core/text/custom_colors.h): whatever the
// settings file holds there, it reads as at most eight different "^xRGB"
// colours, which write out as a text reading back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/text/color_scheme.h"
#include "core/text/custom_colors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<int> colors = sigil::ParseCustomColors(text);
  if (colors.size() > sigil::kMaxCustomColors) std::abort();
  for (std::size_t i = 0; i < colors.size(); ++i) {
    if (!sigil::IsRgbColor(colors[i])) std::abort();
    if (std::count(colors.begin(), colors.end(), colors[i]) != 1) std::abort();
  }
  if (sigil::ParseCustomColors(sigil::CustomColorsText(colors)) != colors) std::abort();
  return 0;
}
