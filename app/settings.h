// SPDX-License-Identifier: MIT
#pragma once

// The settings the commands use: one key of the settings file's section at a
// time, read and written at each use (no copy in memory).

#include <optional>
#include <string>
#include <string_view>

#include "core/formats/failure.h"
#include "core/text/mode_settings.h"
#include "platform/files.h"

namespace sigil::app {

inline constexpr const char* kFirstRunKey = "first";  // "yes" while the welcome is due

// "yes": colour codes written compact; anything else: one per glyph.
inline constexpr const char* kCompactCodesKey = "compact";
inline constexpr const char* kColorCodesNotSaved = "The choice of colour codes was not saved.";

// The "^xRGB" colours chosen with "Custom colour...", the latest first.
inline constexpr const char* kCustomColorsKey = "customcolours";
inline constexpr const char* kCustomColorsNotSaved = "The custom colours were not saved.";

[[nodiscard]] inline std::string ReadSetting(platform::Files& files, std::string_view key) {
  return files.ReadIniValue(platform::kSettingsSection, key, files.SettingsFile());
}

[[nodiscard]] inline std::optional<Failure> WriteSetting(platform::Files& files,
                                                         std::string_view key,
                                                         std::string_view value) {
  return files.WriteIniValue(platform::kSettingsSection, key, value, files.SettingsFile());
}

[[nodiscard]] inline ColorCodes ReadColorCodes(platform::Files& files) {
  return ReadSetting(files, kCompactCodesKey) == "yes" ? ColorCodes::kCompact
                                                       : ColorCodes::kEveryGlyph;
}

[[nodiscard]] inline std::optional<Failure> WriteColorCodes(platform::Files& files,
                                                            ColorCodes codes) {
  return WriteSetting(files, kCompactCodesKey, codes == ColorCodes::kCompact ? "yes" : "no");
}

}  // namespace sigil::app
