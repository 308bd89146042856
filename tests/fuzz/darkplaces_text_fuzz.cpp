// SPDX-License-Identifier: MIT
// DarkPlaces names as imported text (core/text/darkplaces_text.h): whatever the
// bytes, the glyphs they draw compose to a text that draws the same, a quoted
// console argument reads back to bytes that quote and read back unchanged,
// and the server's rules keep at most 127 bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/darkplaces_text.h"

namespace dp = sigil::darkplaces;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const std::vector<dp::DrawnGlyph> glyphs = dp::ParseDrawnGlyphs(input);
  for (const dp::CodeEmission emission :
       {dp::CodeEmission::kCompact, dp::CodeEmission::kEveryGlyph}) {
    if (!dp::LookTheSame(dp::ParseDrawnGlyphs(dp::ComposeText(glyphs, emission)), glyphs)) {
      std::abort();
    }
  }

  if (const std::optional<std::string> value = dp::UnquoteConsoleArgument(input)) {
    const std::optional<std::string> quoted = dp::QuoteConsoleArgument(*value);
    if (!quoted || dp::UnquoteConsoleArgument(*quoted) != value) std::abort();
  }
  if (const std::optional<std::string> quoted = dp::QuoteConsoleArgument(input)) {
    if (dp::UnquoteConsoleArgument(*quoted) != std::optional<std::string>(input)) std::abort();
  }

  const dp::ServerName name = dp::ApplyXonoticNameRules(input);
  if (!name.refused && name.engine_name.size() >= dp::kMaxScoreboardName) std::abort();
  if (dp::TextLengthUpToLength(input, 3) > dp::Utf8Length(input)) std::abort();
  (void)dp::IsInvisibleString(input);
  return 0;
}
