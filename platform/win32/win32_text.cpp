// SPDX-License-Identifier: MIT
#include "platform/win32/win32_text.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace sigil::platform {
namespace {

// Converts between byte texts and UTF-16 through Widen and Narrow, which the public functions call
// with their code page. Each helper calls Windows twice, first for the length and then to fill a
// string of exactly that length. SystemErrorText uses the same path to return messages in UTF-8.
constexpr UINT kCp1252 = 1252;

std::wstring Widen(UINT code_page, std::string_view text) {
  // Windows rejects a length of 0 as an error, so empty text is answered here.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = ::MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(UINT code_page, std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // The lengths can differ: the euro sign is one UTF-16 unit, three bytes in UTF-8 and one in
  // Windows-1252.
  const int length =
      ::WideCharToMultiByte(code_page, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(code_page, 0, wide.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

}  // namespace

std::wstring WidenUtf8(std::string_view utf8) { return Widen(CP_UTF8, utf8); }
std::string NarrowUtf8(std::wstring_view wide) { return Narrow(CP_UTF8, wide); }
std::wstring WidenCp1252(std::string_view text) { return Widen(kCp1252, text); }
std::string NarrowCp1252(std::wstring_view wide) { return Narrow(kCp1252, wide); }

std::string SystemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  // Windows allocates the message and stores its address in `buffer`, hence the cast and the
  // LocalFree below. No arguments are passed, so inserts such as %1 must be left unexpanded.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&buffer),
      0, nullptr);
  std::wstring text = length > 0 && buffer ? std::wstring(buffer, length) : std::wstring();
  if (buffer) ::LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                           text.back() == L'.')) {
    text.pop_back();
  }
  std::string narrow = NarrowUtf8(text);
  // A code without a message still gives a text, such as "error 12345".
  if (narrow.empty()) narrow = "error " + std::to_string(code);
  return narrow;
}

}  // namespace sigil::platform
