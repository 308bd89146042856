#include "platform/posix/posix_files.h"

#include "platform/posix/name_script_file.h"
#include "platform/posix/settings_file.h"
#include "platform/posix/settings_location.h"

namespace sigil::platform {

std::string PosixFiles::SettingsFile() {
  return settings_file_.empty() ? SettingsFilePath() : settings_file_;
}

std::string PosixFiles::ReadIniValue(std::string_view section, std::string_view key,
                                     const std::string& file) {
  return platform::ReadIniValue(section, key, file);
}

WriteResult PosixFiles::WriteIniValue(std::string_view section, std::string_view key,
                                      std::string_view value, const std::string& file) {
  return platform::WriteIniValue(section, key, value, file);
}

AppendResult PosixFiles::WriteNameScript(const std::string& path, const NameScriptLines& lines) {
  return platform::WriteNameScript(path, lines);
}

}  // namespace sigil::platform
