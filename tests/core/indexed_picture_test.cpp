// SPDX-License-Identifier: MIT
#include "core/formats/indexed_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace sigil {
namespace {

std::vector<std::uint8_t> EncodeOrFail(const IndexedPicture& picture) {
  std::optional<std::vector<std::uint8_t>> bytes = EncodeIndexedPicture(picture);
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<std::uint8_t>{});
}

// Random pictures of every shape and palette size the format holds, with
// alpha, come back pixel for pixel, with the stamp of the file they were made
// from.
TEST(IndexedPictureTest, EveryPictureOfAtMost256ColoursComesBackUnchanged) {
  std::mt19937 random(15);
  std::vector<std::pair<int, int>> sizes = {{1, 1}, {kMaxIndexedDimension, 1}, {1, 300}};
  for (int i = 0; i < 100; ++i) sizes.emplace_back(1 + random() % 48, 1 + random() % 48);
  for (const auto& [width, height] : sizes) {
    const std::size_t colours = 1 + random() % 256;
    std::vector<std::uint32_t> palette(colours);
    for (std::uint32_t& colour : palette) colour = static_cast<std::uint32_t>(random());
    IndexedPicture picture{
        width, height, {}, {random(), (std::uint64_t{random()} << 32) | random()}};
    for (int n = 0; n < width * height; ++n) picture.pixels.push_back(palette[random() % colours]);

    const IndexedPictureRead read = DecodeIndexedPicture(EncodeOrFail(picture));
    ASSERT_TRUE(read.picture.has_value()) << width << " x " << height << ": " << read.error;
    EXPECT_EQ(read.picture->width, width);
    EXPECT_EQ(read.picture->height, height);
    EXPECT_EQ(read.picture->pixels, picture.pixels) << width << " x " << height;
    EXPECT_EQ(read.picture->made_from, picture.made_from) << width << " x " << height;
  }
}

TEST(IndexedPictureTest, EncodingRefusesWhatTheFormatCannotHold) {
  IndexedPicture many{257, 1, {}};
  for (std::uint32_t i = 0; i < 257; ++i) many.pixels.push_back(0xFF000000u | i);
  EXPECT_FALSE(EncodeIndexedPicture(many));
  many.pixels.back() = many.pixels.front();  // 256 colours fit
  EXPECT_TRUE(EncodeIndexedPicture(many));

  EXPECT_FALSE(EncodeIndexedPicture({0, 1, {}}));
  EXPECT_FALSE(EncodeIndexedPicture(
      {kMaxIndexedDimension + 1, 1, std::vector<std::uint32_t>(kMaxIndexedDimension + 1)}));
  EXPECT_FALSE(EncodeIndexedPicture({2, 2, std::vector<std::uint32_t>(3)}));
}

TEST(IndexedPictureTest, DamagedBytesAreRefusedWithAReason) {
  // 2 x 2, two colours; the header is magic (8), width, height, colours (u16
  // each), then the stamp (two u64).
  const std::vector<std::uint8_t> sound =
      EncodeOrFail({2, 2, {0xFF000000u, 0x80FFFF00u, 0x80FFFF00u, 0xFF000000u}});
  ASSERT_TRUE(DecodeIndexedPicture(sound).picture.has_value());
  using Bytes = std::vector<std::uint8_t>;
  const struct {
    const char* what;
    std::function<void(Bytes&)> damage;
    const char* reason;
  } cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }, "not a precomposed picture"},
      {"header cut short", [](Bytes& b) { b.resize(29); }, "not a precomposed picture"},
      {"the unstamped first format", [](Bytes& b) { b[6] = '1'; }, "not a precomposed picture"},
      {"no width", [](Bytes& b) { b[8] = b[9] = 0; }, "size is out of range"},
      {"too tall", [](Bytes& b) { b[10] = 0x01, b[11] = 0x04; }, "size is out of range"},
      {"no colours", [](Bytes& b) { b[12] = 0; }, "palette size is out of range"},
      {"257 colours", [](Bytes& b) { b[12] = 0x01, b[13] = 0x01; }, "palette size is out of range"},
      {"a pixel short", [](Bytes& b) { b.pop_back(); }, "length does not match"},
      {"a byte too many", [](Bytes& b) { b.push_back(0); }, "length does not match"},
      {"wider than its pixels", [](Bytes& b) { b[8] = 3; }, "length does not match"},
      {"index past the palette", [](Bytes& b) { b.back() = 2; }, "past its palette"},
  };
  for (const auto& c : cases) {
    Bytes bytes = sound;
    c.damage(bytes);
    const IndexedPictureRead read = DecodeIndexedPicture(bytes);
    EXPECT_FALSE(read.picture.has_value()) << c.what;
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
  }
}

// The stamp a twin keeps of its picture file: FNV-1a's 64-bit hash, whose
// published values pin it, and the size; any changed byte changes the hash.
TEST(IndexedPictureTest, StampTellsFilesApart) {
  using Bytes = std::vector<std::uint8_t>;
  EXPECT_EQ(StampOf(Bytes{}), (PictureStamp{0, 0xcbf29ce484222325u}));
  EXPECT_EQ(StampOf(Bytes{'a'}), (PictureStamp{1, 0xaf63dc4c8601ec8cu}));
  EXPECT_EQ(StampOf(Bytes{'f', 'o', 'o', 'b', 'a', 'r'}), (PictureStamp{6, 0x85944171f73967e8u}));
  std::mt19937 random(20);
  Bytes file(4096);
  for (std::uint8_t& byte : file) byte = static_cast<std::uint8_t>(random());
  const PictureStamp original = StampOf(file);
  for (int i = 0; i < 200; ++i) {
    Bytes changed = file;
    changed[random() % changed.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
    EXPECT_NE(StampOf(changed), original);
  }
}

}  // namespace
}  // namespace sigil
