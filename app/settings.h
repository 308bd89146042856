// SPDX-License-Identifier: MIT
#pragma once

// The settings the commands use: one key of the settings file's section at a
// time, read and written at each use (no copy in memory).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// What start-up takes from the settings file, from one read of it.
struct StartupSettings {
  FailureOr<std::string> first_run;  // kFirstRunKey's value, or why the file was not read
  ColorCodes color_codes = ColorCodes::kEveryGlyph;
  std::string custom_colors;  // kCustomColorsKey's value
};

[[nodiscard]] inline StartupSettings ReadStartupSettings(platform::Files& files) {
  constexpr std::string_view kKeys[] = {kFirstRunKey, kCompactCodesKey, kCustomColorsKey};
  FailureOr<std::vector<std::string>> values =
      files.CheckedIniValues(platform::kSettingsSection, kKeys, files.SettingsFile());
  // A file that cannot be read leaves every setting at its default.
  if (!values.ok()) return {values.failure(), ColorCodes::kEveryGlyph, {}};
  std::vector<std::string>& read = values.value();
  return {std::move(read[0]), read[1] == "yes" ? ColorCodes::kCompact : ColorCodes::kEveryGlyph,
          std::move(read[2])};
}

[[nodiscard]] inline std::optional<Failure> WriteColorCodes(platform::Files& files,
                                                            ColorCodes codes) {
  return WriteSetting(files, kCompactCodesKey, codes == ColorCodes::kCompact ? "yes" : "no");
}

}  // namespace sigil::app
