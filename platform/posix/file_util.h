// SPDX-License-Identifier: MIT
#pragma once

// Small POSIX helpers shared by the settings file, the name scripts and the
// GameSpy profile store.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_read.h"
#include "platform/files.h"

namespace sigil::platform {

// What failed on which file, with the system's reason for errno `error`:
// FileError("write", "/x/sgc.ini", ENOSPC) says Could not write "/x/sgc.ini":
// No space left on device.
[[nodiscard]] Failure FileError(std::string_view action, std::string_view path, int error);

// The folder part of a path ("." for a bare name), and the name part.
[[nodiscard]] std::string FolderOf(const std::string& path);
[[nodiscard]] std::string NameOf(const std::string& path);

// Writes all bytes, retrying after signals and short writes. Returns 0, or the
// errno of the failure (ENOSPC when the system wrote nothing without saying why).
[[nodiscard]] int WriteAll(int fd, std::string_view bytes);

// The file a write really changes: the end of a chain of symbolic links,
// followed also when the last link points at nothing yet, so that a rename
// replaces the file and never a link. `error` is ELOOP for a chain longer
// than the system itself follows, or the errno of an unreadable link.
struct ResolvedPath {
  std::string path;
  int error = 0;
};
[[nodiscard]] ResolvedPath ResolvedTarget(const std::string& path);

// Creates `folder` and its missing parents, new ones with mode 0700 (they hold
// the user's settings and profiles). Returns 0 or the errno of the failure.
[[nodiscard]] int MakeFolders(const std::string& folder);

// The whole file, or nothing when it is missing. A folder, a file larger than
// `max_bytes` (refused unread, naming it as `kind`, e.g. "a settings file")
// or any other failure is a failure.
[[nodiscard]] WholeFile ReadWholeFile(const std::string& path, std::size_t max_bytes,
                                      std::string_view kind);

// A file opened for reading only when it is a regular file: opened without
// waiting (O_NONBLOCK, so a named pipe with no writer does not hold the open),
// then judged by the open descriptor, never by the path. `fd` is -1 on
// failure; then `missing` says the file is missing, else `failure` says why.
struct OpenedFile {
  int fd = -1;
  bool missing = false;
  std::optional<Failure> failure;
  std::uint64_t size = 0;
};
[[nodiscard]] OpenedFile OpenRegularFile(const std::string& path);

// Removes the hidden temporary files that saves of `path` (the file its links
// lead to) killed before their rename left behind; never one a running save
// holds locked. ReplaceFileAtomically does this before every save.
void RemoveStaleTemporariesOf(const std::string& path);

enum class NewFileAccess {
  kUsual,      // what the user's umask gives any new file
  kOwnerOnly,  // 0600
};

// Replaces the file's content with `bytes` so that it is either the old file
// or the new one, never a cut one: the bytes go to a hidden file in the same
// folder (".<name>.saving-XXXXXX"), reach the disk, and then take the file's
// name in one rename, and the folder is flushed so the rename lasts. Hidden
// files of that naming that a killed save left behind are removed first. The
// file keeps its permissions (a new one gets `access`); a file the user may
// not write is refused, as an open for writing would refuse it; a symbolic
// link keeps pointing at its file, which is created when missing. Failures
// name the file the link leads to.
[[nodiscard]] std::optional<Failure> ReplaceFileAtomically(
    const std::string& path, std::string_view bytes, NewFileAccess access = NewFileAccess::kUsual);

}  // namespace sigil::platform
