// SPDX-License-Identifier: MIT
#include "platform/posix/file_util.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace sigil::platform {
namespace {

mode_t CurrentUmask() {
  // There is no way to read the mask without setting it; the program has one
  // thread, so setting it back at once is safe.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Hidden temporary files of a save get this after ".<name>.", then six
// random characters, so that one a killed save left behind is known as ours.
constexpr std::string_view kTemporaryMark = ".saving-";
constexpr size_t kTemporaryRandom = 6;  // mkostemp's XXXXXX

// Removes the temporary files of saves of `name` in `folder` that were killed
// before their rename. A running save holds a lock on its temporary file for
// as long as it exists, so a file that can be locked belongs to no running save.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
  const std::string prefix = "." + name + std::string(kTemporaryMark);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view found = entry->d_name;
    if (!found.starts_with(prefix) || found.size() != prefix.size() + kTemporaryRandom) continue;
    const std::string path = folder + "/" + std::string(found);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) continue;
    struct stat opened {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        ::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
      ::unlink(path.c_str());
    }
    ::close(fd);
  }
  ::closedir(dir);
}

// Creates the hidden temporary file for a save of `target` and locks it, so
// that no other save takes it for a stale one. Returns the descriptor, or -1
// with errno set.
int CreateTemporary(const std::string& folder, const std::string& name, std::string* temp) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    *temp = folder + "/." + name + std::string(kTemporaryMark) + std::string(kTemporaryRandom, 'X');
    const int fd = ::mkostemp(temp->data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // Another save may have taken the new file for a stale one between its
    // creation and the lock: then it is gone, and a new one is made.
    struct stat opened {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        ::lstat(temp->c_str(), &named) == 0 && named.st_ino == opened.st_ino &&
        named.st_dev == opened.st_dev) {
      return fd;
    }
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

}  // namespace

Failure FileError(std::string_view action, std::string_view path, int error) {
  return FileFailure(action, path, std::strerror(error));
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

ResolvedPath ResolvedTarget(const std::string& path) {
  // Linux follows at most 40 links in one path; a longer chain is a loop.
  constexpr int kMaxLinks = 40;
  std::string current = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {current, 0};
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n < 0) return {current, errno};
    if (static_cast<size_t>(n) >= target.size()) return {current, ENAMETOOLONG};
    target.resize(static_cast<size_t>(n));
    // A relative target is relative to the link's own folder.
    current = target.starts_with('/') ? target : FolderOf(current) + "/" + target;
  }
  return {path, ELOOP};
}

int MakeFolders(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  if (errno != ENOENT) return errno;
  const std::string parent = FolderOf(folder);
  if (parent != folder) {
    if (const int error = MakeFolders(parent); error != 0) return error;
  }
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  return 0;
}

OpenedFile OpenRegularFile(const std::string& path) {
  OpenedFile opened;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) {
      opened.missing = true;
    } else if (errno == ENXIO) {
      // A socket, or a device with nothing behind it: neither can be opened.
      opened.failure = FileFailure("read", path, "it is not a regular file");
    } else {
      opened.failure = FileError("read", path, errno);
    }
    return opened;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    opened.failure = FileError("read", path, errno);
  } else if (S_ISDIR(st.st_mode)) {
    opened.failure = FileFailure("read", path, "it is a folder, not a file");
  } else if (!S_ISREG(st.st_mode)) {
    opened.failure = FileFailure("read", path, "it is not a regular file");
  } else {
    opened.fd = fd;
    opened.size = static_cast<std::uint64_t>(st.st_size);
    return opened;
  }
  ::close(fd);
  return opened;
}

WholeFile ReadWholeFile(const std::string& path, std::size_t max_bytes, std::string_view kind) {
  OpenedFile opened = OpenRegularFile(path);
  if (opened.fd < 0) {
    if (opened.missing) return std::optional<std::string>();
    return *std::move(opened.failure);
  }
  const int fd = opened.fd;
  std::optional<Failure> failure;
  std::string bytes;
  if (opened.size > max_bytes) {
    failure = TooLarge(path, max_bytes, kind);
  } else {
    // Straight into the text, as large as the file said it was; a file that
    // grows meanwhile goes on through the buffer below.
    bytes.resize(static_cast<size_t>(opened.size));
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        failure = FileError("read", path, errno);
        break;
      }
      if (n == 0) break;  // it shrank
      got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    char buffer[65536];
    while (!failure) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        failure = FileError("read", path, errno);
        break;
      }
      if (n == 0) break;
      // The file may grow while it is read.
      if (bytes.size() + static_cast<size_t>(n) > max_bytes) {
        failure = TooLarge(path, max_bytes, kind);
        break;
      }
      bytes.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  if (failure) return *std::move(failure);
  return std::optional<std::string>(std::move(bytes));
}

void RemoveStaleTemporariesOf(const std::string& path) {
  const ResolvedPath resolved = ResolvedTarget(path);
  if (resolved.error == 0) RemoveStaleTemporaries(FolderOf(resolved.path), NameOf(resolved.path));
}

std::optional<Failure> ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                                             NewFileAccess access) {
  const ResolvedPath resolved = ResolvedTarget(path);
  if (resolved.error != 0) return FileError("write", path, resolved.error);
  const std::string& target = resolved.path;
  const std::string folder = FolderOf(target);
  const std::string name = NameOf(target);

  // An existing file keeps its mode; a new one gets the usual one, or the
  // owner-only one the caller asks for. The rename would get past the file's
  // own permission, so a file the user may not write is refused here.
  struct stat old {};
  const mode_t fresh = access == NewFileAccess::kOwnerOnly ? 0600 : (0666 & ~CurrentUmask());
  mode_t mode = fresh;
  if (::stat(target.c_str(), &old) == 0) {
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
      return FileError("write", target, errno);
    }
    mode = old.st_mode & 07777;
  }

  RemoveStaleTemporaries(folder, name);
  std::string temp;
  const int fd = CreateTemporary(folder, name, &temp);
  if (fd < 0) return FileError("write", target, errno);

  int error = 0;
  if (::fchmod(fd, mode) != 0) error = errno;
  if (error == 0) error = WriteAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // Renamed while still open and locked, so no other save removes it first.
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  ::close(fd);
  if (error != 0) {
    ::unlink(temp.c_str());
    return FileError("write", target, error);
  }
  // Make the rename itself last: without this a crash could bring back the
  // old name's content after a reported success.
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    (void)::fsync(folder_fd);
    ::close(folder_fd);
  }
  return std::nullopt;
}

}  // namespace sigil::platform
