// SPDX-License-Identifier: MIT
#include "tools/sheetgen/console_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>

namespace sigil::sheetgen {

std::unique_ptr<ConsoleFont> ConsoleFont::Open(const std::string& path, int pixel_height,
                                               std::string* error) {
  std::unique_ptr<ConsoleFont> font(new ConsoleFont());
  if (FT_Init_FreeType(&font->library_) != 0) {
    *error = "FreeType could not start";
    return nullptr;
  }
  if (FT_New_Face(font->library_, path.c_str(), 0, &font->face_) != 0) {
    *error = "cannot read the font " + path;
    return nullptr;
  }
  FT_Face face = font->face_;
  bool sized = false;
  for (int i = 0; i < face->num_fixed_sizes; ++i) {
    if (face->available_sizes[i].height == pixel_height) {
      sized = FT_Select_Size(face, i) == 0;
      break;
    }
  }
  if (!sized && FT_IS_SCALABLE(face)) {
    sized = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_height)) == 0;
  }
  if (!sized) {
    *error = path + " has no " + std::to_string(pixel_height) + " pixel size";
    return nullptr;
  }
  font->height_ = pixel_height;
  font->ascender_ = static_cast<int>(face->size->metrics.ascender >> 6);
  // A console font is monospaced: every cell is as wide as the digit zero.
  if (FT_Load_Char(face, '0', FT_LOAD_DEFAULT) != 0) {
    *error = path + " has no digit zero";
    return nullptr;
  }
  font->advance_ = static_cast<int>(face->glyph->advance.x >> 6);
  return font;
}

ConsoleFont::~ConsoleFont() {
  if (face_ != nullptr) FT_Done_Face(face_);
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

std::optional<Mask> ConsoleFont::Glyph(char32_t code_point) const {
  const FT_UInt index = FT_Get_Char_Index(face_, code_point);
  if (index == 0) return std::nullopt;
  if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
    return std::nullopt;
  }
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  Mask mask(advance_, height_);
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (unsigned col = 0; col < bitmap.width; ++col) {
      const bool on = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                          ? ((line[col / 8] >> (7 - col % 8)) & 1)
                          : line[col] >= 128;
      if (on) {
        mask.Set(slot->bitmap_left + static_cast<int>(col),
                 ascender_ - slot->bitmap_top + static_cast<int>(row));
      }
    }
  }
  return mask;
}

std::optional<Mask> ConsoleFont::InkGlyph(char32_t code_point, int rows) const {
  const FT_UInt index = FT_Get_Char_Index(face_, code_point);
  if (index == 0) return std::nullopt;
  if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
    return std::nullopt;
  }
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.width == 0 || bitmap.rows == 0) return std::nullopt;
  Mask mask(static_cast<int>(bitmap.width), rows);
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (unsigned col = 0; col < bitmap.width; ++col) {
      const bool on = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                          ? ((line[col / 8] >> (7 - col % 8)) & 1)
                          : line[col] >= 128;
      if (on) {
        mask.Set(static_cast<int>(col), ascender_ - slot->bitmap_top + static_cast<int>(row));
      }
    }
  }
  return mask;
}

Mask ConsoleFont::Text(std::string_view ascii) const {
  Mask line(advance_ * static_cast<int>(ascii.size()), height_);
  int x = 0;
  for (char c : ascii) {
    if (auto glyph = Glyph(static_cast<unsigned char>(c))) line.Draw(*glyph, x, 0);
    x += advance_;
  }
  return line;
}

}  // namespace sigil::sheetgen
