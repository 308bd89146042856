// SPDX-License-Identifier: MIT
#pragma once

// What the X11 clipboard reader (x11_clipboard.h) makes of the values a
// selection owner puts on its window: the list of targets it offers, the size
// hint of an incremental (INCR) transfer, and Latin-1 text. Plain functions
// over the property's bytes, as the server hands them over, so that they can
// be fuzzed without a server.

#include <cstdint>
#include <string>
#include <string_view>

namespace sigil::platform::x11 {

// The text formats the reader takes, best first: UTF-8 under its X name,
// UTF-8 under its MIME name (GTK programs, the browsers), Latin-1 (ICCCM's
// STRING, which every owner of text offers).
enum class TextTarget { kNone, kUtf8String, kUtf8Mime, kLatin1 };

// The atoms of those formats on the reader's connection.
struct TextAtoms {
  std::uint32_t utf8_string = 0;
  std::uint32_t utf8_mime = 0;
  std::uint32_t latin1 = 0;
};

// The best text format in a TARGETS value: `format` is the property's (32
// for a list of atoms, each in this machine's byte order), `value` its bytes.
// kNone when the value is no atom list or offers none of them.
[[nodiscard]] TextTarget PickTextTarget(std::string_view value, int format, const TextAtoms& atoms);

// The owner's lower bound of the size of an incremental transfer: the INCR
// property's one 32-bit item. 0 when the value carries none.
[[nodiscard]] std::uint64_t IncrLowerBound(std::string_view value, int format);

// The UTF-8 size of a Latin-1 text, and the text appended to `out` as UTF-8.
[[nodiscard]] std::uint64_t Latin1Utf8Size(std::string_view latin1);
void AppendLatin1AsUtf8(std::string_view latin1, std::string& out);

}  // namespace sigil::platform::x11
