// SPDX-License-Identifier: MIT
#include "platform/qt/data_images.h"

#include <gif_lib.h>
#include <png.h>

#include <QFile>
#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "platform/file_read.h"

namespace sigil::platform {
namespace {

QImage Fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return {};
}

QImage Damaged(QString* error, int gif_error) {
  // The bytes are in memory, so giflib's one read failure is a read past
  // their end: the file is cut short.
  if (gif_error == D_GIF_ERR_READ_FAILED) {
    return Fail(error, QStringLiteral("the picture is damaged (the file is cut short)"));
  }
  return Fail(error, QStringLiteral("the picture is damaged (%1)")
                         .arg(QString::fromUtf8(GifErrorString(gif_error))));
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};

}  // namespace

QString TooLargeReason(int width, int height, int max_dimension) {
  return QStringLiteral("the picture is too large (%1 x %2 pixels; at most %3 x %3)")
      .arg(width)
      .arg(height)
      .arg(max_dimension);
}

bool IsGif(const QByteArray& bytes) {
  return bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a");
}

bool IsGifFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && IsGif(file.read(6));
}

QImage ReadGif(const QString& path, int max_dimension, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Fail(error, file.errorString());
  return ReadGif(file.readAll(), max_dimension, error);
}

QImage ReadGif(const QByteArray& bytes, int max_dimension, QString* error) {
  // giflib reads through this; a read past the end hands over fewer bytes,
  // which giflib takes for a damaged file.
  struct Source {
    const QByteArray& bytes;
    qsizetype at = 0;
  } input{bytes};
  const InputFunc read = [](GifFileType* file, GifByteType* into, int wanted) {
    auto* from = static_cast<Source*>(file->UserData);
    const int n = static_cast<int>(std::min<qsizetype>(wanted, from->bytes.size() - from->at));
    std::memcpy(into, from->bytes.constData() + from->at, static_cast<std::size_t>(n));
    from->at += n;
    return n;
  };
  int code = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&input, read, &code));
  if (!gif) return Damaged(error, code);
  const int width = gif->SWidth;
  const int height = gif->SHeight;
  if (width <= 0 || height <= 0)
    return Fail(error, QStringLiteral("the picture is damaged (it has no size)"));
  if (width > max_dimension || height > max_dimension)
    return Fail(error, TooLargeReason(width, height, max_dimension));

  // Only the first frame is read, record by record, so that its own size is
  // checked before its pixels are allocated and later frames cost nothing
  // (a frame may claim to be far larger than the screen it is shown on).
  GraphicsControlBlock control{};
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &record) != GIF_OK) return Damaged(error, gif->Error);
    if (record == TERMINATE_RECORD_TYPE)
      return Fail(error, QStringLiteral("the picture is damaged (it has no frame)"));
    if (record == EXTENSION_RECORD_TYPE) {
      int function = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif.get(), &function, &block) != GIF_OK)
        return Damaged(error, gif->Error);
      // The last graphic control block before the frame is the frame's.
      if (function == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        if (DGifExtensionToGCB(block[0], block + 1, &control) != GIF_OK)
          return Damaged(error, gif->Error);
      }
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) return Damaged(error, gif->Error);
      }
      continue;
    }
    if (record == IMAGE_DESC_RECORD_TYPE) break;
  }
  if (DGifGetImageDesc(gif.get()) != GIF_OK) return Damaged(error, gif->Error);
  const GifImageDesc& desc = gif->Image;
  if (desc.Width <= 0 || desc.Height <= 0)
    return Fail(error, QStringLiteral("the picture is damaged (a frame has no size)"));
  if (desc.Width > max_dimension || desc.Height > max_dimension)
    return Fail(error, TooLargeReason(desc.Width, desc.Height, max_dimension));
  const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!colours) return Fail(error, QStringLiteral("the picture is damaged (it has no colours)"));

  // The frame's rows in display order; interlaced frames store every eighth
  // row from 0, then from 4, every fourth from 2, every second from 1.
  std::vector<int> rows;
  rows.reserve(static_cast<std::size_t>(desc.Height));
  if (desc.Interlace) {
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = kStart[pass]; y < desc.Height; y += kStep[pass]) rows.push_back(y);
    }
  } else {
    for (int y = 0; y < desc.Height; ++y) rows.push_back(y);
  }

  QImage image(width, height, QImage::Format_ARGB32);
  if (image.isNull())
    return Fail(error, QStringLiteral("there is not enough memory for the picture"));
  image.fill(Qt::transparent);
  std::vector<GifPixelType> source(static_cast<std::size_t>(desc.Width));
  for (const int row : rows) {
    if (DGifGetLine(gif.get(), source.data(), desc.Width) != GIF_OK)
      return Damaged(error, gif->Error);
    const int y = desc.Top + row;
    if (y < 0 || y >= height) continue;
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int column = 0; column < desc.Width; ++column) {
      const int x = desc.Left + column;
      const int index = source[static_cast<std::size_t>(column)];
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
                QStringLiteral("the picture is damaged (%1)").arg(QString::fromUtf8(png.message)));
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
    return Fail(error, QStringLiteral("there is not enough memory for the picture"));
  }
  if (!png_image_finish_read(&png, nullptr, image.bits(),
                             static_cast<png_int_32>(image.bytesPerLine()), nullptr)) {
    return Fail(error,
                QStringLiteral("the picture is damaged (%1)").arg(QString::fromUtf8(png.message)));
  }
  return image;
}

QString TwinPath(const QString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  return (dot > slash ? path.left(dot) : path) + QStringLiteral(".pix");
}

namespace {

std::span<const std::uint8_t> BytesOf(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// The file's bytes when it is a plain file of at most `max_bytes`; nothing
// when it is missing, cannot be read or is anything else. One open, one
// status and the reads, where QFile asks the status three times.
std::optional<std::string> PlainFileBytes(const QString& path, std::size_t max_bytes) {
  WholeFile read = ReadWholeFile(path.toStdString(), max_bytes, "a picture");
  if (!read.ok()) return std::nullopt;
  return std::move(read).value();
}

}  // namespace

std::optional<IndexedPicture> ReadTwin(const QString& path) {
  const std::optional<std::string> twin_bytes =
      PlainFileBytes(TwinPath(path), static_cast<std::size_t>(kMaxIndexedPictureBytes));
  if (!twin_bytes) return std::nullopt;
  IndexedPictureRead read = DecodeIndexedPicture(BytesOf(*twin_bytes));
  if (!read.picture) return std::nullopt;
  // The picture is the truth: a twin stands for it only while it is the
  // file the twin was made from. Its size settles most changes unhashed.
  const std::optional<std::string> picture =
      PlainFileBytes(path, static_cast<std::size_t>(read.picture->made_from.size));
  if (!picture || picture->size() != read.picture->made_from.size ||
      StampOf(BytesOf(*picture)) != read.picture->made_from) {
    return std::nullopt;
  }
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
