// SPDX-License-Identifier: MIT
#pragma once

// What the system's own file helpers (posix/, win32/) share: the outcome of
// reading a whole file, the most a stored text file may hold, and the reason
// a file too large is refused.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/formats/failure.h"

namespace sigil::platform {

// A whole file's bytes, nothing when the file is missing, or why it could
// not be read.
using WholeFile = FailureOr<std::optional<std::string>>;

// The settings file and the GameSpy profile file are read whole for every
// key; no real one comes near this size.
inline constexpr std::size_t kMaxStoredTextFile = 16 * 1024 * 1024;

// Why a file larger than `max_bytes` was refused unread, naming it as `kind`
// (e.g. "a settings file").
[[nodiscard]] Failure TooLarge(std::string_view path, std::size_t max_bytes, std::string_view kind);

// The whole file, of the system the program runs on (posix/, win32/). The
// file is opened without waiting (a named pipe with no writer would hold an
// ordinary open for good) and what the open file is decides: a missing file
// (or folder on the way) is nothing; a folder, a pipe, socket or device, a
// file larger than `max_bytes` (refused unread, naming it as `kind`, e.g. "a
// settings file") or any other failure is a failure.
[[nodiscard]] WholeFile ReadWholeFile(const std::string& path, std::size_t max_bytes,
                                      std::string_view kind);

}  // namespace sigil::platform
