#pragma once

// The settings file on disk: one key read or written per call, no copy kept
// in memory, so a folder saved in the Configure dialog is seen by the next
// QuickSave at once.

#include <string>
#include <string_view>

#include "platform/files.h"

namespace sigil::platform {

enum class ReadStatus { kRead, kMissing, kFailed };

struct FileRead {
  ReadStatus status = ReadStatus::kFailed;
  std::string bytes;
  std::string error;  // kFailed: which file and why
};

// The whole file. A missing file is kMissing; a folder or any other failure is
// kFailed.
[[nodiscard]] FileRead ReadWholeFile(const std::string& path);

// Replaces the file's content with `bytes` so that it is either the old file
// or the new one, never a cut one: the bytes go to a hidden file in the same
// folder, reach the disk, and then take the file's name in one rename. The
// file keeps its permissions; a symbolic link keeps pointing at its file.
[[nodiscard]] WriteResult ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// The key's value in the section, whole however long; the empty text when the
// file, section or key is missing or the file cannot be read.
[[nodiscard]] std::string ReadIniValue(std::string_view section, std::string_view key,
                                       const std::string& file);

// Sets the key, keeping every other byte of the file; creates the file, and
// its folder (mode 0700) when missing. A file that exists but cannot be read
// is left untouched and the write fails.
[[nodiscard]] WriteResult WriteIniValue(std::string_view section, std::string_view key,
                                        std::string_view value, const std::string& file);

}  // namespace sigil::platform
