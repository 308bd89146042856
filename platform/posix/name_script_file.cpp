// SPDX-License-Identifier: MIT
#include "platform/posix/name_script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/formats/name_script.h"
#include "platform/posix/file_util.h"

namespace sigil::platform {
namespace {

// Opens the file for the save: the existing file when there is one, else a new
// one. Loops because another program may create the file between the two opens.
struct OpenedScript {
  int fd = -1;
  std::string created;  // the path of the file this save created, if it did
  std::optional<Failure> failure;
};

OpenedScript OpenScript(const std::string& path) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    // O_RDWR, not O_WRONLY: a file the user cannot read is not ours to change.
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) return {fd, {}, {}};
    if (errno == EISDIR) return {-1, {}, FileFailure("open", path, "it is a folder, not a file")};
    // A socket, or a device with nothing behind it: neither can be opened.
    if (errno == ENXIO) return {-1, {}, FileFailure("write to", path, "it is not a regular file")};
    if (errno != ENOENT) return {-1, {}, FileError("open", path, errno)};

    // A symbolic link whose file is missing (O_EXCL never follows one): the
    // file is created where the link points, as a missing file is.
    const ResolvedPath resolved = ResolvedTarget(path);
    if (resolved.error != 0) return {-1, {}, FileError("open", path, resolved.error)};
    const std::string& target = resolved.path;
    fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) return {fd, target, {}};
    if (errno != EEXIST) return {-1, {}, FileError("create", target, errno)};
  }
  return {
      -1, {}, FileFailure("open", path, "it kept appearing and disappearing while it was opened")};
}

// Removes a file this save created, unless something else has taken its name.
void RemoveCreated(const std::string& path, const struct stat& created) {
  struct stat now {};
  if (::lstat(path.c_str(), &now) == 0 && now.st_dev == created.st_dev &&
      now.st_ino == created.st_ino) {
    ::unlink(path.c_str());
  }
}

}  // namespace

FailureOr<AppendOutcome> WriteNameScript(const std::string& path, const NameScriptLines& lines) {
  OpenedScript script = OpenScript(path);
  if (script.fd < 0) return *std::move(script.failure);
  const int fd = script.fd;

  struct stat before {};
  if (::fstat(fd, &before) != 0) {
    const int error = errno;
    ::close(fd);
    return FileError("examine", path, error);
  }
  // Only a regular file keeps the line: a device such as /dev/null swallows
  // it (and the save would say it was kept), a pipe or socket swallows or
  // blocks on it. The file a link names is what counts, as for the readers.
  if (!S_ISREG(before.st_mode)) {
    ::close(fd);
    return FileFailure("write to", path, "it is not a regular file");
  }
  const off_t old_length = before.st_size;

  const bool created = !script.created.empty();
  const std::string bytes =
      NameScriptAddition(created ? lines.for_new_file : lines.for_existing_file);
  int error = WriteAll(fd, bytes);
  // The success message promises the line is saved: make it reach the disk.
  // Devices without a disk (EINVAL, EROFS) have nothing to flush.
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;

  if (error != 0) {
    if (created) {
      RemoveCreated(script.created, before);
    } else {
      // Cutting back to the old length removes only what this save added.
      while (::ftruncate(fd, old_length) != 0 && errno == EINTR) {
      }
    }
    ::close(fd);
    return FileError("write to", path, error);
  }
  // The data is on disk already; a late error from close changes nothing.
  ::close(fd);
  return created ? AppendOutcome::kCreated : AppendOutcome::kAppended;
}

}  // namespace sigil::platform
