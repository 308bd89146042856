// SPDX-License-Identifier: MIT
#pragma once

// Small Windows file helpers shared by the settings file and the name
// scripts: paths are UTF-8 and reach the wide (UTF-16) functions; errors are
// GetLastError codes.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_read.h"
#include "platform/files.h"

namespace sigil::platform {

// What failed on which file, with the system's reason for the error code:
// FileError("write", "C:\q3\sgc.ini", ERROR_DISK_FULL) says Could not write
// "C:\q3\sgc.ini": There is not enough space on the disk.
[[nodiscard]] Failure FileError(std::string_view action, std::string_view path, DWORD error);

// The folder part of a path ("." for a bare name) and the name part; both
// separators count, as they do for Windows itself.
[[nodiscard]] std::string FolderOf(const std::string& path);
[[nodiscard]] std::string NameOf(const std::string& path);

// `name` in `folder`, with one backslash between unless the folder ends in a
// separator already (a drive's root, "C:\").
[[nodiscard]] std::string InFolder(std::string folder, std::string_view name);

// Writes all the bytes to an open file: returns 0, or the error code of the
// failure. Tests hand the writers below a different
// one to stage a disk that fills up half-way.
using ByteWriter = std::function<DWORD(HANDLE file, std::string_view bytes)>;
[[nodiscard]] DWORD WriteAll(HANDLE file, std::string_view bytes);

// Creates `folder` and its missing parents. Returns 0 or the error code.
[[nodiscard]] DWORD MakeFolders(const std::string& folder);

// The whole file, read while others may go on reading and writing it, or
// nothing when it (or a folder on the way) is missing. A folder, a device, a
// file larger than `max_bytes` (refused unread, naming it as `kind`, e.g. "a
// settings file") or any other failure is a failure.
[[nodiscard]] WholeFile ReadWholeFile(const std::string& path, std::size_t max_bytes,
                                      std::string_view kind);

// Removes the new files that saves of `path` killed before their rename left
// beside it (ReplaceFileAtomically's ".<name>.<digits>.tmp"). A running save
// holds its new file open unshared, so Windows refuses to remove that one.
void RemoveStaleTemporariesOf(const std::string& path);

// Replaces the file's content with `bytes` so that it is either the old file
// or the new one, never a cut one: the bytes go to a new file in the same
// folder, are flushed to the disk, and then take the file's name in one
// MoveFileEx with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH. A
// failure removes the new file and leaves the old one as it was; a read-only
// file is not replaced.
[[nodiscard]] std::optional<Failure> ReplaceFileAtomically(const std::string& path,
                                                           std::string_view bytes,
                                                           const ByteWriter& write = WriteAll);

}  // namespace sigil::platform
