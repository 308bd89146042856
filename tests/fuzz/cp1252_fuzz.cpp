// SPDX-License-Identifier: MIT
// Windows-1252 conversion (core/text/cp1252.h): every byte string decodes to
// UTF-8 and encodes back to the same bytes, and any text that encodes decodes
// back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/cp1252.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const std::string utf8 = sigil::Cp1252ToUtf8(input);
  if (sigil::Utf8ToCp1252(utf8) != std::optional<std::string>(input)) std::abort();

  if (const std::optional<std::string> bytes = sigil::Utf8ToCp1252(input)) {
    if (bytes->size() > input.size() || sigil::Cp1252ToUtf8(*bytes) != input) std::abort();
  }
  for (const char byte : input) {
    const auto b = static_cast<unsigned char>(byte);
    if (sigil::CodePointToCp1252(sigil::Cp1252ToCodePoint(b)) != b) std::abort();
  }
  return 0;
}
