// SPDX-License-Identifier: MIT
#include "platform/settings_io.h"

#include <optional>

#include "core/ini_text.h"

namespace sigil::platform {

std::string ReadIniValueFrom(const FileRead& read, std::string_view section, std::string_view key) {
  if (read.status != ReadStatus::kRead) return {};
  return ReadIniText(read.bytes, section, key);
}

WriteResult WriteIniValueWith(const SettingsFileCalls& calls, std::string_view section,
                              std::string_view key, std::string_view value,
                              const std::string& file) {
  if (const std::optional<std::string> problem = IniEntryProblem(section, key, value)) {
    return {"Could not save " + std::string(key) + " in " + Quoted(file) + ": " + *problem + "."};
  }
  const FileRead read = calls.read(file);
  if (read.status == ReadStatus::kFailed) return {read.error};

  const std::string text = WithIniValue(read.bytes, section, key, value);
  if (read.status == ReadStatus::kRead && text == read.bytes) return {};
  if (read.status == ReadStatus::kMissing) {
    if (std::string error = calls.make_folder_for(file); !error.empty()) return {error};
  }
  return calls.replace(file, text);
}

}  // namespace sigil::platform
