// SPDX-License-Identifier: MIT
#pragma once

// A picture stored as a palette and one index byte per pixel, precomposed by
// the build beside each of the program's own GIF sheets and PNG pictures
// ("<name>.pix"), so that start-up decodes each with one table look-up per
// pixel, with no image library. The twin records the file it was made from,
// so that a picture edited or replaced since is read from the picture itself.
//
// Layout (integers little-endian):
//   8 bytes  "SGCPIX2\n"
//   u16      width, 1 to kMaxIndexedDimension
//   u16      height, 1 to kMaxIndexedDimension
//   u16      colours in the palette, 1 to 256
//   u64      the size in bytes of the picture file it was made from
//   u64      that file's 64-bit FNV-1a hash
//   u32 each the palette, 0xAARRGGBB with straight (not premultiplied) alpha
//   u8 each  width x height palette indices, row by row from the top
// and nothing after them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sigil {

inline constexpr int kMaxIndexedDimension = 1024;
// The largest sound file: the header, a full palette and the largest picture.
inline constexpr std::uint64_t kMaxIndexedPictureBytes =
    30 + 4 * 256 + std::uint64_t{kMaxIndexedDimension} * kMaxIndexedDimension;

// What tells one picture file from another: its size and its hash.
struct PictureStamp {
  std::uint64_t size = 0;
  std::uint64_t hash = 0;
  bool operator==(const PictureStamp&) const = default;
};

// The stamp of a file's bytes.
[[nodiscard]] PictureStamp StampOf(std::span<const std::uint8_t> file);

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row by row
  PictureStamp made_from{};           // the picture file the twin was made from
};

struct IndexedPictureRead {
  std::optional<IndexedPicture> picture;  // set on success
  std::string error;                      // on failure: what is wrong with the bytes
};

// Decodes the bytes of a .pix file; a reason when they are not one.
[[nodiscard]] IndexedPictureRead DecodeIndexedPicture(std::span<const std::uint8_t> bytes);

// The bytes of a .pix file for a picture of at most 256 distinct colours
// (palette in order of first appearance), or nothing when it has more or its
// size is out of range.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> EncodeIndexedPicture(
    const IndexedPicture& picture);

}  // namespace sigil
