// SPDX-License-Identifier: MIT
#pragma once

// The settings file's one-key reads and writes, the same on every system, on
// top of that system's file calls (posix/settings_file.cpp,
// win32/settings_file.cpp).

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_read.h"
#include "platform/files.h"

namespace sigil::platform {

struct SettingsFileCalls {
  // The whole file.
  std::function<WholeFile(const std::string& file)> read;
  // Creates the folder a new file goes into: nothing, or why not.
  std::function<std::optional<Failure>(const std::string& file)> make_folder_for;
  // Replaces the file's bytes whole or not at all.
  std::function<std::optional<Failure>(const std::string& file, std::string_view bytes)> replace;
};

// The key's value in the section, whole however long; the empty text when the
// file, section or key is missing or the file could not be read.
[[nodiscard]] std::string ReadIniValueFrom(const WholeFile& read, std::string_view section,
                                           std::string_view key);

// The key's value as ReadIniValueFrom gives it, or why the file could not be
// read (a missing file is no failure: its keys are empty).
[[nodiscard]] FailureOr<std::string> CheckedIniValueFrom(const WholeFile& read,
                                                         std::string_view section,
                                                         std::string_view key);

// The keys' values, each as CheckedIniValueFrom gives it, or why the file
// could not be read.
[[nodiscard]] FailureOr<std::vector<std::string>> CheckedIniValuesFrom(
    const WholeFile& read, std::string_view section, std::span<const std::string_view> keys);

// Sets the key, keeping every other byte of the file, and leaves a file whose
// text would not change untouched; creates the file, and its folder, when
// missing. A file that exists but cannot be read is left alone and the write
// fails, and so is a file the write would make larger than
// kMaxStoredTextFile, which the reader would refuse.
[[nodiscard]] std::optional<Failure> WriteIniValueWith(const SettingsFileCalls& calls,
                                                       std::string_view section,
                                                       std::string_view key, std::string_view value,
                                                       const std::string& file);

}  // namespace sigil::platform
