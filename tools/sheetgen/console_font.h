// SPDX-License-Identifier: MIT
#pragma once

// A bitmap console font read with FreeType: one fixed pixel size, glyphs as
// ink masks in their advance box, never smoothed (the sheets are pixel art).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tools/sheetgen/canvas.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace sigil::sheetgen {

class ConsoleFont {
 public:
  // Opens the font at a pixel height: the bitmap strike of that height when the
  // font has one, otherwise its outlines rendered in monochrome at that height.
  [[nodiscard]] static std::unique_ptr<ConsoleFont> Open(const std::string& path, int pixel_height,
                                                         std::string* error);
  ~ConsoleFont();
  ConsoleFont(const ConsoleFont&) = delete;
  ConsoleFont& operator=(const ConsoleFont&) = delete;

  [[nodiscard]] int advance() const { return advance_; }
  [[nodiscard]] int height() const { return height_; }

  // The glyph's ink in a box advance() wide and height() tall whose row 0 is the
  // top of the line; nothing when the font has no glyph for the code point.
  [[nodiscard]] std::optional<Mask> Glyph(char32_t code_point) const;
  // The glyph's ink in a box as wide as its own ink and `rows` tall (row 0
  // the top of the line), for a proportional face; nothing when the font has
  // no glyph for the code point or it draws no ink.
  [[nodiscard]] std::optional<Mask> InkGlyph(char32_t code_point, int rows) const;
  // Plain text (code points below 0x80), glyphs side by side; missing glyphs stay blank.
  [[nodiscard]] Mask Text(std::string_view ascii) const;

 private:
  ConsoleFont() = default;

  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
  int advance_ = 0;
  int height_ = 0;
  int ascender_ = 0;
};

}  // namespace sigil::sheetgen
