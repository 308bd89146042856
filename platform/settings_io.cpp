// SPDX-License-Identifier: MIT
#include "platform/settings_io.h"

#include <optional>

#include "core/formats/ini_text.h"

namespace sigil::platform {

std::string ReadIniValueFrom(const WholeFile& read, std::string_view section,
                             std::string_view key) {
  if (!read.ok() || !read.value()) return {};
  return ReadIniText(*read.value(), section, key);
}

FailureOr<std::string> CheckedIniValueFrom(const WholeFile& read, std::string_view section,
                                           std::string_view key) {
  if (!read.ok()) return read.failure();
  return ReadIniValueFrom(read, section, key);
}

FailureOr<std::vector<std::string>> CheckedIniValuesFrom(const WholeFile& read,
                                                         std::string_view section,
                                                         std::span<const std::string_view> keys) {
  if (!read.ok()) return read.failure();
  std::vector<std::string> values;
  values.reserve(keys.size());
  for (const std::string_view key : keys) values.push_back(ReadIniValueFrom(read, section, key));
  return values;
}

std::optional<Failure> WriteIniValueWith(const SettingsFileCalls& calls, std::string_view section,
                                         std::string_view key, std::string_view value,
                                         const std::string& file) {
  if (const std::optional<std::string> problem = IniEntryProblem(section, key, value)) {
    return FileFailure("save " + std::string(key) + " in", file, *problem);
  }
  const WholeFile read = calls.read(file);
  if (!read.ok()) return read.failure();

  const std::optional<std::string>& old = read.value();
  const std::string text = WithIniValue(old ? *old : std::string(), section, key, value);
  if (old && text == *old) return std::nullopt;
  // The reader refuses a larger file whole, so such a write would lose every
  // setting at the next start.
  if (text.size() > kMaxStoredTextFile) {
    return FileFailure("save " + std::string(key) + " in", file,
                       "the file would grow past " +
                           std::to_string(kMaxStoredTextFile / (1024 * 1024)) +
                           " MiB, more than a settings file may hold");
  }
  if (!old) {
    if (std::optional<Failure> failure = calls.make_folder_for(file)) return failure;
  }
  return calls.replace(file, text);
}

}  // namespace sigil::platform
