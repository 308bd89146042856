#include "platform/posix/file_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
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

}  // namespace

std::string FileError(std::string_view action, std::string_view path, int error) {
  std::string text(action);
  text += ' ';
  text += Quoted(path);
  text += ": ";
  text += std::strerror(error);
  text += '.';
  return text;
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

std::string ResolvedTarget(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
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

FileRead ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return {ReadStatus::kMissing, {}, {}};
    return {ReadStatus::kFailed, {}, FileError("Could not read", path, errno)};
  }
  FileRead result;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    result.error = FileError("Could not read", path, errno);
  } else if (S_ISDIR(st.st_mode)) {
    result.error = Quoted(path) + " is a folder, not a file.";
  } else if (!S_ISREG(st.st_mode)) {
    result.error = Quoted(path) + " is not a regular file.";
  } else {
    result.bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.error = FileError("Could not read", path, errno);
        break;
      }
      if (n == 0) {
        result.status = ReadStatus::kRead;
        break;
      }
      result.bytes.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  if (result.status != ReadStatus::kRead) result.bytes.clear();
  return result;
}

WriteResult ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                                  NewFileAccess access) {
  const std::string target = ResolvedTarget(path);
  const std::string folder = FolderOf(target);

  // An existing file keeps its mode; a new one gets the usual one, or the
  // owner-only one the caller asks for.
  struct stat old {};
  const mode_t fresh = access == NewFileAccess::kOwnerOnly ? 0600 : (0666 & ~CurrentUmask());
  const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : fresh;

  std::string temp = folder + "/." + NameOf(target) + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return {FileError("Could not write", path, errno)};

  int error = 0;
  if (::fchmod(fd, mode) != 0) error = errno;
  if (error == 0) error = WriteAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return {FileError("Could not write", path, error)};
  }
  // Make the rename itself last: without this a crash could bring back the
  // old name's content after a reported success.
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    (void)::fsync(folder_fd);
    ::close(folder_fd);
  }
  return {};
}

}  // namespace sigil::platform
