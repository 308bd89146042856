// SPDX-License-Identifier: MIT
#include "core/text/cp1252.h"

#include <array>
#include <utility>

namespace sigil {
namespace {

// Code points of bytes 0x80 to 0x9F; the undefined ones stand for themselves.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

std::optional<unsigned char> CodePointToCp1252(char32_t code_point) {
  if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
    return static_cast<unsigned char>(code_point);
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == code_point) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace sigil

namespace sigil {

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
  Cp1252Encoding encoding = EncodeCp1252(utf8);
  if (encoding.failure) return std::nullopt;
  return std::move(encoding.bytes);
}

Cp1252Encoding EncodeCp1252(std::string_view utf8) {
  Cp1252Encoding out;
  out.bytes.reserve(utf8.size());
  std::size_t character = 1;
  std::size_t i = 0;
  int extra = 0;
  auto fail = [&](std::optional<char32_t> code_point) {
    out.failure =
        Utf8Failure{character, code_point, i, static_cast<std::size_t>(code_point ? 1 + extra : 0)};
    return std::move(out);
  };
  for (; i < utf8.size(); ++character) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      return fail(std::nullopt);
    }
    if (i + extra >= utf8.size() && extra > 0) return fail(std::nullopt);  // cut short
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return fail(std::nullopt);
      cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms and surrogates are not UTF-8.
    if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
      return fail(std::nullopt);
    }
    const std::optional<unsigned char> byte = CodePointToCp1252(cp);
    if (!byte) return fail(cp);
    out.bytes += static_cast<char>(*byte);
    i += 1 + extra;
  }
  return out;
}

}  // namespace sigil
