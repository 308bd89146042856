// SPDX-License-Identifier: MIT
#pragma once

// The design files (".sigil") and the folder of the name library: reading one
// whole (refused unread past a size no design reaches), writing one whole or
// not at all, and listing, removing and renaming those of a folder.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/formats/failure.h"

namespace sigil::platform {

class DesignFiles {
 public:
  virtual ~DesignFiles() = default;

  // The folder of the name library: $XDG_DATA_HOME/sigilcraft/names (by
  // default ~/.local/share/sigilcraft/names); %APPDATA%\Sigilcraft\names on
  // Windows. Empty when the system names no such place.
  [[nodiscard]] virtual std::string LibraryFolder() = 0;

  // The whole file; a missing file, a folder or device, or a file of more than
  // `max_bytes` (refused before a byte is read) is a failure.
  [[nodiscard]] virtual FailureOr<std::string> Read(const std::string& path,
                                                    std::size_t max_bytes) = 0;

  // Replaces the file with `bytes`, creating its folder when missing: after a
  // failure or a crash the file is the old one or the new one, never a cut one.
  [[nodiscard]] virtual std::optional<Failure> Write(const std::string& path,
                                                     const std::string& bytes) = 0;

  // Creates the folder and its parents when missing; quiet on failure.
  virtual void MakeFolder(const std::string& folder) = 0;

  // The names of the folder's files ending in ".sigil" (of any case), sorted;
  // nothing when the folder is missing or cannot be read.
  [[nodiscard]] virtual std::vector<std::string> List(const std::string& folder) = 0;

  [[nodiscard]] virtual std::optional<Failure> Remove(const std::string& path) = 0;
  // Refuses to replace an existing file.
  [[nodiscard]] virtual std::optional<Failure> Rename(const std::string& from,
                                                      const std::string& to) = 0;
};

// The files of the system the program runs on.
[[nodiscard]] DesignFiles& SystemDesignFiles();

}  // namespace sigil::platform
