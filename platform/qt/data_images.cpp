#include "platform/qt/data_images.h"

#include <gif_lib.h>
#include <png.h>

#include <QFile>
#include <cstring>
#include <memory>
#include <span>

namespace sigil::platform {
namespace {

QImage Fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return {};
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};

}  // namespace

QString TooLargeReason(int width, int height, int max_dimension) {
  return QStringLiteral("The picture is too large (%1 x %2 pixels; at most %3 x %3).")
      .arg(width)
      .arg(height)
      .arg(max_dimension);
}

bool IsGifFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(6);
  return head == "GIF87a" || head == "GIF89a";
}

QImage ReadGif(const QString& path, int max_dimension, QString* error) {
  int code = 0;
  const QByteArray name = QFile::encodeName(path);
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(name.constData(), &code));
  if (!gif)
    return Fail(error, QStringLiteral("The picture is damaged (%1).")
                           .arg(QString::fromUtf8(GifErrorString(code))));
  const int width = gif->SWidth;
  const int height = gif->SHeight;
  if (width <= 0 || height <= 0)
    return Fail(error, QStringLiteral("The picture is damaged (it has no size)."));
  if (width > max_dimension || height > max_dimension)
    return Fail(error, TooLargeReason(width, height, max_dimension));
  if (DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1) {
    return Fail(error, QStringLiteral("The picture is damaged (%1).")
                           .arg(QString::fromUtf8(GifErrorString(gif->Error))));
  }
  const SavedImage& frame = gif->SavedImages[0];
  const GifImageDesc& desc = frame.ImageDesc;
  const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!colours || !frame.RasterBits)
    return Fail(error, QStringLiteral("The picture is damaged (it has no colours)."));
  GraphicsControlBlock control{};
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  DGifSavedExtensionToGCB(gif.get(), 0, &control);

  QImage image(width, height, QImage::Format_ARGB32);
  if (image.isNull())
    return Fail(error, QStringLiteral("There is not enough memory for the picture."));
  image.fill(Qt::transparent);
  // DGifSlurp has already put interlaced rows in display order.
  for (int row = 0; row < desc.Height; ++row) {
    const int y = desc.Top + row;
    if (y < 0 || y >= height) continue;
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const GifByteType* source = frame.RasterBits + static_cast<std::size_t>(row) * desc.Width;
    for (int column = 0; column < desc.Width; ++column) {
      const int x = desc.Left + column;
      const int index = source[column];
      if (x < 0 || x >= width || index == control.TransparentColor || index >= colours->ColorCount)
        continue;
      const GifColorType& c = colours->Colors[index];
      line[x] = qRgb(c.Red, c.Green, c.Blue);
    }
  }
  return image;
}

QImage ReadPng(const QString& path, int max_dimension, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Fail(error, file.errorString());
  const QByteArray bytes = file.readAll();
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.constData(),
                                        static_cast<std::size_t>(bytes.size()))) {
    return Fail(error,
                QStringLiteral("The picture is damaged (%1).").arg(QString::fromUtf8(png.message)));
  }
  if (png.width > static_cast<png_uint_32>(max_dimension) ||
      png.height > static_cast<png_uint_32>(max_dimension)) {
    png_image_free(&png);
    return Fail(error, TooLargeReason(static_cast<int>(png.width), static_cast<int>(png.height),
                                      max_dimension));
  }
  // BGRA in memory is QImage's ARGB32 on little- and big-endian machines alike
  // only through QRgb words; ask for the byte order of the host's words.
  png.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_ARGB32);
  if (image.isNull()) {
    png_image_free(&png);
    return Fail(error, QStringLiteral("There is not enough memory for the picture."));
  }
  if (!png_image_finish_read(&png, nullptr, image.bits(),
                             static_cast<png_int_32>(image.bytesPerLine()), nullptr)) {
    return Fail(error,
                QStringLiteral("The picture is damaged (%1).").arg(QString::fromUtf8(png.message)));
  }
  return image;
}

QString TwinPath(const QString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  return (dot > slash ? path.left(dot) : path) + QStringLiteral(".pix");
}

std::optional<IndexedPicture> ReadTwin(const QString& path) {
  // The largest sound twin: a full palette and one byte per pixel.
  constexpr qint64 kMaxBytes = 14 + 4 * 256 + qint64{kMaxIndexedDimension} * kMaxIndexedDimension;
  QFile file(TwinPath(path));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes) return std::nullopt;
  const QByteArray bytes = file.readAll();
  IndexedPictureRead read = DecodeIndexedPicture(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    static_cast<std::size_t>(bytes.size())));
  return std::move(read.picture);
}

QImage ReadOwnPicture(const QString& path) {
  if (std::optional<IndexedPicture> twin = ReadTwin(path)) {
    QImage image(twin->width, twin->height, QImage::Format_ARGB32);
    if (image.isNull()) return image;
    for (int y = 0; y < twin->height; ++y) {
      std::memcpy(image.scanLine(y),
                  twin->pixels.data() + static_cast<std::size_t>(y) * twin->width,
                  static_cast<std::size_t>(twin->width) * 4);
    }
    return image;
  }
  return ReadPng(path, kMaxIndexedDimension, nullptr);
}

}  // namespace sigil::platform
