// SPDX-License-Identifier: MIT
#include "platform/posix/settings_file.h"

#include "platform/settings_io.h"

namespace sigil::platform {

namespace {

// Joins the shared INI logic to POSIX files: the readers fetch the whole file through this
// function and pass the result on for lookup. Writing instead hands over three calls, to read, to
// make the folder and to replace the file, and leaves their use to WriteIniValueWith.
WholeFile ReadSettings(const std::string& file) {
  return ReadWholeFile(file, kMaxStoredTextFile, "a settings file");
}

}  // namespace

std::string ReadIniValue(std::string_view section, std::string_view key, const std::string& file) {
  return ReadIniValueFrom(ReadSettings(file), section, key);
}

FailureOr<std::string> CheckedIniValue(std::string_view section, std::string_view key,
                                       const std::string& file) {
  return CheckedIniValueFrom(ReadSettings(file), section, key);
}

FailureOr<std::vector<std::string>> CheckedIniValues(std::string_view section,
                                                     std::span<const std::string_view> keys,
                                                     const std::string& file) {
  return CheckedIniValuesFrom(ReadSettings(file), section, keys);
}

std::optional<Failure> WriteIniValue(std::string_view section, std::string_view key,
                                     std::string_view value, const std::string& file) {
  // Filled by position, so the order here must follow the struct's members.
  const SettingsFileCalls calls{
      ReadSettings,
      [](const std::string& path) {
        const int error = MakeFolders(FolderOf(path));
        return error == 0 ? std::nullopt
                          : std::optional<Failure>(FileError("create the folder of", path, error));
      },
      [](const std::string& path, std::string_view bytes) {
        // Leaves the access at its default: a new settings file gets the user's usual permissions,
        // while the profile store asks for owner-only ones.
        return ReplaceFileAtomically(path, bytes);
      }};
  return WriteIniValueWith(calls, section, key, value, file);
}

}  // namespace sigil::platform
