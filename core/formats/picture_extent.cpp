// SPDX-License-Identifier: MIT
#include "core/formats/picture_extent.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sigil {
namespace {

std::uint32_t Byte(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

std::uint32_t Little16(std::string_view bytes, std::size_t at) {
  return Byte(bytes, at) | Byte(bytes, at + 1) << 8;
}

std::uint32_t Little32(std::string_view bytes, std::size_t at) {
  return Little16(bytes, at) | Little16(bytes, at + 2) << 16;
}

std::uint32_t Big16(std::string_view bytes, std::size_t at) {
  return Byte(bytes, at) << 8 | Byte(bytes, at + 1);
}

PictureExtent WholeWhen(bool whole) { return whole ? PictureExtent::kWhole : PictureExtent::kCut; }

// An RLE8 (`nibbles` false) or RLE4 stream from `at`: whole once it reaches
// the end-of-picture code or has ended `rows` rows.
PictureExtent BmpRleExtent(std::string_view bytes, std::size_t at, std::uint64_t rows,
                           bool nibbles) {
  std::uint64_t row = 0;
  while (row < rows) {
    if (at + 2 > bytes.size()) return PictureExtent::kCut;
    const std::uint32_t count = Byte(bytes, at);
    const std::uint32_t code = Byte(bytes, at + 1);
    at += 2;
    if (count != 0) continue;  // a run of one value
    if (code == 0) {
      ++row;
    } else if (code == 1) {
      return PictureExtent::kWhole;
    } else if (code == 2) {
      if (at + 2 > bytes.size()) return PictureExtent::kCut;
      row += Byte(bytes, at + 1);  // a move down by that many rows
      at += 2;
    } else {
      // `code` literal pixels, padded to an even number of bytes.
      std::size_t literal = nibbles ? (code + 1) / 2 : code;
      literal += literal % 2;
      if (at + literal > bytes.size()) return PictureExtent::kCut;
      at += literal;
    }
  }
  return PictureExtent::kWhole;
}

}  // namespace

PictureExtent BmpExtent(std::string_view bytes) {
  constexpr std::size_t kFileHeader = 14;
  if (bytes.size() < kFileHeader + 4 || bytes.substr(0, 2) != "BM") return PictureExtent::kUnknown;
  const std::uint32_t offset = Little32(bytes, 10);
  const std::uint32_t info_size = Little32(bytes, 14);
  if (bytes.size() < kFileHeader + info_size) return PictureExtent::kCut;
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::uint32_t bits = 0;
  std::uint32_t compression = 0;
  if (info_size == 12) {  // the OS/2 1.x header
    width = Little16(bytes, 18);
    height = Little16(bytes, 20);
    bits = Little16(bytes, 24);
  } else if (info_size >= 40) {
    const auto signed_width = static_cast<std::int32_t>(Little32(bytes, 18));
    const auto signed_height = static_cast<std::int32_t>(Little32(bytes, 22));
    if (signed_width < 0) return PictureExtent::kUnknown;
    width = static_cast<std::uint64_t>(signed_width);
    // A negative height is a picture stored top row first.
    height = signed_height < 0 ? 0 - static_cast<std::uint64_t>(std::int64_t{signed_height})
                               : static_cast<std::uint64_t>(signed_height);
    bits = Little16(bytes, 28);
    compression = Little32(bytes, 30);
  } else {
    return PictureExtent::kUnknown;
  }
  if (offset > bytes.size()) return PictureExtent::kCut;
  switch (compression) {
    case 0:    // BI_RGB
    case 3:    // BI_BITFIELDS
    case 6: {  // BI_ALPHABITFIELDS
      // Rows are padded to whole 32-bit words.
      const std::uint64_t row_bytes = (width * bits + 31) / 32 * 4;
      return WholeWhen(bytes.size() - offset >= row_bytes * height);
    }
    case 1:  // BI_RLE8
      return BmpRleExtent(bytes, offset, height, false);
    case 2:  // BI_RLE4
      return BmpRleExtent(bytes, offset, height, true);
    default:
      return PictureExtent::kUnknown;
  }
}

PictureExtent JpegExtent(std::string_view bytes) {
  if (bytes.size() < 2 || Byte(bytes, 0) != 0xFF || Byte(bytes, 1) != 0xD8) {
    return PictureExtent::kUnknown;
  }
  std::size_t at = 2;
  while (true) {
    // A marker: 0xFF, any number of 0xFF fill bytes, then its code.
    if (at >= bytes.size()) return PictureExtent::kCut;
    if (Byte(bytes, at) != 0xFF) return PictureExtent::kUnknown;  // left to the decoder
    while (at < bytes.size() && Byte(bytes, at) == 0xFF) ++at;
    if (at >= bytes.size()) return PictureExtent::kCut;
    const std::uint32_t code = Byte(bytes, at++);
    if (code == 0xD9) return PictureExtent::kWhole;                // EOI
    if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) continue;  // TEM, RSTn: no length
    if (at + 2 > bytes.size()) return PictureExtent::kCut;
    const std::uint32_t length = Big16(bytes, at);
    if (length < 2) return PictureExtent::kUnknown;
    if (at + length > bytes.size()) return PictureExtent::kCut;
    at += length;
    if (code != 0xDA) continue;
    // After a scan's header, its entropy-coded data runs to the next marker
    // other than a stuffed 0xFF 0x00 or a restart marker.
    while (true) {
      const void* found =
          at < bytes.size() ? std::memchr(bytes.data() + at, 0xFF, bytes.size() - at) : nullptr;
      if (found == nullptr) return PictureExtent::kCut;
      at = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
      if (at + 1 >= bytes.size()) return PictureExtent::kCut;
      const std::uint32_t next = Byte(bytes, at + 1);
      if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
        at += 2;
      } else if (next == 0xFF) {
        ++at;  // a fill byte before a marker
      } else {
        break;
      }
    }
  }
}

PictureExtent PngExtent(std::string_view bytes) {
  constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);
  if (!bytes.starts_with(kSignature)) return PictureExtent::kUnknown;
  std::uint64_t at = kSignature.size();
  while (true) {
    if (at + 8 > bytes.size()) return PictureExtent::kCut;
    const auto i = static_cast<std::size_t>(at);
    const std::uint64_t length = std::uint64_t{Big16(bytes, i)} << 16 | Big16(bytes, i + 2);
    const bool end = bytes.substr(i + 4, 4) == "IEND";
    at += 12 + length;  // length, type, data, CRC
    if (at > bytes.size()) return PictureExtent::kCut;
    if (end) return PictureExtent::kWhole;
  }
}

PictureExtent TargaExtent(std::string_view bytes) {
  constexpr std::size_t kHeader = 18;
  if (bytes.size() < kHeader) return PictureExtent::kUnknown;
  const std::uint32_t type = Byte(bytes, 2);
  const std::uint64_t map_bytes = std::uint64_t{Little16(bytes, 5)} * ((Byte(bytes, 7) + 7) / 8);
  const std::uint64_t pixels = std::uint64_t{Little16(bytes, 12)} * Little16(bytes, 14);
  const std::uint64_t pixel_bytes = (Byte(bytes, 16) + 7) / 8;
  const std::uint64_t start = kHeader + Byte(bytes, 0) + map_bytes;
  if (start > bytes.size()) return PictureExtent::kCut;
  if (type == 1 || type == 2 || type == 3) {
    return WholeWhen(bytes.size() - start >= pixels * pixel_bytes);
  }
  if (type != 9 && type != 10 && type != 11) return PictureExtent::kUnknown;
  // Packets: a header byte whose top bit marks a run of one pixel value, and
  // whose low seven bits are the count less one; else that many literal pixels.
  std::uint64_t at = start;
  std::uint64_t covered = 0;
  while (covered < pixels) {
    if (at >= bytes.size()) return PictureExtent::kCut;
    const std::uint32_t packet = Byte(bytes, static_cast<std::size_t>(at++));
    const std::uint64_t count = (packet & 0x7F) + 1;
    at += (packet & 0x80) ? pixel_bytes : count * pixel_bytes;
    if (at > bytes.size()) return PictureExtent::kCut;
    covered += count;
  }
  return PictureExtent::kWhole;
}

}  // namespace sigil
