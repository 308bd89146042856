#pragma once

// Small POSIX helpers shared by the settings file, the name scripts and the
// GameSpy profile store.

#include <string>

#include <string_view>
#include "platform/file_read.h"
#include "platform/files.h"

namespace sigil::platform {

// A sentence for the user: what failed on which file, and the system's reason
// for errno `error`, e.g. Could not write "/x/sgc.ini": No space left on device.
[[nodiscard]] std::string FileError(std::string_view action, std::string_view path, int error);

// The folder part of a path ("." for a bare name), and the name part.
[[nodiscard]] std::string FolderOf(const std::string& path);
[[nodiscard]] std::string NameOf(const std::string& path);

// Writes all bytes, retrying after signals and short writes. Returns 0, or the
// errno of the failure (ENOSPC when the system wrote nothing without saying why).
[[nodiscard]] int WriteAll(int fd, std::string_view bytes);

// The file a write really changes: the target of a symbolic link, so that a
// rename replaces the file and not the link.
[[nodiscard]] std::string ResolvedTarget(const std::string& path);

// Creates `folder` and its missing parents, new ones with mode 0700 (they hold
// the user's settings and profiles). Returns 0 or the errno of the failure.
[[nodiscard]] int MakeFolders(const std::string& folder);

// The whole file. A missing file is kMissing; a folder or any other failure is
// kFailed.
[[nodiscard]] FileRead ReadWholeFile(const std::string& path);

enum class NewFileAccess {
  kUsual,      // what the user's umask gives any new file
  kOwnerOnly,  // 0600
};

// Replaces the file's content with `bytes` so that it is either the old file
// or the new one, never a cut one: the bytes go to a hidden file in the same
// folder, reach the disk, and then take the file's name in one rename, and the
// folder is flushed so the rename lasts. The file keeps its permissions (a new
// one gets `access`); a symbolic link keeps pointing at its file.
[[nodiscard]] WriteResult ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                                                NewFileAccess access = NewFileAccess::kUsual);

}  // namespace sigil::platform
