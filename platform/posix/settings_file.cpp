#include "platform/posix/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "core/ini_text.h"
#include "platform/posix/file_util.h"

namespace sigil::platform {

namespace {

FileRead ReadSettings(const std::string& file) {
  return ReadWholeFile(file, kMaxStoredTextFile, "a settings file");
}

}  // namespace

std::string ReadIniValue(std::string_view section, std::string_view key, const std::string& file) {
  const FileRead read = ReadSettings(file);
  if (read.status != ReadStatus::kRead) return {};
  return ReadIniText(read.bytes, section, key);
}

WriteResult WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                          const std::string& file) {
  if (const std::optional<std::string> problem = IniEntryProblem(section, key, value)) {
    return {"Could not save " + std::string(key) + " in " + Quoted(file) + ": " + *problem + "."};
  }
  const FileRead read = ReadSettings(file);
  if (read.status == ReadStatus::kFailed) return {read.error};

  const std::string text = WithIniValue(read.bytes, section, key, value);
  if (read.status == ReadStatus::kRead && text == read.bytes) return {};
  if (read.status == ReadStatus::kMissing) {
    if (const int error = MakeFolders(FolderOf(file)); error != 0) {
      return {FileError("Could not create the folder of", file, error)};
    }
  }
  return ReplaceFileAtomically(file, text);
}

}  // namespace sigil::platform
