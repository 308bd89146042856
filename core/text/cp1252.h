// SPDX-License-Identifier: MIT
#pragma once

// Windows-1252 ("ANSI") byte text. The games read names as raw bytes, so the
// model keeps every code as a byte string; only the edges of the program turn
// bytes into Unicode (to show them) and back (to read what a user typed).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sigil {

// The Unicode code point a Windows-1252 byte stands for. The five bytes the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// control of the same value, as Windows itself converts them, so every byte
// survives a round trip.
[[nodiscard]] char32_t Cp1252ToCodePoint(unsigned char byte);

// The byte for a code point, or nothing when Windows-1252 has no such character.
[[nodiscard]] std::optional<unsigned char> CodePointToCp1252(char32_t code_point);

// Decodes a whole byte string to UTF-8.
[[nodiscard]] std::string Cp1252ToUtf8(std::string_view bytes);

}  // namespace sigil

namespace sigil {

// Encodes UTF-8 text (as typed by the user) in Windows-1252; nothing when the
// text is not valid UTF-8 or holds a character the code page lacks.
[[nodiscard]] std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

// The same, saying where it fails, for messages that point at the character.
struct Utf8Failure {
  std::size_t character = 0;           // 1 for the text's first character
  std::optional<char32_t> code_point;  // nothing when the bytes there are not UTF-8
  std::size_t byte_offset = 0;         // where the character's bytes start
  std::size_t byte_count = 0;          // how many bytes it has (with a code point)
};
struct Cp1252Encoding {
  std::string bytes;  // complete when there is no failure
  std::optional<Utf8Failure> failure;
};
[[nodiscard]] Cp1252Encoding EncodeCp1252(std::string_view utf8);

}  // namespace sigil
