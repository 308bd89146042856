// SPDX-License-Identifier: MIT
#include "app/color_sheets.h"

namespace sigil::app {
namespace {

// Alpha passes through unchanged. Adding 127 before dividing by 255 rounds to the nearest value:
// 200 by 128 is 25600, and 25727 / 255 gives 100. A white texel yields the colour itself.
std::uint32_t Modulate(std::uint32_t texel, Rgb color) {
  const auto channel = [&](int shift, std::uint8_t by) {
    const std::uint32_t value = (texel >> shift) & 0xFF;
    return ((value * by + 127) / 255) << shift;
  };
  return (texel & 0xFF000000u) | channel(16, color.r) | channel(8, color.g) | channel(0, color.b);
}

}  // namespace

CharSheet TintSheet(const CharSheet& white, Rgb color) {
  const std::vector<std::uint32_t>& from = white.pixels();
  std::vector<std::uint32_t> pixels(from.size());
  for (std::size_t i = 0; i < from.size(); ++i) pixels[i] = Modulate(from[i], color);
  return CharSheet(std::move(pixels));
}

ColorSheets::ColorSheets(platform::SheetLoader& loader, std::string data_dir)
    : loader_(loader), data_dir_(std::move(data_dir)) {}

const CharSheet& ColorSheets::Of(const ColorScheme& scheme, int color) {
  if (scheme.reading.rgb_codes && IsRgbColor(color)) {
    for (const auto& [rgb, sheet] : rgb_sheets_) {
      if (rgb == color) return sheet;
    }
    // The sheet made first goes, however recently it was used, since a hit does not move it. A
    // deque keeps references to the other sheets valid through this and the append.
    if (rgb_sheets_.size() == kRgbSheets) rgb_sheets_.pop_front();
    rgb_sheets_.emplace_back(color, TintSheet(File(scheme.white_sheet), scheme.RgbOf(color)));
    return rgb_sheets_.back().second;
  }
  std::vector<std::optional<CharSheet>>& by_color = sheets_[static_cast<std::size_t>(scheme.id)];
  // The list is sized once and does not grow later, so references to its sheets stay valid.
  if (by_color.empty()) by_color.resize(static_cast<std::size_t>(scheme.palette_size));
  const SchemeColor& entry = scheme.colors[scheme.RowOf(color)];
  std::optional<CharSheet>& cached = by_color[static_cast<std::size_t>(entry.index)];
  if (!cached) {
    // Either way the cache holds a sheet of its own, unaffected when files_ grows and moves its
    // entries.
    cached = entry.sheet_file.empty() ? TintSheet(File(scheme.white_sheet), entry.rgb)
                                      : File(entry.sheet_file);
  }
  return *cached;
}

const CharSheet& ColorSheets::File(std::string_view relative) {
  for (const auto& [path, sheet] : files_) {
    if (path == relative) return sheet;
  }
  std::string path = data_dir_;
  if (!path.empty() && path.back() != '/') path += '/';
  path += relative;
  FailureOr<CharSheet> load = loader_.Load(path);
  // A failed load is stored as an empty sheet too, so the file is not tried again.
  files_.emplace_back(std::string(relative), load.ok() ? std::move(load).value() : CharSheet());
  return files_.back().second;
}

}  // namespace sigil::app
