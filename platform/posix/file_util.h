#pragma once

// Small POSIX helpers shared by the settings file and the name scripts.

#include <string>
#include <string_view>

namespace sigil::platform {

// "\"<path>\"", quoted for messages.
[[nodiscard]] std::string Quoted(std::string_view path);

// A sentence for the user: what failed on which file, and the system's reason
// for errno `error`, e.g. Could not write "/x/sgc.ini": No space left on device.
[[nodiscard]] std::string FileError(std::string_view action, std::string_view path, int error);

// The folder part of a path ("." for a bare name), and the name part.
[[nodiscard]] std::string FolderOf(const std::string& path);
[[nodiscard]] std::string NameOf(const std::string& path);

// Writes all bytes, retrying after signals and short writes. Returns 0, or the
// errno of the failure (ENOSPC when the system wrote nothing without saying why).
[[nodiscard]] int WriteAll(int fd, std::string_view bytes);

}  // namespace sigil::platform
