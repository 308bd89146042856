// SPDX-License-Identifier: MIT
#include "platform/qt/bmp_picture_writer.h"

#include <QImage>
#include <QSaveFile>
#include <cstring>

namespace sigil::platform {

namespace {

// Canvas pixels are 0xAARRGGBB words, the layout of QImage::Format_RGB32 and
// Format_ARGB32.
std::optional<Failure> Save(const std::string& path, const Canvas& canvas, QImage::Format format,
                            const char* encoder) {
  if (canvas.width <= 0 || canvas.height <= 0 ||
      canvas.pixels.size() != static_cast<std::size_t>(canvas.width) * canvas.height) {
    return FileFailure("write", path, "the picture is empty");
  }
  QImage image(canvas.width, canvas.height, format);
  for (int y = 0; y < canvas.height; ++y) {
    std::memcpy(image.scanLine(y), &canvas.pixels[static_cast<std::size_t>(y) * canvas.width],
                static_cast<std::size_t>(canvas.width) * sizeof(std::uint32_t));
  }

  // The default: no direct write when the folder allows no temporary file,
  // since a direct write could leave a cut picture in place of a good one.
  QSaveFile file(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
  if (!file.open(QIODevice::WriteOnly)) {
    return FileFailure("write", path, file.errorString().toStdString());
  }
  if (!image.save(&file, encoder)) {
    const Failure failure =
        FileFailure("write", path,
                    file.error() != QFileDevice::NoError ? file.errorString().toStdString()
                                                         : "the picture could not be encoded");
    file.cancelWriting();
    return failure;
  }
  if (!file.commit()) return FileFailure("write", path, file.errorString().toStdString());
  return std::nullopt;
}

}  // namespace

std::optional<Failure> BmpPictureWriter::SaveBmp(const std::string& path, const Canvas& canvas) {
  return Save(path, canvas, QImage::Format_RGB32, "BMP");
}

std::optional<Failure> BmpPictureWriter::SavePng(const std::string& path, const Canvas& canvas) {
  return Save(path, canvas, QImage::Format_ARGB32, "PNG");
}

}  // namespace sigil::platform
