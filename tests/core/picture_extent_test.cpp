// SPDX-License-Identifier: MIT
#include "core/formats/picture_extent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace sigil {
namespace {

std::string Little16(std::uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}
std::string Little32(std::uint32_t v) { return Little16(v & 0xFFFF) + Little16(v >> 16); }

// A BMP with a 40-byte header, its pixel data right after it (and after a
// colour table of `colours` entries).
std::string Bmp(std::int32_t width, std::int32_t height, std::uint32_t bits,
                std::uint32_t compression, const std::string& pixels, std::uint32_t colours = 0) {
  const std::uint32_t offset = 14 + 40 + colours * 4;
  std::string bytes = "BM" + Little32(offset + static_cast<std::uint32_t>(pixels.size())) +
                      Little32(0) + Little32(offset);
  bytes += Little32(40) + Little32(static_cast<std::uint32_t>(width)) +
           Little32(static_cast<std::uint32_t>(height)) + Little16(1) + Little16(bits) +
           Little32(compression) + Little32(static_cast<std::uint32_t>(pixels.size())) +
           Little32(2835) + Little32(2835) + Little32(colours) + Little32(0);
  bytes += std::string(colours * 4, '\x7F');
  return bytes + pixels;
}

// A Targa file of `type` with 24-bit pixels and a 3-byte ID.
std::string Targa(std::uint8_t type, std::uint32_t width, std::uint32_t height,
                  const std::string& data) {
  std::string bytes(18, '\0');
  bytes[0] = 3;
  bytes[2] = static_cast<char>(type);
  bytes.replace(12, 2, Little16(width));
  bytes.replace(14, 2, Little16(height));
  bytes[16] = 24;
  return bytes + "id!" + data;
}

// The layout of a JPEG without real image data: what the check reads.
std::string Jpeg() {
  std::string bytes = "\xFF\xD8";
  bytes += std::string("\xFF\xE0\x00\x06JFIF", 8);
  // An Exif block carrying a thumbnail, whose own end-of-image marker must
  // not be taken for the picture's.
  bytes += std::string("\xFF\xE1\x00\x06\xFF\xD8\xFF\xD9", 8);
  bytes += std::string("\xFF\xC0\x00\x04\x08\x00", 6);
  // A scan: a stuffed 0xFF, a restart marker, then a second scan.
  bytes += std::string("\xFF\xDA\x00\x03\x01", 5) + std::string("\x12\xFF\x00\x34\xFF\xD0\x56", 7);
  bytes += std::string("\xFF\xFF\xDA\x00\x03\x02", 6) + std::string("\x78\x9A", 2);
  return bytes + "\xFF\xD9";
}

std::string Big32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16 & 0xFF),
          static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v & 0xFF)};
}

// A PNG's chunk layout; the CRCs are not looked at.
std::string Png() {
  std::string bytes("\x89PNG\r\n\x1A\n", 8);
  for (const auto& [type, data] :
       {std::pair<std::string, std::string>{"IHDR", std::string(13, '\1')},
        {"IDAT", "xyz"},
        {"IEND", ""}}) {
    bytes += Big32(static_cast<std::uint32_t>(data.size())) + type + data + "crc!";
  }
  return bytes;
}

struct WholeCase {
  const char* name;
  std::string bytes;
  PictureExtent (*extent)(std::string_view);
};

std::vector<WholeCase> WholePictures() {
  return {
      // 3 x 2 at 24 bits: rows of 9 bytes padded to 12.
      {"uncompressed bmp", Bmp(3, 2, 24, 0, std::string(24, '\1')), BmpExtent},
      {"top-down bmp", Bmp(3, -2, 24, 0, std::string(24, '\1')), BmpExtent},
      {"1-bit bmp", Bmp(33, 2, 1, 0, std::string(16, '\1'), 2), BmpExtent},
      // Runs, a literal of three (padded), a move, end of line, end of picture.
      {"rle8 bmp",
       Bmp(4, 3, 8, 1,
           std::string("\x04\x01\x00\x00\x00\x03\x01\x02\x03\x00\x00\x02\x00\x01\x00\x01", 16), 4),
       BmpExtent},
      // A literal of three 4-bit pixels takes two bytes.
      {"rle4 bmp", Bmp(4, 2, 4, 2, std::string("\x00\x03\x12\x30\x00\x00\x04\x11\x00\x01", 10), 4),
       BmpExtent},
      {"rle8 bmp ending on its last row", Bmp(2, 1, 8, 1, std::string("\x02\x05\x00\x00", 4), 8),
       BmpExtent},
      {"jpeg", Jpeg(), JpegExtent},
      {"png", Png(), PngExtent},
      {"uncompressed tga", Targa(2, 2, 2, std::string(12, '\5')), TargaExtent},
      // A run of 3, then one literal pixel: 4 pixels.
      {"rle tga", Targa(10, 2, 2, std::string("\x82\1\2\3\x00\4\5\6", 8)), TargaExtent},
  };
}

// Whole pictures are whole, and cut anywhere in what their headers promise,
// none is: each ends early as far as the check can see, or is not known.
TEST(PictureExtentTest, WholePicturesAreWholeAndNoCutOneIs) {
  for (const WholeCase& c : WholePictures()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.extent(c.bytes), PictureExtent::kWhole);
    for (std::size_t size = 0; size < c.bytes.size(); ++size) {
      EXPECT_NE(c.extent(std::string_view(c.bytes).substr(0, size)), PictureExtent::kWhole)
          << "cut to " << size << " bytes";
    }
    // A file cut after its header is known to be cut, not left to the decoder.
    EXPECT_EQ(c.extent(std::string_view(c.bytes).substr(0, c.bytes.size() - 1)),
              PictureExtent::kCut);
  }
}

TEST(PictureExtentTest, BytesPastThePictureAndOtherLayoutsAreLeftToTheDecoder) {
  const std::string jpeg = Jpeg();
  EXPECT_EQ(JpegExtent(jpeg + "trailing"), PictureExtent::kWhole);
  EXPECT_EQ(PngExtent(Png() + "trailing"), PictureExtent::kWhole);
  EXPECT_EQ(BmpExtent(Bmp(3, 2, 24, 0, std::string(30, '\1'))), PictureExtent::kWhole);
  const std::pair<const char*, PictureExtent> unknown[] = {
      {"no signature", BmpExtent("PK\3\4 not a picture at all")},
      {"bmp with a JPEG inside", BmpExtent(Bmp(3, 2, 24, 4, "x"))},
      {"jpeg with junk before a marker", JpegExtent("\xFF\xD8junk")},
      {"colour-mapped tga of another type", TargaExtent(Targa(32, 2, 2, "xx"))},
  };
  for (const auto& [name, extent] : unknown) EXPECT_EQ(extent, PictureExtent::kUnknown) << name;
}

}  // namespace
}  // namespace sigil
