// SPDX-License-Identifier: MIT
#include "platform/win32/name_script_file.h"

#include "core/formats/name_script.h"
#include "platform/win32/win32_text.h"

namespace sigil::platform {
namespace {

// Opens the file for the save: the existing file when there is one, else a new
// one. Loops because another program may create the file between the two opens.
struct OpenedScript {
  HANDLE file = INVALID_HANDLE_VALUE;
  bool created = false;
  std::optional<Failure> failure;
};

OpenedScript OpenScript(const std::string& path) {
  const std::wstring wide = WidenUtf8(path);
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Read access too: a file the user cannot read is not ours to change.
    // Readers may share it; a second writer may not slip lines in between.
    HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return {file, false, {}};
    DWORD error = ::GetLastError();
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return {INVALID_HANDLE_VALUE, false, FileFailure("open", path, "it is a folder, not a file")};
    }
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
      return {INVALID_HANDLE_VALUE, false, FileError("open", path, error)};
    }
    // DELETE access, so a failed save can remove the file it made by its handle.
    file = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                         nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return {file, true, {}};
    error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS) {
      return {INVALID_HANDLE_VALUE, false, FileError("create", path, error)};
    }
  }
  return {INVALID_HANDLE_VALUE, false, FileError("open", path, ERROR_SHARING_VIOLATION)};
}

// Marks the file this save created for deletion when its handle closes; by
// handle, so a file another program put in its place meanwhile stays.
void RemoveCreated(HANDLE file) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace

FailureOr<AppendOutcome> WriteNameScript(const std::string& path, const NameScriptLines& lines,
                                         const ByteWriter& write) {
  OpenedScript script = OpenScript(path);
  if (script.file == INVALID_HANDLE_VALUE) return *std::move(script.failure);
  const HANDLE file = script.file;

  // Only a disk file keeps the line: a device such as NUL swallows it (and
  // the save would say it was kept), a pipe swallows or blocks on it.
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    ::CloseHandle(file);
    return FileFailure("write to", path, "it is not a regular file");
  }
  LARGE_INTEGER old_length{};
  const LARGE_INTEGER zero{};
  if (!::GetFileSizeEx(file, &old_length) || !::SetFilePointerEx(file, zero, nullptr, FILE_END)) {
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
    return FileError("examine", path, error);
  }

  const std::string bytes =
      NameScriptAddition(script.created ? lines.for_new_file : lines.for_existing_file);
  DWORD error = write(file, bytes);
  // The success message promises the line is saved: make it reach the disk.
  if (error == 0 && !::FlushFileBuffers(file)) error = ::GetLastError();

  if (error != 0) {
    if (script.created) {
      RemoveCreated(file);
    } else {
      // Cutting back to the old length removes only what this save added.
      if (::SetFilePointerEx(file, old_length, nullptr, FILE_BEGIN)) ::SetEndOfFile(file);
      ::FlushFileBuffers(file);
    }
    ::CloseHandle(file);
    return FileError("write to", path, error);
  }
  // The data is on disk already; a late error from closing changes nothing.
  ::CloseHandle(file);
  return script.created ? AppendOutcome::kCreated : AppendOutcome::kAppended;
}

}  // namespace sigil::platform
