// SPDX-License-Identifier: MIT
#pragma once

// What the system's own file helpers (posix/, win32/) share: the outcome of
// reading a whole file, and how messages quote a path.

#include <string>
#include <string_view>

namespace sigil::platform {

enum class ReadStatus { kRead, kMissing, kFailed };

struct FileRead {
  ReadStatus status = ReadStatus::kFailed;
  std::string bytes;
  std::string error;  // kFailed: which file and why
};

// "\"<path>\"", quoted for messages.
[[nodiscard]] std::string Quoted(std::string_view path);

}  // namespace sigil::platform
