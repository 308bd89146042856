// SPDX-License-Identifier: MIT
#pragma once

// The generator's pictures: colours, RGBA images and ink masks (where ink goes,
// before it is given a colour).

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace sigil::sheetgen {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
  friend auto operator<=>(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};

// The colour t of the way from a to b (t in 0..1), rounded to the nearest level.
[[nodiscard]] Rgb Mix(Rgb a, Rgb b, double t);

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

[[nodiscard]] constexpr Rgba Opaque(Rgb c) { return {c.r, c.g, c.b, 255}; }
inline constexpr Rgba kClear{0, 0, 0, 0};

class Image {
 public:
  Image(int width, int height, Rgba fill);

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] Rgba At(int x, int y) const { return pixels_[Index(x, y)]; }
  [[nodiscard]] const std::vector<Rgba>& pixels() const { return pixels_; }

  // Drawing outside the picture is cut off.
  void Set(int x, int y, Rgba c);
  void FillRect(int x, int y, int width, int height, Rgba c);
  // Copies src with its top-left corner at (x, y), each pixel as a scale x scale block.
  void Blit(const Image& src, int x, int y, int scale = 1);

 private:
  [[nodiscard]] std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

class Mask {
 public:
  Mask(int width, int height);

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] bool At(int x, int y) const;
  [[nodiscard]] bool Empty() const;
  // True once anything was drawn outside the mask: art that does not fit is a
  // fault to report, never something to crop quietly.
  [[nodiscard]] bool Spilled() const { return spilled_; }

  void Set(int x, int y);
  void Clear(int x, int y);
  void FillRect(int x, int y, int width, int height);
  // Draws rows of pixel art ('#' is ink) with its top-left corner at (x, y).
  void Stamp(int x, int y, std::span<const std::string_view> rows);
  void Stamp(int x, int y, std::initializer_list<std::string_view> rows) {
    Stamp(x, y, std::span<const std::string_view>(rows.begin(), rows.size()));
  }
  // Draws other's ink with its top-left corner at (x, y).
  void Draw(const Mask& other, int x, int y);

 private:
  int width_;
  int height_;
  std::vector<bool> ink_;
  bool spilled_ = false;
};

}  // namespace sigil::sheetgen
