// SPDX-License-Identifier: MIT
#include "core/indexed_picture.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace sigil {
namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'S', 'G', 'C', 'P', 'I', 'X', '1', '\n'};
constexpr std::size_t kHeaderSize = kMagic.size() + 3 * 2;

std::uint16_t U16At(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t U32At(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
         (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

void PutU16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

IndexedPictureRead Refuse(std::string reason) { return {std::nullopt, std::move(reason)}; }

bool InRange(int dimension) { return dimension >= 1 && dimension <= kMaxIndexedDimension; }

}  // namespace

IndexedPictureRead DecodeIndexedPicture(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
    return Refuse("not a precomposed picture");
  }
  const int width = U16At(bytes, 8);
  const int height = U16At(bytes, 10);
  const std::size_t colours = U16At(bytes, 12);
  if (!InRange(width) || !InRange(height)) return Refuse("its size is out of range");
  if (colours < 1 || colours > 256) return Refuse("its palette size is out of range");
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const std::size_t indices_at = kHeaderSize + 4 * colours;
  if (bytes.size() != indices_at + count) return Refuse("its length does not match its size");

  std::array<std::uint32_t, 256> palette{};
  for (std::size_t i = 0; i < colours; ++i) palette[i] = U32At(bytes, kHeaderSize + 4 * i);
  IndexedPicture picture{width, height, std::vector<std::uint32_t>(count)};
  const std::span<const std::uint8_t> indices = bytes.subspan(indices_at);
  for (std::size_t i = 0; i < count; ++i) {
    if (indices[i] >= colours) return Refuse("a pixel names a colour past its palette");
    picture.pixels[i] = palette[indices[i]];
  }
  return {std::move(picture), {}};
}

std::optional<std::vector<std::uint8_t>> EncodeIndexedPicture(const IndexedPicture& picture) {
  if (!InRange(picture.width) || !InRange(picture.height) ||
      picture.pixels.size() !=
          static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
    return std::nullopt;
  }
  std::vector<std::uint32_t> palette;
  std::unordered_map<std::uint32_t, std::uint8_t> index_of;
  std::vector<std::uint8_t> indices;
  indices.reserve(picture.pixels.size());
  for (const std::uint32_t pixel : picture.pixels) {
    auto [it, added] = index_of.try_emplace(pixel, static_cast<std::uint8_t>(palette.size()));
    if (added) {
      if (palette.size() == 256) return std::nullopt;
      palette.push_back(pixel);
    }
    indices.push_back(it->second);
  }
  std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
  PutU16(out, picture.width);
  PutU16(out, picture.height);
  PutU16(out, static_cast<int>(palette.size()));
  for (const std::uint32_t colour : palette) {
    for (int shift = 0; shift < 32; shift += 8) {
      out.push_back(static_cast<std::uint8_t>((colour >> shift) & 0xFF));
    }
  }
  out.insert(out.end(), indices.begin(), indices.end());
  return out;
}

}  // namespace sigil
