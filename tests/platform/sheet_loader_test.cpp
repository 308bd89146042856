// SPDX-License-Identifier: MIT
#include "platform/qt/qt_sheet_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <span>

#include "core/formats/indexed_picture.h"
#include "platform/qt/data_images.h"
#include "support/failure_text.h"

namespace sigil::platform {
namespace {

using ::testing::HasSubstr;
using testing_support::Said;

quint32 Crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (char byte : bytes) {
    crc ^= static_cast<unsigned char>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

class SheetLoaderTest : public ::testing::Test {
 protected:
  std::string Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path.toStdString();
  }

  static QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
  }

  // An 8 x 8 pixel font sheet: 128 x 128, every cell its own colour.
  static QImage SmallSheet() {
    QImage image(128, 128, QImage::Format_RGB32);
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 128; ++x)
        image.setPixel(x, y, qRgb(x / 8 * 16, y / 8 * 16, (x + y) % 2 * 255));
    }
    return image;
  }

  // A footer-less, uncompressed 32-bit Targa file, as game clients ship them.
  static QByteArray Targa(int width, int height, bool with_pixels) {
    QByteArray bytes(18, '\0');
    bytes[2] = 2;  // uncompressed true colour
    qToLittleEndian<quint16>(static_cast<quint16>(width), bytes.data() + 12);
    qToLittleEndian<quint16>(static_cast<quint16>(height), bytes.data() + 14);
    bytes[16] = 32;
    bytes[17] = 0x28;  // top-left origin, 8 alpha bits
    if (with_pixels) {
      for (int i = 0; i < width * height; ++i)
        bytes.append("\x00\x00\xFF\x80", 4);  // half-transparent red
    }
    return bytes;
  }

  QTemporaryDir dir_;
  QtSheetLoader loader_;
};

std::span<const std::uint8_t> BytesOf(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
          static_cast<std::size_t>(bytes.size())};
}

// The bytes of a precomposed twin of `image` (core/formats/indexed_picture.h), made
// from the picture file `original`.
QByteArray TwinOf(const QImage& image, const QByteArray& original) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  IndexedPicture picture{argb.width(), argb.height(), {}, StampOf(BytesOf(original))};
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) picture.pixels.push_back(argb.pixel(x, y));
  }
  const auto bytes = EncodeIndexedPicture(picture);
  EXPECT_TRUE(bytes);
  return bytes ? QByteArray(reinterpret_cast<const char*>(bytes->data()),
                            static_cast<qsizetype>(bytes->size()))
               : QByteArray();
}

QImage Filled(int size, QRgb colour) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

// A sheet in the program's own folder comes from its twin, one outside it from
// the picture itself; the twin and the picture differ here to tell them apart.
TEST_F(SheetLoaderTest, OwnSheetsComeFromTheirTwin) {
  const QByteArray png = Encoded(SmallSheet(), "PNG");
  const std::string path = Write("sheet.png", png);
  Write("sheet.pix", TwinOf(Filled(256, qRgb(255, 0, 0)), png));
  const CharSheet from_picture = loader_.Load(path).value();
  ASSERT_NE(from_picture.At(0, 0), 0xFFFF0000u);

  const FailureOr<CharSheet> own = QtSheetLoader(dir_.path().toStdString()).Load(path);
  ASSERT_TRUE(own.ok()) << Said(own);
  EXPECT_EQ(own.value().pixels(), std::vector<std::uint32_t>(256 * 256, 0xFFFF0000u));
  EXPECT_EQ(QtSheetLoader(dir_.path().toStdString() + "/").Load(path).value().pixels(),
            own.value().pixels());
  EXPECT_EQ(QtSheetLoader(dir_.filePath("elsewhere").toStdString()).Load(path).value().pixels(),
            from_picture.pixels());
}

// A twin that is not a whole, opaque, sound sheet made from the picture as it
// is now is passed over for the picture.
TEST_F(SheetLoaderTest, UnfitTwinsLeaveTheSheetToItsPicture) {
  const QByteArray png = Encoded(SmallSheet(), "PNG");
  const std::string path = Write("sheet.png", png);
  const CharSheet from_picture = loader_.Load(path).value();
  QByteArray damaged = TwinOf(Filled(256, qRgb(255, 0, 0)), png);
  damaged.chop(1);
  QByteArray same_size = png;
  same_size[same_size.size() / 2] = static_cast<char>(same_size[same_size.size() / 2] ^ 1);
  const std::pair<const char*, QByteArray> twins[] = {
      {"damaged", damaged},
      {"not a sheet's size", TwinOf(Filled(128, qRgb(255, 0, 0)), png)},
      {"not opaque", TwinOf(Filled(256, qRgba(255, 0, 0, 128)), png)},
      {"made from a picture of another size", TwinOf(Filled(256, qRgb(255, 0, 0)), png + "x")},
      {"made from other bytes of the same size", TwinOf(Filled(256, qRgb(255, 0, 0)), same_size)},
  };
  QtSheetLoader own(dir_.path().toStdString());
  for (const auto& [what, twin] : twins) {
    Write("sheet.pix", twin);
    const FailureOr<CharSheet> load = own.Load(path);
    ASSERT_TRUE(load.ok()) << what << ": " << Said(load);
    EXPECT_EQ(load.value().pixels(), from_picture.pixels()) << what;
  }
}

// The picture is the truth: without it, its sound twin stands for nothing.
TEST_F(SheetLoaderTest, TwinOfAMissingSheetIsNoSheet) {
  const QByteArray png = Encoded(SmallSheet(), "PNG");
  const std::string path = Write("sheet.png", png);
  Write("sheet.pix", TwinOf(Filled(256, qRgb(255, 0, 0)), png));
  QtSheetLoader own(dir_.path().toStdString());
  ASSERT_EQ(own.Load(path).value().At(0, 0), 0xFFFF0000u);  // from the twin
  ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
  const FailureOr<CharSheet> load = own.Load(path);
  EXPECT_FALSE(load.ok());
  EXPECT_THAT(Said(load), HasSubstr("the file does not exist"));
}

TEST_F(SheetLoaderTest, SmallSheetIsScaledWithoutSmoothing) {
  const QImage small = SmallSheet();
  for (const char* format : {"PNG", "BMP"}) {
    SCOPED_TRACE(format);
    const FailureOr<CharSheet> load =
        loader_.Load(Write(QStringLiteral("font.") + format, Encoded(small, format)));
    ASSERT_TRUE(load.ok()) << Said(load);
    for (int y = 0; y < 256; y += 3) {
      for (int x = 0; x < 256; x += 5) {
        ASSERT_EQ(load.value().At(x, y), small.pixel(x / 2, y / 2)) << x << "," << y;
      }
    }
  }
}

TEST_F(SheetLoaderTest, TransparencyIsComposedOverBlack) {
  QImage image(256, 256, QImage::Format_ARGB32);
  image.fill(qRgba(255, 255, 255, 0));
  image.setPixel(3, 4, qRgba(255, 0, 0, 255));
  const FailureOr<CharSheet> load =
      loader_.Load(Write(QStringLiteral("alpha.png"), Encoded(image, "PNG")));
  ASSERT_TRUE(load.ok());
  EXPECT_EQ(load.value().At(0, 0), kBlack);
  EXPECT_EQ(load.value().At(3, 4), 0xFFFF0000u);
}

TEST_F(SheetLoaderTest, FooterlessTargaLoads) {
  const FailureOr<CharSheet> load =
      loader_.Load(Write(QStringLiteral("conchars.tga"), Targa(64, 64, true)));
  ASSERT_TRUE(load.ok()) << Said(load);
  EXPECT_EQ(load.value().At(200, 200), 0xFF800000u);  // red at half strength over black
}

// An RLE8 BMP with a 2-colour table whose pixels use indexes 2 and 138 as
// well: Qt decodes it to an indexed image with those indexes. Rows from the
// bottom: red red 138 138, then white 2 red red.
QByteArray BmpWithIndexesPastItsColours() {
  const QByteArray rle("\x02\x01\x02\x8A\x00\x00\x01\x00\x01\x02\x02\x01\x00\x01", 14);
  QByteArray bytes(62, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  qToLittleEndian<quint32>(62 + rle.size(), bytes.data() + 2);
  qToLittleEndian<quint32>(62, bytes.data() + 10);  // pixels start
  qToLittleEndian<quint32>(40, bytes.data() + 14);  // info header size
  qToLittleEndian<quint32>(4, bytes.data() + 18);   // width
  qToLittleEndian<quint32>(2, bytes.data() + 22);   // height, bottom row first
  qToLittleEndian<quint16>(1, bytes.data() + 26);   // planes
  qToLittleEndian<quint16>(8, bytes.data() + 28);   // bits per pixel
  qToLittleEndian<quint32>(1, bytes.data() + 30);   // BI_RLE8
  qToLittleEndian<quint32>(rle.size(), bytes.data() + 34);
  qToLittleEndian<quint32>(2, bytes.data() + 46);           // colours used
  qToLittleEndian<quint32>(0x00FFFFFF, bytes.data() + 54);  // white
  qToLittleEndian<quint32>(0x00FF0000, bytes.data() + 58);  // red
  return bytes + rle;
}

TEST_F(SheetLoaderTest, IndexesPastTheColourTableAreBlack) {
  const FailureOr<CharSheet> load =
      loader_.Load(Write(QStringLiteral("font.bmp"), BmpWithIndexesPastItsColours()));
  ASSERT_TRUE(load.ok()) << Said(load);
  // Each pixel of the 4 x 2 picture is a 64 x 128 block of the sheet.
  const std::uint32_t white = 0xFFFFFFFFu, red = 0xFFFF0000u;
  const std::uint32_t expected[2][4] = {{white, kBlack, red, red}, {red, red, kBlack, kBlack}};
  for (int y = 0; y < 256; y += 8) {
    for (int x = 0; x < 256; x += 8) {
      ASSERT_EQ(load.value().At(x, y), expected[y / 128][x / 64]) << x << "," << y;
    }
  }
}

constexpr const char* kCutShort = "the picture is damaged (the file is cut short)";

// Each format the mod modes take, cut to its first third (and the RLE
// formats just before their last bytes): some decoders make up the missing
// rows without a word, so each cut picture must be refused all the same, and
// said to be cut short whatever its format.
TEST_F(SheetLoaderTest, CutPicturesOfEveryFormatAreRefusedAsCutShort) {
  QFile gif(qEnvironmentVariable("SIGILCRAFT_TEST_DATA_DIR") + "/q3a/q3-white.gif");
  ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
  QByteArray rle_targa = Targa(4, 1, false);
  rle_targa[2] = 10;  // run-length coded true colour
  rle_targa += QByteArray("\x83\x00\x00\xFF\x80", 5);
  const std::pair<const char*, QByteArray> pictures[] = {
      {"cut.bmp", Encoded(SmallSheet(), "BMP")},
      {"cut.jpg", Encoded(SmallSheet(), "JPEG")},
      {"cut.png", Encoded(SmallSheet(), "PNG")},
      {"cut.gif", gif.readAll()},
      {"cut.tga", Targa(64, 64, true)},
      {"cut-rle.bmp", BmpWithIndexesPastItsColours()},
      {"cut-rle.tga", rle_targa},
  };
  for (const auto& [name, whole] : pictures) {
    SCOPED_TRACE(name);
    const QString file = QLatin1String(name);
    ASSERT_TRUE(loader_.Load(Write(file, whole)).ok());
    // A third of the smallest ones would not even hold their headers.
    for (const qsizetype size : {std::max<qsizetype>(whole.size() / 3, 20), whole.size() - 2}) {
      const FailureOr<CharSheet> load = loader_.Load(Write(file, whole.left(size)));
      ASSERT_FALSE(load.ok()) << size << " bytes";
      EXPECT_EQ(load.failure().reason, kCutShort) << size << " bytes";
    }
  }
}

// The cut pictures kept for the picture fuzz targets are refused the same way.
TEST_F(SheetLoaderTest, CutPicturesInTheFuzzRegressionsAreRefusedAsCutShort) {
  const QDir regressions(qEnvironmentVariable("SIGILCRAFT_FUZZ_REGRESSIONS"));
  int seen = 0;
  for (const QString& format : regressions.entryList({QStringLiteral("picture_*")})) {
    const QDir folder(regressions.filePath(format));
    for (const QString& name : folder.entryList({QStringLiteral("*-cut-*")}, QDir::Files)) {
      SCOPED_TRACE(name.toStdString());
      ++seen;
      const FailureOr<CharSheet> load = loader_.Load(folder.filePath(name).toStdString());
      ASSERT_FALSE(load.ok());
      EXPECT_EQ(load.failure().reason, kCutShort);
    }
  }
  EXPECT_GT(seen, 0) << "no fixtures found in " << regressions.path().toStdString();
}

TEST(WithEveryIndexInItsTableTest, IndexesPastTheTableReadAsBlack) {
  QImage indexed(3, 1, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(255, 255, 255), qRgb(255, 0, 0)});
  indexed.setPixel(0, 0, 1);
  indexed.setPixel(1, 0, 2);
  indexed.setPixel(2, 0, 138);
  const QImage safe = WithEveryIndexInItsTable(indexed);
  ASSERT_EQ(safe.format(), QImage::Format_Indexed8);
  EXPECT_EQ(safe.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(safe.pixel(1, 0), qRgb(0, 0, 0));
  EXPECT_EQ(safe.pixel(2, 0), qRgb(0, 0, 0));

  QImage mono(2, 1, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 255)});
  mono.setPixel(1, 0, 1);
  EXPECT_EQ(WithEveryIndexInItsTable(mono).pixel(1, 0), qRgb(0, 0, 0));

  QImage full(1, 1, QImage::Format_RGB32);
  full.fill(qRgb(1, 2, 3));
  EXPECT_EQ(WithEveryIndexInItsTable(full).cacheKey(), full.cacheKey());  // not even copied
}

// A 35-byte GIF: a 1 x 1 screen, and a frame that claims 40000 x 40000 pixels.
TEST_F(SheetLoaderTest, GifFrameLargerThanAllowedIsRefusedUndecoded) {
  const QByteArray gif(
      "GIF89a\x01\x00\x01\x00\x00\x00\x00"
      "\x2C\x00\x00\x00\x00\x40\x9C\x40\x9C\x80\x00\x00\x00\xFF\xFF\xFF"
      "\x02\x02\x4C\x01\x00\x3B",
      35);
  const FailureOr<CharSheet> load = loader_.Load(Write(QStringLiteral("conchars.gif"), gif));
  ASSERT_FALSE(load.ok());
  EXPECT_EQ(load.failure(),
            FileFailure(kLoadSheetAction, dir_.filePath("conchars.gif").toStdString(),
                        TooLargeReason(40000, 40000, kMaxSheetDimension).toStdString()));
}

TEST_F(SheetLoaderTest, BadPicturesAreRefusedWithAReason) {
  const QByteArray png = Encoded(SmallSheet(), "PNG");
  // A PNG whose header claims 20000 x 20000 pixels.
  QByteArray huge_png = Encoded(QImage(4, 4, QImage::Format_RGB32), "PNG");
  qToBigEndian<quint32>(20000, huge_png.data() + 16);
  qToBigEndian<quint32>(20000, huge_png.data() + 20);
  qToBigEndian<quint32>(Crc32(huge_png.mid(12, 17)), huge_png.data() + 29);
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"notes.bmp", QByteArray("just some text, not a picture\n"), "not a picture"},
      {"empty.gif", QByteArray(), "not a picture"},
      {"truncated.png", png.left(png.size() / 2), "damaged"},
      {"huge.png", huge_png, "too large"},
      {"huge.tga", Targa(9000, 16, false), "too large"},
      {"truncated.tga", Targa(64, 64, true).left(500), "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FailureOr<CharSheet> load = loader_.Load(Write(QLatin1String(c.name), c.bytes));
    EXPECT_THAT(Said(load), HasSubstr(c.reason));
  }
  // Past the largest file an allowed picture needs, no format is even looked at.
  QFile oversized(dir_.filePath(QStringLiteral("oversized.bmp")));
  ASSERT_TRUE(oversized.open(QIODevice::WriteOnly));
  oversized.write(Encoded(SmallSheet(), "BMP"));
  ASSERT_TRUE(oversized.resize(qint64{kMaxSheetDimension} * kMaxSheetDimension * 4 + 65537));
  oversized.close();
  const std::string oversized_path = oversized.fileName().toStdString();
  EXPECT_EQ(Said(loader_.Load(oversized_path)), "Could not load the character sheet \"" +
                                                    oversized_path + "\": the file is too large.");
  EXPECT_THAT(Said(loader_.Load(dir_.filePath(QStringLiteral("missing.gif")).toStdString())),
              HasSubstr("the file does not exist"));
  EXPECT_THAT(Said(loader_.Load(dir_.path().toStdString())), HasSubstr("folder"));
}

}  // namespace
}  // namespace sigil::platform
