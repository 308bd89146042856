#pragma once

// The settings the commands use: one key of the settings file's section at a
// time, read and written at each use (no copy in memory).

#include <string>
#include <string_view>

#include "platform/files.h"

namespace sigil::app {

inline constexpr const char* kFirstRunKey = "first";  // "yes" while the welcome is due

[[nodiscard]] inline std::string ReadSetting(platform::Files& files, std::string_view key) {
  return files.ReadIniValue(platform::kSettingsSection, key, files.SettingsFile());
}

[[nodiscard]] inline platform::WriteResult WriteSetting(platform::Files& files,
                                                        std::string_view key,
                                                        std::string_view value) {
  return files.WriteIniValue(platform::kSettingsSection, key, value, files.SettingsFile());
}

}  // namespace sigil::app
