// SPDX-License-Identifier: MIT
#pragma once

// Saves the export canvas as a Windows BMP picture, and the name's picture
// as a PNG.

#include <optional>
#include <string>

#include "core/formats/failure.h"
#include "core/name/export_canvas.h"

namespace sigil::platform {

class PictureWriter {
 public:
  virtual ~PictureWriter() = default;
  // Writes the whole canvas to `path` (UTF-8), replacing any file there only
  // once the new picture is complete: a failed write leaves an existing file
  // as it was. Nothing, or the failure.
  [[nodiscard]] virtual std::optional<Failure> SaveBmp(const std::string& path,
                                                       const Canvas& canvas) = 0;
  // The same for a PNG picture, which keeps the canvas's transparency.
  [[nodiscard]] virtual std::optional<Failure> SavePng(const std::string& path,
                                                       const Canvas& canvas) = 0;
};

}  // namespace sigil::platform
