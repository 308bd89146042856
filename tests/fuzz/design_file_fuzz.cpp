// SPDX-License-Identifier: MIT
// The design file reader (core/design_file.h): whatever bytes a ".sigil" file
// holds, reading it either says what is wrong on a line the text has, or gives
// a design the program can install that writes out as a text reading back the
// same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "core/games/design_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const sigil::DesignRead read = sigil::ReadDesign(text);
  if (const auto* error = std::get_if<sigil::DesignError>(&read)) {
    const auto lines = static_cast<std::int64_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (error->line < 0 || error->line > lines || error->reason.empty()) std::abort();
    return 0;
  }
  const sigil::Design& design = std::get<sigil::Design>(read);
  for (const sigil::DecodedGlyph& slot : design.glyphs) {
    if (slot.cell < sigil::kBlankCell || slot.cell > 255) std::abort();
    if (slot.color != sigil::kNoGlyphColor &&
        !sigil::SchemeOf(sigil::ModeOf(design.mode).scheme).Has(slot.color)) {
      std::abort();
    }
  }
  const sigil::DesignRead again = sigil::ReadDesign(sigil::DesignText(design));
  if (!std::holds_alternative<sigil::Design>(again) || std::get<sigil::Design>(again) != design) {
    std::abort();
  }
  return 0;
}
