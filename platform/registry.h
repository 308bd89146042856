// SPDX-License-Identifier: MIT
#pragma once

// The registry of the current user, where GameSpy 3D keeps its profiles, and
// the read-only look-ups of the system information tool. On Windows it is the
// real registry; elsewhere a REGEDIT4 file that regedit can import into
// Windows or into a Wine prefix where GameSpy 3D runs.
//
// Paths, names and values are Windows-1252 text, as the registry's ANSI
// functions take them. Every change gives nothing, or the failure, naming
// the store: "the Windows registry", or the file.

#include <memory>
#include <optional>
#include <string>

#include "core/formats/failure.h"
#include "core/formats/reg_file.h"

namespace sigil::platform {

class Registry {
 public:
  virtual ~Registry() = default;

  // Creates the key, with any missing keys above it, or opens it if it exists.
  [[nodiscard]] virtual std::optional<Failure> CreateRegKey(RegRoot root,
                                                            const std::string& path) = 0;

  // Sets a string value (REG_SZ) of an existing key, replacing any earlier
  // value of that name.
  [[nodiscard]] virtual std::optional<Failure> SetRegValue(RegRoot root, const std::string& path,
                                                           const std::string& name,
                                                           const std::string& value) = 0;

  // One value's text: a string as it is, a 32-bit number in decimal, the
  // empty text for any other type. Nothing when the key or the value is
  // missing or cannot be read.
  [[nodiscard]] virtual std::optional<std::string> QueryRegValue(RegRoot root,
                                                                 const std::string& path,
                                                                 const std::string& name) = 0;
};

// This platform's store.
[[nodiscard]] std::unique_ptr<Registry> MakeUserRegistry();

}  // namespace sigil::platform
