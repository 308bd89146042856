// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <string>

#include "platform/sheet_loader.h"

namespace sigil::platform {

// Pictures past this size in either direction are refused before anything is
// allocated for their pixels.
inline constexpr int kMaxSheetDimension = 8192;

// Reads GIF, JPEG, BMP and PNG through Qt and Targa through stb_image. A
// sheet inside `own_folder` (the program's data folder) comes from its
// precomposed twin when the twin was made from the picture as it is now
// (data_images.h): no decoder.
class QtSheetLoader : public SheetLoader {
 public:
  explicit QtSheetLoader(std::string own_folder = {});

  [[nodiscard]] FailureOr<CharSheet> Load(const std::string& path) override;

 private:
  std::string own_folder_;
};

// The picture with a colour for every index its pixels may hold: an indexed
// picture's table is filled up with black, so indexes past the colours it
// came with (which Qt's BMP reader lets through) read as black rather than
// as memory past the table. Other pictures come back as they are.
[[nodiscard]] QImage WithEveryIndexInItsTable(QImage image);

// Brings any picture to a 256 x 256 sheet: nearest neighbour, so pixel fonts
// stay crisp, with transparency composed over black.
[[nodiscard]] CharSheet SheetFromImage(const QImage& image);

}  // namespace sigil::platform
