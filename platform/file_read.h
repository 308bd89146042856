// SPDX-License-Identifier: MIT
#pragma once

// What the system's own file helpers (posix/, win32/) share: reading a whole
// file, the most a stored text file may hold, and how messages quote a path.

#include <cstddef>
#include <string>
#include <string_view>

namespace sigil::platform {

enum class ReadStatus { kRead, kMissing, kFailed };

struct FileRead {
  ReadStatus status = ReadStatus::kFailed;
  std::string bytes;
  std::string error;  // kFailed: which file and why
};

// The settings file and the GameSpy profile file are read whole for every
// key; no real one comes near this size.
inline constexpr std::size_t kMaxStoredTextFile = 16 * 1024 * 1024;

// "\"<path>\"", quoted for messages.
[[nodiscard]] std::string Quoted(std::string_view path);

// Why a file larger than `max_bytes` was refused unread, naming it as `kind`
// (e.g. "a settings file").
[[nodiscard]] std::string TooLarge(std::string_view path, std::size_t max_bytes,
                                   std::string_view kind);

// The whole file, of the system the program runs on (posix/, win32/). The
// file is opened without waiting (a named pipe with no writer would hold an
// ordinary open for good) and what the open file is decides: a missing file
// (or folder on the way) is kMissing; a folder ("... is a folder, not a
// file."), a pipe, socket or device ("... is not a regular file."), a file
// larger than `max_bytes` (refused unread, naming it as `kind`, e.g. "a
// settings file") or any other failure is kFailed.
[[nodiscard]] FileRead ReadWholeFile(const std::string& path, std::size_t max_bytes,
                                     std::string_view kind);

}  // namespace sigil::platform
