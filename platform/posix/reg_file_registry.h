// SPDX-License-Identifier: MIT
#pragma once

// The registry kept in a REGEDIT4 file, for platforms without one.
//
// Each change reads the file, edits it and writes it back whole through a
// temporary file that is flushed to disk and then renamed over the old one,
// so a crash or a full disk leaves either the old file or the new one, never
// a cut one. A lock file keeps two running copies of the program from
// losing each other's changes. A file that is not a REGEDIT4 file is never
// overwritten.

#include <optional>
#include <string>

#include "platform/registry.h"

namespace sigil::platform {

// $XDG_DATA_HOME/sigilcraft/gamespy.reg, or ~/.local/share/sigilcraft/gamespy.reg;
// nothing when neither variable gives an absolute folder.
[[nodiscard]] std::optional<std::string> DefaultRegFilePath();

class RegFileRegistry : public Registry {
 public:
  // An empty path: every change fails, telling why.
  explicit RegFileRegistry(std::string path);

  [[nodiscard]] std::optional<Failure> CreateRegKey(RegRoot root, const std::string& path) override;
  [[nodiscard]] std::optional<Failure> SetRegValue(RegRoot root, const std::string& path,
                                                   const std::string& name,
                                                   const std::string& value) override;
  [[nodiscard]] std::optional<std::string> QueryRegValue(RegRoot root, const std::string& path,
                                                         const std::string& name) override;

  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  template <typename Edit>
  std::optional<Failure> Change(Edit edit);

  std::string path_;
};

}  // namespace sigil::platform
