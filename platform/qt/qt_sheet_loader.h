#pragma once

#include <string>

#include "platform/sheet_loader.h"

class QImage;

namespace sigil::platform {

// Pictures past this size in either direction are refused before anything is
// allocated for their pixels.
inline constexpr int kMaxSheetDimension = 8192;

// Reads GIF, JPEG, BMP and PNG through Qt and Targa through stb_image. A
// sheet inside `own_folder` (the program's data folder) comes from its
// precomposed twin when it has one (data_images.h): one read, no decoder.
class QtSheetLoader : public SheetLoader {
 public:
  explicit QtSheetLoader(std::string own_folder = {});

  [[nodiscard]] SheetLoad Load(const std::string& path) override;

 private:
  std::string own_folder_;
};

// Brings any picture to a 256 x 256 sheet: nearest neighbour, so pixel fonts
// stay crisp, with transparency composed over black.
[[nodiscard]] CharSheet SheetFromImage(const QImage& image);

}  // namespace sigil::platform
