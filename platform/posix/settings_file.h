// SPDX-License-Identifier: MIT
#pragma once

// The settings file on disk: one key read or written per call, no copy kept
// in memory, so a folder saved in the Configure dialog is seen by the next
// QuickSave at once.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/posix/file_util.h"

namespace sigil::platform {

// The key's value in the section, whole however long; the empty text when the
// file, section or key is missing or the file cannot be read.
[[nodiscard]] std::string ReadIniValue(std::string_view section, std::string_view key,
                                       const std::string& file);
// The same, or why the file could not be read (a missing file is no failure).
[[nodiscard]] FailureOr<std::string> CheckedIniValue(std::string_view section, std::string_view key,
                                                     const std::string& file);

// The keys' values as CheckedIniValue gives each, from one read of the file.
[[nodiscard]] FailureOr<std::vector<std::string>> CheckedIniValues(
    std::string_view section, std::span<const std::string_view> keys, const std::string& file);

// Sets the key, keeping every other byte of the file; creates the file, and
// its folder (mode 0700) when missing. A file that exists but cannot be read
// or written, or is larger than kMaxStoredTextFile, is left untouched and the
// write fails. A symbolic link is written through: its file is replaced (or
// created where it points), never the link.
[[nodiscard]] std::optional<Failure> WriteIniValue(std::string_view section, std::string_view key,
                                                   std::string_view value, const std::string& file);

}  // namespace sigil::platform
