// SPDX-License-Identifier: MIT
#include "platform/qt/data_images.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <vector>

namespace sigil::platform {
namespace {

QString DataDir() { return qEnvironmentVariable("SIGILCRAFT_TEST_DATA_DIR"); }

// Writes a 4-colour GIF whose pixel (x, y) has colour (x + 2 * y) % 4, rows
// stored interlaced or in order; colour 3 is transparent. The screen is the
// frame's size unless given.
void WriteGif(const QString& path, int width, int height, bool interlaced, QSize screen = QSize()) {
  if (!screen.isValid()) screen = QSize(width, height);
  int code = 0;
  GifFileType* gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &code);
  ASSERT_NE(gif, nullptr);
  const GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  EGifSetGifVersion(gif, true);
  ASSERT_EQ(EGifPutScreenDesc(gif, screen.width(), screen.height(), 2, 0, map), GIF_OK);
  GraphicsControlBlock control{};
  control.TransparentColor = 3;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  ASSERT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension),
            GIF_OK);
  ASSERT_EQ(EGifPutImageDesc(gif, 0, 0, width, height, interlaced, nullptr), GIF_OK);
  std::vector<int> order;
  if (interlaced) {
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = (int[]){0, 4, 2, 1}[pass]; y < height; y += (int[]){8, 8, 4, 2}[pass])
        order.push_back(y);
    }
  } else {
    for (int y = 0; y < height; ++y) order.push_back(y);
  }
  std::vector<GifPixelType> row(width);
  for (int y : order) {
    for (int x = 0; x < width; ++x) row[x] = static_cast<GifPixelType>((x + 2 * y) % 4);
    ASSERT_EQ(EGifPutLine(gif, row.data(), width), GIF_OK);
  }
  GifFreeMapObject(map);
  ASSERT_EQ(EGifCloseFile(gif, &code), GIF_OK);
}

// Same size and the same colour at every pixel (QImage's own == also weighs
// metadata such as the colour space a PNG declares).
bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      if (p != q && !(qAlpha(p) == 0 && qAlpha(q) == 0)) return false;
    }
  }
  return true;
}

TEST(DataImagesTest, GifDecodesLikeQtForEverySheet) {
  const QDir data(DataDir());
  int sheets = 0;
  for (const char* folder : {"q3a", "qw", "q2", "hex", "jumpgate", "generic"}) {
    for (const QString& name : QDir(data.filePath(QLatin1String(folder))).entryList({"*.gif"})) {
      const QString path = data.filePath(QLatin1String(folder) + "/" + name);
      SCOPED_TRACE(path.toStdString());
      ASSERT_TRUE(IsGifFile(path));
      QString error;
      const QImage ours = ReadGif(path, 8192, &error);
      ASSERT_FALSE(ours.isNull()) << error.toStdString();
      EXPECT_TRUE(SamePixels(ours, QImage(path)));
      ++sheets;
    }
  }
  EXPECT_EQ(sheets, 13);
}

TEST(DataImagesTest, InterlacedAndTransparentGifRowsLandInPlace) {
  QTemporaryDir dir;
  for (bool interlaced : {false, true}) {
    const QString path = dir.filePath(interlaced ? "i.gif" : "p.gif");
    WriteGif(path, 7, 13, interlaced);
    QString error;
    const QImage image = ReadGif(path, 8192, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    const QRgb expected[4] = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), 0};
    for (int y = 0; y < 13; ++y) {
      for (int x = 0; x < 7; ++x)
        ASSERT_EQ(image.pixel(x, y), expected[(x + 2 * y) % 4]) << x << "," << y;
    }
  }
}

TEST(DataImagesTest, BadFilesGiveAReason) {
  QTemporaryDir dir;
  const QString big = dir.filePath("big.gif");
  WriteGif(big, 300, 20, false);
  QString error;
  EXPECT_TRUE(ReadGif(big, 256, &error).isNull());
  EXPECT_TRUE(error.contains("too large"));
  // A frame far larger than the screen it is shown on is refused as well.
  const QString big_frame = dir.filePath("big-frame.gif");
  WriteGif(big_frame, 300, 20, false, QSize(1, 1));
  error.clear();
  EXPECT_TRUE(ReadGif(big_frame, 256, &error).isNull());
  EXPECT_EQ(error, TooLargeReason(300, 20, 256));

  QFile whole(DataDir() + "/q3a/q3-white.gif");
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  const QString cut = dir.filePath("cut.gif");
  QFile out(cut);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes.left(bytes.size() / 2));
  out.close();
  EXPECT_TRUE(ReadGif(cut, 8192, &error).isNull());
  EXPECT_TRUE(error.contains("damaged"));

  const QString not_png = dir.filePath("icon.png");
  QFile text(not_png);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("hello");
  text.close();
  EXPECT_TRUE(ReadPng(not_png, 256, &error).isNull());
  EXPECT_TRUE(error.contains("damaged"));
  EXPECT_FALSE(IsGifFile(not_png));
}

TEST(DataImagesTest, PngDecodesLikeQtWithItsTransparency) {
  const QString path = DataDir() + "/pictures/hand-cursor.png";
  QString error;
  const QImage ours = ReadPng(path, 256, &error);
  ASSERT_FALSE(ours.isNull()) << error.toStdString();
  EXPECT_TRUE(SamePixels(ours, QImage(path)));
  EXPECT_EQ(qAlpha(ours.pixel(0, 31)), 0);
}

// What the build precomposes for start-up is what the originals hold: every
// shipped sheet and every picture the program reads, pixel for pixel.
TEST(DataImagesTest, EveryShippedTwinHoldsItsOriginal) {
  const QDir data(DataDir());
  QStringList originals;
  for (const char* folder : {"q3a", "qw", "q2", "hex", "jumpgate", "generic"}) {
    for (const QString& name : QDir(data.filePath(folder)).entryList({"*.gif"}, QDir::Files))
      originals << QLatin1String(folder) + "/" + name;
  }
  ASSERT_EQ(originals.size(), 13);
  for (const char* name :
       {"bevel-top-left", "bevel-top-right", "bevel-bottom-left", "bevel-bottom-right",
        "bevel-left", "bevel-right", "bevel-top", "bevel-bottom", "banner", "icon-16", "icon-32",
        "about-icon", "hand-cursor"}) {
    originals << QStringLiteral("pictures/%1.png").arg(QLatin1String(name));
  }
  for (const QString& original : originals) {
    SCOPED_TRACE(original.toStdString());
    const QString path = data.filePath(original);
    ASSERT_TRUE(QFile::exists(TwinPath(path)));
    const std::optional<IndexedPicture> twin = ReadTwin(path);
    ASSERT_TRUE(twin);
    QString error;
    const QImage decoded =
        original.endsWith(".gif") ? ReadGif(path, 256, &error) : ReadPng(path, 256, &error);
    ASSERT_FALSE(decoded.isNull()) << error.toStdString();
    ASSERT_EQ(QSize(twin->width, twin->height), decoded.size());
    for (int y = 0; y < decoded.height(); ++y) {
      for (int x = 0; x < decoded.width(); ++x) {
        ASSERT_EQ(twin->pixels[static_cast<std::size_t>(y * twin->width + x)], decoded.pixel(x, y))
            << "at " << x << ", " << y;
      }
    }
    EXPECT_EQ(ReadOwnPicture(path), decoded.convertToFormat(QImage::Format_ARGB32));
  }
}

// One of the program's own pictures, redrawn or deleted beside the twin the
// build made of it: the picture is what the program shows.
TEST(DataImagesTest, EditedPictureIsReadFromItselfNotFromItsTwin) {
  QTemporaryDir dir;
  const QString path = dir.filePath("banner.png");
  for (const char* name : {"banner.png", "banner.pix"}) {
    ASSERT_TRUE(QFile::copy(QDir(DataDir()).filePath(QStringLiteral("pictures/") + name),
                            dir.filePath(name)));
  }
  ASSERT_TRUE(ReadTwin(path));
  QImage redrawn(7, 3, QImage::Format_ARGB32);
  redrawn.fill(qRgba(10, 20, 30, 255));
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(redrawn.save(path, "PNG"));
  EXPECT_FALSE(ReadTwin(path));
  EXPECT_TRUE(SamePixels(ReadOwnPicture(path), redrawn));
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_FALSE(ReadTwin(path));
  EXPECT_TRUE(ReadOwnPicture(path).isNull());
}

TEST(DataImagesTest, TwinSitsBesideItsOriginal) {
  EXPECT_EQ(TwinPath("/data/q3a/q3-white.gif"), "/data/q3a/q3-white.pix");
  EXPECT_EQ(TwinPath("/data/pictures/banner.png"), "/data/pictures/banner.pix");
  EXPECT_EQ(TwinPath("/data.d/pictures/banner"), "/data.d/pictures/banner.pix");
}

}  // namespace
}  // namespace sigil::platform
