// SPDX-License-Identifier: MIT
#include "platform/x11/selection_data.h"

#include <cstring>

namespace sigil::platform::x11 {
namespace {

// Interprets the raw bytes of X11 properties. PickTextTarget compares formats by Rank, so the
// order in which the owner lists them does not matter. Latin1Utf8Size gives exactly the number of
// bytes AppendLatin1AsUtf8 will add, so a caller can check a limit before appending.
int Rank(TextTarget target) {
  switch (target) {
    case TextTarget::kUtf8String:
      return 3;
    case TextTarget::kUtf8Mime:
      return 2;
    case TextTarget::kLatin1:
      return 1;
    case TextTarget::kNone:
      break;
  }
  return 0;
}

}  // namespace

TextTarget PickTextTarget(std::string_view value, int format, const TextAtoms& atoms) {
  TextTarget best = TextTarget::kNone;
  if (format != 32) return best;
  // One to three bytes left over at the end are ignored.
  for (std::size_t at = 0; at + 4 <= value.size(); at += 4) {
    std::uint32_t atom = 0;
    // Copied, because the bytes need not be aligned for a 32-bit read.
    std::memcpy(&atom, value.data() + at, 4);
    // Without this, a zero item would match any field of `atoms` left at its default 0.
    if (atom == 0) continue;  // None names no format
    TextTarget found = TextTarget::kNone;
    if (atom == atoms.utf8_string) {
      found = TextTarget::kUtf8String;
    } else if (atom == atoms.utf8_mime) {
      found = TextTarget::kUtf8Mime;
    } else if (atom == atoms.latin1) {
      found = TextTarget::kLatin1;
    }
    if (Rank(found) > Rank(best)) best = found;
  }
  return best;
}

std::uint64_t IncrLowerBound(std::string_view value, int format) {
  if (format != 32 || value.size() < 4) return 0;
  std::uint32_t bound = 0;
  std::memcpy(&bound, value.data(), 4);
  return bound;
}

std::uint64_t Latin1Utf8Size(std::string_view latin1) {
  std::uint64_t size = latin1.size();
  for (const char byte : latin1) size += static_cast<unsigned char>(byte) >= 0x80 ? 1 : 0;
  return size;
}

void AppendLatin1AsUtf8(std::string_view latin1, std::string& out) {
  for (const char byte : latin1) {
    const auto b = static_cast<unsigned char>(byte);
    if (b < 0x80) {
      out += byte;
    } else {
      // 0xE9 becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
}

}  // namespace sigil::platform::x11
