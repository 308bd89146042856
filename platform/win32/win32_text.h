// SPDX-License-Identifier: MIT
#pragma once

// Text at the edge of the Windows API: the program's paths are UTF-8, the
// wide functions take UTF-16; the registry's texts are Windows-1252.

#include <string>
#include <string_view>

namespace sigil::platform {

// UTF-8 to UTF-16 and back. Invalid bytes become U+FFFD.
[[nodiscard]] std::wstring WidenUtf8(std::string_view utf8);
[[nodiscard]] std::string NarrowUtf8(std::wstring_view wide);

// Windows-1252 to UTF-16 and back, whatever the system's ANSI code page.
[[nodiscard]] std::wstring WidenCp1252(std::string_view text);
[[nodiscard]] std::string NarrowCp1252(std::wstring_view wide);

// The system's words for an error code (GetLastError, or a registry result),
// without the final full stop, e.g. "There is not enough space on the disk".
[[nodiscard]] std::string SystemErrorText(unsigned long code);

}  // namespace sigil::platform
