// SPDX-License-Identifier: MIT
#pragma once

// The settings file on Windows: read and written by the program's own INI
// rules (core/formats/ini_text.h), which follow those of GetPrivateProfileString and
// WritePrivateProfileString, but replace the file whole or not at all, where
// WritePrivateProfileString rewrites it in place.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/win32/file_util.h"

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
// its folder, when missing. A file that exists but cannot be read is left
// untouched and the write fails.
[[nodiscard]] std::optional<Failure> WriteIniValue(std::string_view section, std::string_view key,
                                                   std::string_view value, const std::string& file,
                                                   const ByteWriter& write = WriteAll);

// The settings file of a program at `program_path`: sgc.ini beside it.
[[nodiscard]] std::string SettingsFileBeside(const std::string& program_path);

// The settings file of this run, beside the running .exe.
[[nodiscard]] std::string SettingsFilePath();

}  // namespace sigil::platform
