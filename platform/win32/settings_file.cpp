// SPDX-License-Identifier: MIT
#include "platform/win32/settings_file.h"

#include <vector>

#include "platform/settings_io.h"
#include "platform/win32/win32_text.h"

namespace sigil::platform {

namespace {

// Ties the shared INI rules to files on Windows. Each read loads the whole file through
// ReadSettings and passes the result, failure included, to the matching "From" function, which
// finds the values. A write hands WriteIniValueWith three calls, for reading the file, making its
// folder and replacing it. Nothing is cached, so each call reads the file anew.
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
                                     std::string_view value, const std::string& file,
                                     const ByteWriter& write) {
  const SettingsFileCalls calls{
      ReadSettings,
      [](const std::string& path) {
        const DWORD error = MakeFolders(FolderOf(path));
        // MakeFolders answers with a Windows error code, and its 0 for success becomes the empty
        // optional that means no failure.
        return error == 0 ? std::nullopt
                          : std::optional<Failure>(FileError("create the folder of", path, error));
      },
      [&write](const std::string& path, std::string_view bytes) {
        return ReplaceFileAtomically(path, bytes, write);
      }};
  return WriteIniValueWith(calls, section, key, value, file);
}

std::string SettingsFileBeside(const std::string& program_path) {
  return InFolder(FolderOf(program_path), "sgc.ini");
}

std::string SettingsFilePath() {
  // Long paths: grow the buffer until the whole name fits.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return "sgc.ini";  // no name for the program: its working folder
    // A name that was cut returns the full buffer size, while one that fits returns its length
    // without the terminating zero, so only a smaller n is a whole name.
    if (n < buffer.size()) {
      return SettingsFileBeside(NarrowUtf8(std::wstring_view(buffer.data(), n)));
    }
    // Doubling goes from MAX_PATH, 260, to 520, 1040 and so on.
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace sigil::platform
