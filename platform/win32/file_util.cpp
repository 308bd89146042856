// SPDX-License-Identifier: MIT
#include "platform/win32/file_util.h"

#include <random>
#include <string>

#include "platform/win32/win32_text.h"

namespace sigil::platform {
namespace {

bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// A name for the new file beside the target that no other file has; the
// creation with CREATE_NEW checks that.
std::string TempNameBeside(const std::string& target) {
  static std::mt19937_64 random{std::random_device{}()};
  return InFolder(FolderOf(target),
                  "." + NameOf(target) + "." + std::to_string(random() % 1000000000) + ".tmp");
}

}  // namespace

Failure FileError(std::string_view action, std::string_view path, DWORD error) {
  return FileFailure(action, path, SystemErrorText(error));
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return ".";
  // "C:\x" lies in "C:\", a drive's root, which keeps its separator.
  if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string InFolder(std::string folder, std::string_view name) {
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  folder += name;
  return folder;
}

DWORD WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    constexpr size_t kChunk = 1 << 20;
    const DWORD size = static_cast<DWORD>(bytes.size() < kChunk ? bytes.size() : kChunk);
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), size, &written, nullptr)) return ::GetLastError();
    if (written == 0) return ERROR_DISK_FULL;
    bytes.remove_prefix(written);
  }
  return 0;
}

DWORD MakeFolders(const std::string& folder) {
  const DWORD attributes = ::GetFileAttributesW(WidenUtf8(folder).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : ERROR_DIRECTORY;
  }
  if (const DWORD error = ::GetLastError(); !IsMissing(error)) return error;
  const std::string parent = FolderOf(folder);
  if (parent != folder && parent != ".") {
    if (const DWORD error = MakeFolders(parent); error != 0) return error;
  }
  if (!::CreateDirectoryW(WidenUtf8(folder).c_str(), nullptr)) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_ALREADY_EXISTS) return error;
  }
  return 0;
}

WholeFile ReadWholeFile(const std::string& path, std::size_t max_bytes, std::string_view kind) {
  // Others may go on using the file meanwhile, as they may while Windows'
  // own profile functions read it. A folder opens too (backup semantics), so
  // that what it is comes from the open handle, as for a pipe or a device.
  const HANDLE file = ::CreateFileW(WidenUtf8(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (IsMissing(error)) return std::optional<std::string>();
    return FileError("read", path, error);
  }
  std::optional<Failure> failure;
  std::string bytes;
  LARGE_INTEGER size{};
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    failure = FileFailure("read", path, "it is not a regular file");
  } else if (!::GetFileInformationByHandle(file, &info)) {
    failure = FileError("read", path, ::GetLastError());
  } else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    failure = FileFailure("read", path, "it is a folder, not a file");
  } else if (!::GetFileSizeEx(file, &size)) {
    failure = FileError("read", path, ::GetLastError());
  } else if (static_cast<unsigned long long>(size.QuadPart) > max_bytes) {
    failure = TooLarge(path, max_bytes, kind);
  } else {
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
      DWORD n = 0;
      if (!::ReadFile(file, buffer, sizeof buffer, &n, nullptr)) {
        failure = FileError("read", path, ::GetLastError());
        break;
      }
      if (n == 0) break;
      // Others may make the file grow while it is read.
      if (bytes.size() + n > max_bytes) {
        failure = TooLarge(path, max_bytes, kind);
        break;
      }
      bytes.append(buffer, n);
    }
  }
  ::CloseHandle(file);
  if (failure) return *std::move(failure);
  return std::optional<std::string>(std::move(bytes));
}

void RemoveStaleTemporariesOf(const std::string& path) {
  const std::string prefix = "." + NameOf(path) + ".";
  constexpr std::string_view kSuffix = ".tmp";
  const std::string folder = FolderOf(path);
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(
      WidenUtf8(InFolder(folder, prefix + "*" + std::string(kSuffix))).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = NarrowUtf8(found.cFileName);
    // Only the names TempNameBeside gives: digits between the two parts.
    if (name.size() <= prefix.size() + kSuffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(kSuffix) || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      continue;
    }
    const std::string_view digits =
        std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
    ::DeleteFileW(WidenUtf8(InFolder(folder, name)).c_str());
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

std::optional<Failure> ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                                             const ByteWriter& write) {
  // Windows refuses to replace a read-only file; Wine's MoveFileEx does not
  // ask, so say it here for both.
  const DWORD attributes = ::GetFileAttributesW(WidenUtf8(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    return FileError("write", path, ERROR_ACCESS_DENIED);
  }
  std::string temp;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 10 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temp = TempNameBeside(path);
    file = ::CreateFileW(WidenUtf8(temp).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) return FileError("write", path, ::GetLastError());

  DWORD error = write(file, bytes);
  // The new file must be on the disk before it takes the old one's name.
  if (error == 0 && !::FlushFileBuffers(file)) error = ::GetLastError();
  if (!::CloseHandle(file) && error == 0) error = ::GetLastError();
  if (error == 0 && !::MoveFileExW(WidenUtf8(temp).c_str(), WidenUtf8(path).c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = ::GetLastError();
  }
  if (error != 0) {
    ::DeleteFileW(WidenUtf8(temp).c_str());
    return FileError("write", path, error);
  }
  return std::nullopt;
}

}  // namespace sigil::platform
