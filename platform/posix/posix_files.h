// SPDX-License-Identifier: MIT
#pragma once

// The file system of a POSIX system, as platform::Files.

#include <string>

#include "platform/files.h"

namespace sigil::platform {

// Offers the POSIX file functions through the Files interface, each member passing its arguments
// on to a free function. The object holds no data of its own: the INI calls take the file's path
// as an argument, and SettingsFile gives the path of this run's settings. Its constructor does
// have an effect beyond the object, on a signal of the process.
class PosixFiles : public Files {
 public:
  // The settings file is the one SettingsFilePath() names.
  PosixFiles();

  [[nodiscard]] std::string SettingsFile() override;
  [[nodiscard]] std::string ReadIniValue(std::string_view section, std::string_view key,
                                         const std::string& file) override;
  [[nodiscard]] FailureOr<std::string> CheckedIniValue(std::string_view section,
                                                       std::string_view key,
                                                       const std::string& file) override;
  // Takes all keys in one call so that their values come from the same read of the file.
  [[nodiscard]] FailureOr<std::vector<std::string>> CheckedIniValues(
      std::string_view section, std::span<const std::string_view> keys,
      const std::string& file) override;
  [[nodiscard]] std::optional<Failure> WriteIniValue(std::string_view section, std::string_view key,
                                                     std::string_view value,
                                                     const std::string& file) override;
  [[nodiscard]] FailureOr<AppendOutcome> WriteNameScript(const std::string& path,
                                                         const NameScriptLines& lines) override;
  void RemoveStaleSaveTemporaries(const std::string& file) override;
};

}  // namespace sigil::platform
