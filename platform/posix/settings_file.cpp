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

// The file a write really changes: the target of a symbolic link, so that
// the rename replaces the file and not the link.
std::string ResolvedTarget(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

// Creates the missing folders of `folder`, new ones readable by the user only
// (they hold settings).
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

mode_t CurrentUmask() {
  // There is no way to read the mask without setting it; the program has one
  // thread, so setting it back at once is safe.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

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

WriteResult ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string target = ResolvedTarget(path);
  const std::string folder = FolderOf(target);

  // A new file gets the mode any program would give it; an existing one keeps its own.
  struct stat old {};
  const mode_t mode =
      ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());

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

std::string ReadIniValue(std::string_view section, std::string_view key, const std::string& file) {
  const FileRead read = ReadWholeFile(file);
  if (read.status != ReadStatus::kRead) return {};
  return ReadIniText(read.bytes, section, key);
}

WriteResult WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                          const std::string& file) {
  if (const std::optional<std::string> problem = IniEntryProblem(section, key, value)) {
    return {"Could not save " + std::string(key) + " in " + Quoted(file) + ": " + *problem + "."};
  }
  const FileRead read = ReadWholeFile(file);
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
