// SPDX-License-Identifier: MIT
#pragma once

// The name library: the designs of one folder, listed by file name at once
// and each read only when a row of it is first shown or filtered, so that a
// folder of thousands opens without reading them.

#include <optional>
#include <string>
#include <vector>

#include "app/color_sheets.h"
#include "core/games/design_file.h"
#include "core/name/char_sheet.h"
#include "platform/design_files.h"

namespace sigil::app {

// The glyphs a design shows, as the game draws them: each slot's cell from
// its colour's sheet (the mode's own sheet in the modes without colours),
// a blank slot as a black one. Trailing blanks are left out.
[[nodiscard]] std::vector<Glyph> DesignGlyphs(const Design& design, ColorSheets& sheets);

class DesignLibrary {
 public:
  struct Entry {
    std::string file_name;
    // Filled when first asked for: the design, or what is wrong with it.
    mutable std::optional<DesignRead> read;
  };

  DesignLibrary(platform::DesignFiles& files, std::string folder);

  // Lists the folder anew (the designs are read again when next shown).
  void Reload();

  [[nodiscard]] const std::string& folder() const { return folder_; }
  [[nodiscard]] int size() const { return static_cast<int>(entries_.size()); }
  [[nodiscard]] const std::string& file_name(int row) const { return entries_[row].file_name; }
  [[nodiscard]] std::string path(int row) const;
  // The design of the row, read on first use; nothing when it cannot be read
  // or is no sound design.
  [[nodiscard]] const Design* design(int row) const;
  // The row's mode as the menu names it, or why the design cannot be used.
  [[nodiscard]] std::string mode_text(int row) const;
  // Whether the file name or the mode holds `filter`, in any case.
  [[nodiscard]] bool Matches(int row, std::string_view filter) const;

  // Removes the row's file, or renames it to `new_name` (".sigil" added
  // when missing) in the same folder; the list follows.
  [[nodiscard]] std::optional<Failure> Remove(int row);
  [[nodiscard]] std::optional<Failure> Rename(int row, std::string new_name);

 private:
  platform::DesignFiles& files_;
  std::string folder_;
  std::vector<Entry> entries_;
};

}  // namespace sigil::app
