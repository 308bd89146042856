// SPDX-License-Identifier: MIT
#pragma once

#include "platform/picture_writer.h"

namespace sigil::platform {

// Writes through Qt's BMP encoder (24 bits a pixel, uncompressed) or its PNG
// encoder (32 bits, the alpha kept) into a temporary file that replaces the
// target only when it is complete.
class BmpPictureWriter : public PictureWriter {
 public:
  [[nodiscard]] std::optional<Failure> SaveBmp(const std::string& path,
                                               const Canvas& canvas) override;
  [[nodiscard]] std::optional<Failure> SavePng(const std::string& path,
                                               const Canvas& canvas) override;
};

}  // namespace sigil::platform
