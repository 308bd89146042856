// SPDX-License-Identifier: MIT
#include "platform/qt/bmp_picture_writer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <cstring>

#include "support/failure_text.h"
#include "support/temp_folder.h"

namespace sigil::platform {
namespace {

using sigil::testing_support::ReadBytes;
using sigil::testing_support::Said;
using sigil::testing_support::TempFolder;
using sigil::testing_support::WriteBytes;

Canvas PatternCanvas() {
  Canvas canvas{kExportWidth, kExportHeight,
                std::vector<std::uint32_t>(kExportWidth * kExportHeight, kBlack)};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 200; ++x) {
      canvas.pixels[y * kExportWidth + x] =
          0xFF000000u | static_cast<std::uint32_t>((x * 7) % 256 << 16 | (y * 13) << 8 | (x ^ y));
    }
  }
  return canvas;
}

std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Reads an uncompressed 24- or 32-bit BMP by hand, independently of Qt:
// file header, info header, then rows padded to four bytes, bottom row
// first unless the height is negative.
Canvas ReadBmpByHand(const std::string& b) {
  Canvas canvas;
  if (b.size() < 54 || b.substr(0, 2) != "BM") {
    ADD_FAILURE() << "not a BMP";
    return canvas;
  }
  EXPECT_EQ(Le(b, 2, 4), b.size()) << "file size field";
  const std::uint32_t offset = Le(b, 10, 4);
  const std::uint32_t info_size = Le(b, 14, 4);
  EXPECT_GE(info_size, 40u);
  const auto width = static_cast<std::int32_t>(Le(b, 18, 4));
  const auto height = static_cast<std::int32_t>(Le(b, 22, 4));
  EXPECT_EQ(Le(b, 26, 2), 1u) << "planes";
  const std::uint32_t bits = Le(b, 28, 2);
  const std::uint32_t compression = Le(b, 30, 4);
  EXPECT_TRUE(compression == 0 || (compression == 3 && bits == 32)) << compression;
  if (bits != 24 && bits != 32) {
    ADD_FAILURE() << "unexpected depth " << bits;
    return canvas;
  }
  canvas.width = width;
  canvas.height = height < 0 ? -height : height;
  const std::size_t stride = ((static_cast<std::size_t>(width) * bits / 8) + 3) / 4 * 4;
  if (offset + stride * canvas.height > b.size()) {
    ADD_FAILURE() << "pixel rows run past the end";
    return canvas;
  }
  canvas.pixels.resize(static_cast<std::size_t>(width) * canvas.height);
  for (int row = 0; row < canvas.height; ++row) {
    const int y = height < 0 ? row : canvas.height - 1 - row;
    for (int x = 0; x < width; ++x) {
      const std::size_t at = offset + row * stride + x * (bits / 8);
      const std::uint32_t blue = static_cast<unsigned char>(b[at]);
      const std::uint32_t green = static_cast<unsigned char>(b[at + 1]);
      const std::uint32_t red = static_cast<unsigned char>(b[at + 2]);
      canvas.pixels[y * width + x] = 0xFF000000u | red << 16 | green << 8 | blue;
    }
  }
  return canvas;
}

TEST(BmpPictureWriterTest, WritesEveryPixelOfTheCanvas) {
  TempFolder dir;
  const std::string path = dir.File("name.bmp");
  WriteBytes(path, "an older file in the way");
  const Canvas canvas = PatternCanvas();
  BmpPictureWriter writer;
  ASSERT_EQ(Said(writer.SaveBmp(path, canvas)), "");

  EXPECT_EQ(ReadBmpByHand(ReadBytes(path).value_or("")), canvas);

  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(path), "BMP"));
  ASSERT_EQ(image.width(), kExportWidth);
  ASSERT_EQ(image.height(), kExportHeight);
  for (int y = 0; y < kExportHeight; ++y) {
    for (int x = 0; x < kExportWidth; ++x) {
      ASSERT_EQ(image.pixel(x, y), canvas.At(x, y)) << x << ", " << y;
    }
  }
  EXPECT_EQ(dir.Names(dir.path()), std::set<std::string>{"name.bmp"});
}

TEST(BmpPictureWriterTest, AFolderThatDoesNotExistIsReported) {
  TempFolder dir;
  BmpPictureWriter writer;
  const std::string path = dir.File("missing/name.bmp");
  const std::optional<Failure> failure = writer.SaveBmp(path, PatternCanvas());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->action, "write");
  EXPECT_EQ(failure->target, path);
  EXPECT_FALSE(failure->reason.empty());
  EXPECT_TRUE(dir.Names(dir.path()).empty());
}

}  // namespace
}  // namespace sigil::platform
