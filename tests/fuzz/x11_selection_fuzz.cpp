// SPDX-License-Identifier: MIT
// What the X11 clipboard reader makes of an owner's property values
// (platform/x11/selection_data.h). The first byte is the property's format,
// the rest its value. The format picked is one the list holds and no better
// one is in it; the INCR size hint is the value's first item; Latin-1 grows
// to the size it said and reads back as the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/x11/selection_data.h"

namespace {

using sigil::platform::x11::TextTarget;

constexpr sigil::platform::x11::TextAtoms kAtoms{0x101, 0x2020, 31};

bool Holds(std::string_view value, std::uint32_t atom) {
  for (std::size_t at = 0; at + 4 <= value.size(); at += 4) {
    std::uint32_t item = 0;
    std::memcpy(&item, value.data() + at, 4);
    if (item == atom) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int format = data[0];
  const std::string_view value(reinterpret_cast<const char*>(data) + 1, size - 1);

  const TextTarget picked = sigil::platform::x11::PickTextTarget(value, format, kAtoms);
  const bool atoms = format == 32;
  const TextTarget best = !atoms                             ? TextTarget::kNone
                          : Holds(value, kAtoms.utf8_string) ? TextTarget::kUtf8String
                          : Holds(value, kAtoms.utf8_mime)   ? TextTarget::kUtf8Mime
                          : Holds(value, kAtoms.latin1)      ? TextTarget::kLatin1
                                                             : TextTarget::kNone;
  if (picked != best) std::abort();

  const std::uint64_t bound = sigil::platform::x11::IncrLowerBound(value, format);
  std::uint32_t first = 0;
  if (atoms && value.size() >= 4) std::memcpy(&first, value.data(), 4);
  if (bound != first) std::abort();

  std::string utf8 = "x";
  sigil::platform::x11::AppendLatin1AsUtf8(value, utf8);
  if (utf8.size() != 1 + sigil::platform::x11::Latin1Utf8Size(value)) std::abort();
  std::string back;
  for (std::size_t i = 1; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      back += utf8[i];
    } else if ((lead == 0xC2 || lead == 0xC3) && i + 1 < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
      back += static_cast<char>(((lead & 0x03) << 6) | (utf8[i + 1] & 0x3F));
      ++i;
    } else {
      std::abort();
    }
  }
  if (back != value) std::abort();
  return 0;
}
