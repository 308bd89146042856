// SPDX-License-Identifier: MIT
#include "core/games/name_picture.h"

#include <algorithm>

namespace sigil {
namespace {

constexpr std::uint32_t kTransparent = 0x00000000u;
constexpr std::uint32_t kShadow = kBlack;

bool Shows(std::uint32_t pixel) { return (pixel & 0x00FFFFFFu) != 0; }

// The console's char size the shadow offset is measured against.
constexpr int kVirtualCharSize = 16;  // BIGCHAR_WIDTH, BIGCHAR_HEIGHT

}  // namespace

std::string PictureOptionsText(const PictureOptions& options) {
  std::string text(1, static_cast<char>('0' + options.scale));
  text += options.background == PictureBackground::kTransparent ? " transparent" : " black";
  text += options.shadow ? " shadow" : " noshadow";
  return text;
}

std::optional<PictureOptions> ParsePictureOptions(std::string_view text) {
  for (int scale = kMinPictureScale; scale <= kMaxPictureScale; ++scale) {
    for (const PictureBackground background :
         {PictureBackground::kTransparent, PictureBackground::kConsoleBlack}) {
      for (const bool shadow : {false, true}) {
        const PictureOptions options{scale, background, shadow};
        if (PictureOptionsText(options) == text) return options;
      }
    }
  }
  return std::nullopt;
}

int TextShadowOffset(const GameRules* rules) {
  // ioquake3 code/cgame/cg_drawtools.c, CG_DrawStringExt, and
  // code/client/cl_scrn.c, SCR_DrawStringExt: with a shadow, the string is
  // first drawn in black at (x + 2, y + 2) of the 640 x 480 virtual screen,
  // its colour codes skipped, then in its colours at (x, y). The names' big
  // chars are 16 virtual pixels a side (CG_DrawBigString); the offset scales
  // with them, and a sheet glyph is 16 pixels. OpenArena runs ioquake3's
  // code; Enemy Territory and Quake Live are drawn as Quake III is.
  if (rules == &kQuake3Rules || rules == &kOpenArenaRules || rules == &kQuakeLiveRules ||
      rules == &kEnemyTerritoryRules) {
    return 2 * kGlyphSize / kVirtualCharSize;
  }
  // DarkPlaces gl_draw.c, DrawQ_String_Scale: a shadow only where
  // r_textshadow is set, 0 by default. The Quake and Quake II consoles draw
  // characters alone (Draw_Character); unknown games get none.
  return 0;
}

Canvas RenderNamePicture(std::span<const Glyph> glyphs, const PictureOptions& options,
                         int shadow_offset) {
  if (glyphs.empty()) return {};
  const int k = std::clamp(options.scale, kMinPictureScale, kMaxPictureScale);
  const int offset = options.shadow ? std::max(shadow_offset, 0) : 0;
  const int count = static_cast<int>(glyphs.size());
  Canvas canvas;
  canvas.width = (count * kGlyphSize + offset) * k;
  canvas.height = (kGlyphSize + offset) * k;
  canvas.pixels.assign(
      static_cast<std::size_t>(canvas.width) * canvas.height,
      options.background == PictureBackground::kTransparent ? kTransparent : kBlack);
  const auto fill = [&](int sx, int sy, std::uint32_t pixel) {
    for (int y = sy * k; y < (sy + 1) * k; ++y) {
      std::fill_n(canvas.pixels.begin() + static_cast<std::ptrdiff_t>(y) * canvas.width + sx * k, k,
                  pixel);
    }
  };
  const auto draw = [&](bool shadow) {
    for (int i = 0; i < count; ++i) {
      const Glyph& glyph = glyphs[static_cast<std::size_t>(i)];
      for (int y = 0; y < kGlyphSize; ++y) {
        for (int x = 0; x < kGlyphSize; ++x) {
          const std::uint32_t pixel = glyph.At(x, y);
          if (!Shows(pixel)) continue;
          if (shadow) {
            fill(i * kGlyphSize + x + offset, y + offset, kShadow);
          } else {
            fill(i * kGlyphSize + x, y, pixel | 0xFF000000u);
          }
        }
      }
    }
  };
  if (offset > 0) draw(true);
  draw(false);
  return canvas;
}

}  // namespace sigil
