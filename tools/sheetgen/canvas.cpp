// SPDX-License-Identifier: MIT
#include "tools/sheetgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace sigil::sheetgen {

Rgb Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto channel = [t](std::uint8_t from, std::uint8_t to) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

Image::Image(int width, int height, Rgba fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void Image::Set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[Index(x, y)] = c;
}

void Image::FillRect(int x, int y, int width, int height, Rgba c) {
  for (int dy = 0; dy < height; ++dy) {
    for (int dx = 0; dx < width; ++dx) Set(x + dx, y + dy, c);
  }
}

void Image::Blit(const Image& src, int x, int y, int scale) {
  for (int sy = 0; sy < src.height(); ++sy) {
    for (int sx = 0; sx < src.width(); ++sx) {
      FillRect(x + sx * scale, y + sy * scale, scale, scale, src.At(sx, sy));
    }
  }
}

Mask::Mask(int width, int height)
    : width_(width),
      height_(height),
      ink_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false) {}

bool Mask::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return ink_[static_cast<std::size_t>(y * width_ + x)];
}

bool Mask::Empty() const {
  return std::none_of(ink_.begin(), ink_.end(), [](bool b) { return b; });
}

void Mask::Set(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    spilled_ = true;
    return;
  }
  ink_[static_cast<std::size_t>(y * width_ + x)] = true;
}

void Mask::Clear(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  ink_[static_cast<std::size_t>(y * width_ + x)] = false;
}

void Mask::FillRect(int x, int y, int width, int height) {
  for (int dy = 0; dy < height; ++dy) {
    for (int dx = 0; dx < width; ++dx) Set(x + dx, y + dy);
  }
}

void Mask::Stamp(int x, int y, std::span<const std::string_view> rows) {
  int dy = 0;
  for (std::string_view row : rows) {
    for (int dx = 0; dx < static_cast<int>(row.size()); ++dx) {
      if (row[static_cast<std::size_t>(dx)] == '#') Set(x + dx, y + dy);
    }
    ++dy;
  }
}

void Mask::Draw(const Mask& other, int x, int y) {
  for (int oy = 0; oy < other.height(); ++oy) {
    for (int ox = 0; ox < other.width(); ++ox) {
      if (other.At(ox, oy)) Set(x + ox, y + oy);
    }
  }
  if (other.Spilled()) spilled_ = true;
}

}  // namespace sigil::sheetgen
