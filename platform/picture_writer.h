// SPDX-License-Identifier: MIT
#pragma once

// Saves the export canvas as a Windows BMP picture.

#include <string>

#include "core/export_canvas.h"

namespace sigil::platform {

struct PictureWriteResult {
  int error_number = 0;    // 0: written
  std::string error_text;  // why not, in a few words
  [[nodiscard]] bool ok() const { return error_number == 0; }
};

class PictureWriter {
 public:
  virtual ~PictureWriter() = default;
  // Writes the whole canvas to `path` (UTF-8), replacing any file there only
  // once the new picture is complete: a failed write leaves an existing file
  // as it was.
  [[nodiscard]] virtual PictureWriteResult SaveBmp(const std::string& path,
                                                   const Canvas& canvas) = 0;
};

}  // namespace sigil::platform
