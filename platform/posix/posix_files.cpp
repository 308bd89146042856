// SPDX-License-Identifier: MIT
#include "platform/posix/posix_files.h"

#include <signal.h>

#include "platform/posix/file_util.h"
#include "platform/posix/name_script_file.h"
#include "platform/posix/settings_file.h"
#include "platform/posix/settings_location.h"

namespace sigil::platform {
namespace {

// A write past the file-size limit would kill the program by default, leaving
// half a line behind; ignored, the write fails with EFBIG and is undone.
void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

}  // namespace

// A signal's handling belongs to the whole process, so building this object changes it for all
// code in the program, and child programs inherit the ignored signal.
PosixFiles::PosixFiles() { IgnoreFileSizeSignal(); }

std::string PosixFiles::SettingsFile() { return SettingsFilePath(); }

std::string PosixFiles::ReadIniValue(std::string_view section, std::string_view key,
                                     const std::string& file) {
  // The namespace must be spelled out: inside the class the plain name finds this member, which
  // takes the same arguments, and the call would recurse without end. The forwards below that
  // share their function's name need it too.
  return platform::ReadIniValue(section, key, file);
}

FailureOr<std::string> PosixFiles::CheckedIniValue(std::string_view section, std::string_view key,
                                                   const std::string& file) {
  return platform::CheckedIniValue(section, key, file);
}

FailureOr<std::vector<std::string>> PosixFiles::CheckedIniValues(
    std::string_view section, std::span<const std::string_view> keys, const std::string& file) {
  return platform::CheckedIniValues(section, keys, file);
}

std::optional<Failure> PosixFiles::WriteIniValue(std::string_view section, std::string_view key,
                                                 std::string_view value, const std::string& file) {
  return platform::WriteIniValue(section, key, value, file);
}

FailureOr<AppendOutcome> PosixFiles::WriteNameScript(const std::string& path,
                                                     const NameScriptLines& lines) {
  return platform::WriteNameScript(path, lines);
}

void PosixFiles::RemoveStaleSaveTemporaries(const std::string& file) {
  // This name differs from the member's, so it needs no namespace.
  RemoveStaleTemporariesOf(file);
}

Files& SystemFiles() {
  // Built on the first call, so SIGXFSZ keeps its former handling until something asks for the
  // files.
  static PosixFiles files;
  return files;
}

}  // namespace sigil::platform
