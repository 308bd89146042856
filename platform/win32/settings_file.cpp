#include "platform/win32/settings_file.h"

#include <optional>
#include <vector>

#include "core/ini_text.h"
#include "platform/win32/win32_text.h"

namespace sigil::platform {

std::string ReadIniValue(std::string_view section, std::string_view key, const std::string& file) {
  const FileRead read = ReadWholeFile(file);
  if (read.status != ReadStatus::kRead) return {};
  return ReadIniText(read.bytes, section, key);
}

WriteResult WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                          const std::string& file, const ByteWriter& write) {
  if (const std::optional<std::string> problem = IniEntryProblem(section, key, value)) {
    return {"Could not save " + std::string(key) + " in " + Quoted(file) + ": " + *problem + "."};
  }
  const FileRead read = ReadWholeFile(file);
  if (read.status == ReadStatus::kFailed) return {read.error};

  const std::string text = WithIniValue(read.bytes, section, key, value);
  if (read.status == ReadStatus::kRead && text == read.bytes) return {};
  if (read.status == ReadStatus::kMissing) {
    if (const DWORD error = MakeFolders(FolderOf(file)); error != 0) {
      return {FileError("Could not create the folder of", file, error)};
    }
  }
  return ReplaceFileAtomically(file, text, write);
}

std::string SettingsFileBeside(const std::string& program_path) {
  std::string folder = FolderOf(program_path);
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder + "sgc.ini";
}

std::string SettingsFilePath() {
  // Long paths: grow the buffer until the whole name fits.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return "sgc.ini";
    if (n < buffer.size())
      return SettingsFileBeside(NarrowUtf8(std::wstring_view(buffer.data(), n)));
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace sigil::platform
