// SPDX-License-Identifier: MIT
// The name picture's options (core/name_picture.h): whatever the settings
// file holds there, reading it either fails or gives options within range
// that write out as exactly the text read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/games/name_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<sigil::PictureOptions> options = sigil::ParsePictureOptions(text);
  if (!options) return 0;
  if (options->scale < sigil::kMinPictureScale || options->scale > sigil::kMaxPictureScale) {
    std::abort();
  }
  if (sigil::PictureOptionsText(*options) != text) std::abort();
  return 0;
}
