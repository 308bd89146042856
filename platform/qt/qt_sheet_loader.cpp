// SPDX-License-Identifier: MIT
#include "platform/qt/qt_sheet_loader.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <stb_image.h>

#include <string_view>

#include "core/formats/picture_extent.h"
#include "platform/file_read.h"
#include "platform/qt/data_images.h"

namespace sigil::platform {
namespace {

// An uncompressed 32-bit picture of the largest allowed size is under 270 MB;
// no picture file larger than that is read, whatever its format.
constexpr qint64 kMaxPictureBytes = qint64{kMaxSheetDimension} * kMaxSheetDimension * 4 + 65536;

FailureOr<CharSheet> Refused(const QString& path, const QString& reason) {
  return FileFailure(kLoadSheetAction, path.toStdString(), reason.toStdString());
}

bool LooksLikeTarga(const QString& path) {
  return QFileInfo(path).suffix().compare(QLatin1String("tga"), Qt::CaseInsensitive) == 0;
}

FailureOr<CharSheet> Cut(const QString& path) {
  return Refused(path, QStringLiteral("the picture is damaged (the file is cut short)"));
}

FailureOr<CharSheet> LoadTarga(const QString& path, const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.constData());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels)) {
    return Refused(path, QStringLiteral("the file is not a picture this program can read"));
  }
  if (width > kMaxSheetDimension || height > kMaxSheetDimension) {
    return Refused(path, TooLargeReason(width, height, kMaxSheetDimension));
  }
  // stb_image reads zeros past the end of a cut-off file; refuse it instead.
  if (TargaExtent(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))) ==
      PictureExtent::kCut) {
    return Cut(path);
  }
  stbi_uc* pixels =
      stbi_load_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!pixels) {
    return Refused(path, QStringLiteral("the picture is damaged (%1)")
                             .arg(QString::fromUtf8(stbi_failure_reason())));
  }
  QImage image(
      pixels, width, height, width * 4, QImage::Format_RGBA8888,
      [](void* p) { stbi_image_free(p); }, pixels);
  return SheetFromImage(image);
}

// A twin that is not a whole opaque sheet is left to the original's decoder,
// which brings it to one.
std::optional<CharSheet> SheetFromTwin(const QString& path) {
  std::optional<IndexedPicture> twin = ReadTwin(path);
  if (!twin || twin->width != kSheetSize || twin->height != kSheetSize) return std::nullopt;
  for (const std::uint32_t pixel : twin->pixels) {
    if ((pixel >> 24) != 0xFF) return std::nullopt;
  }
  return CharSheet(std::move(twin->pixels));
}

}  // namespace

QImage WithEveryIndexInItsTable(QImage image) {
  qsizetype entries = 0;
  switch (image.format()) {
    case QImage::Format_Indexed8:
      entries = 256;
      break;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
      entries = 2;
      break;
    default:
      return image;
  }
  QList<QRgb> table = image.colorTable();
  if (table.size() >= entries) return image;
  table.resize(entries, qRgb(0, 0, 0));
  image.setColorTable(table);
  return image;
}

CharSheet SheetFromImage(const QImage& decoded) {
  // Scaling and painting look indexes up in the table unchecked.
  const QImage image = WithEveryIndexInItsTable(decoded);
  QImage scaled =
      image.scaled(kSheetSize, kSheetSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  QImage composed(kSheetSize, kSheetSize, QImage::Format_ARGB32);
  composed.fill(Qt::black);
  {
    QPainter painter(&composed);
    painter.drawImage(0, 0, scaled);
  }
  std::vector<std::uint32_t> pixels(kSheetSize * kSheetSize);
  for (int y = 0; y < kSheetSize; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(composed.constScanLine(y));
    for (int x = 0; x < kSheetSize; ++x) pixels[y * kSheetSize + x] = row[x] | 0xFF000000u;
  }
  return CharSheet(std::move(pixels));
}

QtSheetLoader::QtSheetLoader(std::string own_folder) : own_folder_(std::move(own_folder)) {
  if (!own_folder_.empty() && own_folder_.back() != '/') own_folder_ += '/';
}

FailureOr<CharSheet> QtSheetLoader::Load(const std::string& path) {
  const QString file = QString::fromStdString(path);
  if (!own_folder_.empty() && path.starts_with(own_folder_)) {
    if (std::optional<CharSheet> sheet = SheetFromTwin(file)) return *std::move(sheet);
  }
  const QFileInfo info(file);
  if (!info.exists()) return Refused(file, QStringLiteral("the file does not exist"));
  if (info.isDir()) return Refused(file, QStringLiteral("it is a folder, not a picture"));
  if (info.size() > kMaxPictureBytes) return Refused(file, QStringLiteral("the file is too large"));
  // Read whole first, by a reader that refuses a named pipe, a socket or a
  // device before it waits on one; the decoders then work from memory.
  WholeFile read = ReadWholeFile(path, static_cast<std::size_t>(kMaxPictureBytes), "a picture");
  if (!read.ok()) return Refused(file, QString::fromStdString(read.failure().reason));
  if (!read.value()) return Refused(file, QStringLiteral("the file does not exist"));
  const std::string& whole = *read.value();
  const QByteArray bytes =
      QByteArray::fromRawData(whole.data(), static_cast<qsizetype>(whole.size()));
  if (LooksLikeTarga(file)) return LoadTarga(file, bytes);
  if (IsGif(bytes)) {
    QString error;
    const QImage image = ReadGif(bytes, kMaxSheetDimension, &error);
    if (image.isNull()) return Refused(file, error);
    return SheetFromImage(image);
  }

  // Qt's own ceiling (128 MB) would refuse large but allowed pictures.
  QImageReader::setAllocationLimit(320);
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) {
    return Refused(file, QStringLiteral("the file is not a picture this program can read"));
  }
  // Qt's BMP reader leaves the rows a cut-off file lacks blank, and its JPEG
  // reader lets libjpeg pad a cut scan with grey, each without an error.
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  const QByteArray format = reader.format();
  if ((format == "bmp" && BmpExtent(view) == PictureExtent::kCut) ||
      (format == "jpeg" && JpegExtent(view) == PictureExtent::kCut) ||
      (format == "png" && PngExtent(view) == PictureExtent::kCut)) {
    return Cut(file);
  }
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > kMaxSheetDimension || size.height() > kMaxSheetDimension)) {
    return Refused(file, TooLargeReason(size.width(), size.height(), kMaxSheetDimension));
  }
  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    return Refused(file, QStringLiteral("the picture is damaged (%1)").arg(reader.errorString()));
  }
  if (image.width() > kMaxSheetDimension || image.height() > kMaxSheetDimension) {
    return Refused(file, TooLargeReason(image.width(), image.height(), kMaxSheetDimension));
  }
  return SheetFromImage(image);
}

}  // namespace sigil::platform
