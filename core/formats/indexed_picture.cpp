// SPDX-License-Identifier: MIT
#include "core/formats/indexed_picture.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace sigil {
namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'S', 'G', 'C', 'P', 'I', 'X', '2', '\n'};
constexpr std::size_t kStampAt = kMagic.size() + 3 * 2;
constexpr std::size_t kHeaderSize = kStampAt + 2 * 8;
static_assert(kMaxIndexedPictureBytes ==
              kHeaderSize + 4 * 256 + std::uint64_t{kMaxIndexedDimension} * kMaxIndexedDimension);

std::uint16_t U16At(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t U32At(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
         (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint64_t U64At(std::span<const std::uint8_t> bytes, std::size_t at) {
  return U32At(bytes, at) | (static_cast<std::uint64_t>(U32At(bytes, at + 4)) << 32);
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

IndexedPictureRead Refuse(std::string reason) { return {std::nullopt, std::move(reason)}; }

bool InRange(int dimension) { return dimension >= 1 && dimension <= kMaxIndexedDimension; }

}  // namespace

PictureStamp StampOf(std::span<const std::uint8_t> file) {
  std::uint64_t hash = 0xcbf29ce484222325u;  // FNV-1a, 64 bits
  for (const std::uint8_t byte : file) hash = (hash ^ byte) * 0x100000001b3u;
  return {file.size(), hash};
}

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
  IndexedPicture picture{width,
                         height,
                         std::vector<std::uint32_t>(count),
                         {U64At(bytes, kStampAt), U64At(bytes, kStampAt + 8)}};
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
  PutLittleEndian(out, static_cast<std::uint64_t>(picture.width), 2);
  PutLittleEndian(out, static_cast<std::uint64_t>(picture.height), 2);
  PutLittleEndian(out, palette.size(), 2);
  PutLittleEndian(out, picture.made_from.size, 8);
  PutLittleEndian(out, picture.made_from.hash, 8);
  for (const std::uint32_t colour : palette) PutLittleEndian(out, colour, 4);
  out.insert(out.end(), indices.begin(), indices.end());
  return out;
}

}  // namespace sigil
