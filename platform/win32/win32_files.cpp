// SPDX-License-Identifier: MIT
#include "platform/win32/win32_files.h"

#include "platform/win32/file_util.h"
#include "platform/win32/name_script_file.h"
#include "platform/win32/settings_file.h"

namespace sigil::platform {

// Puts the Windows file functions behind the methods of one object, which SystemFiles shares with
// its callers. Each method passes its arguments straight on and returns the answer unchanged.
std::string Win32Files::SettingsFile() { return SettingsFilePath(); }

std::string Win32Files::ReadIniValue(std::string_view section, std::string_view key,
                                     const std::string& file) {
  // The qualifier is needed here and in the methods below that share a free function's name:
  // without it the call would find the method itself and recurse without end.
  return platform::ReadIniValue(section, key, file);
}

FailureOr<std::string> Win32Files::CheckedIniValue(std::string_view section, std::string_view key,
                                                   const std::string& file) {
  return platform::CheckedIniValue(section, key, file);
}

FailureOr<std::vector<std::string>> Win32Files::CheckedIniValues(
    std::string_view section, std::span<const std::string_view> keys, const std::string& file) {
  return platform::CheckedIniValues(section, keys, file);
}

std::optional<Failure> Win32Files::WriteIniValue(std::string_view section, std::string_view key,
                                                 std::string_view value, const std::string& file) {
  // With no writer passed, the default WriteAll does the writing.
  return platform::WriteIniValue(section, key, value, file);
}

FailureOr<AppendOutcome> Win32Files::WriteNameScript(const std::string& path,
                                                     const NameScriptLines& lines) {
  return platform::WriteNameScript(path, lines);
}

void Win32Files::RemoveStaleSaveTemporaries(const std::string& file) {
  RemoveStaleTemporariesOf(file);
}

Files& SystemFiles() {
  // Built on the first call; C++ guarantees that happens once even when threads race.
  static Win32Files files;
  return files;
}

}  // namespace sigil::platform
