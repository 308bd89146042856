// SPDX-License-Identifier: MIT
#pragma once

// The program's open and save dialogs.

#include <optional>
#include <string>
#include <vector>

namespace sigil::platform {

struct FileFilter {
  std::string description;  // "Bitmaps (*.Bmp)"
  std::string pattern;      // "*.bmp"
};

struct OpenFileRequest {
  std::string title;
  std::vector<FileFilter> filters;
  int selected_filter = 0;   // index into filters
  std::string initial_dir;   // empty: the dialog's own choice
  std::string initial_name;  // the file-name box's first text
};

struct SaveFileRequest {
  std::string title;
  std::vector<FileFilter> filters;
  std::string initial_dir;
  std::string initial_name;
  std::string default_extension;  // added, lower-case, to a name typed without one
  // The dialog asks before an existing file is chosen.
};

struct SavedFile {
  std::string path;   // full path
  std::string title;  // file name without its folder
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;

  // The chosen file's full path, or nothing on Cancel.
  [[nodiscard]] virtual std::optional<std::string> OpenFile(const OpenFileRequest& request) = 0;

  // The chosen file, or nothing on Cancel.
  [[nodiscard]] virtual std::optional<SavedFile> SaveFile(const SaveFileRequest& request) = 0;
};

}  // namespace sigil::platform
