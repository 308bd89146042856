// SPDX-License-Identifier: MIT
#include "tools/sheetgen/pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace sigil::sheetgen {
namespace {

// The gold and the shadow of the Quake sheet, shared by the banner and icons.
constexpr Rgb kGoldTop{0xFF, 0xD8, 0x80};
constexpr Rgb kGoldBottom{0xA0, 0x62, 0x1E};
constexpr Rgb kSilverTop{0xFF, 0xFF, 0xFF};
constexpr Rgb kSilverBottom{0x9C, 0xA4, 0xAC};
constexpr Rgb kShadow{0x30, 0x30, 0x30};

struct Box {
  int left = 0;
  int top = 0;
  int right = -1;  // inclusive; right < left when the mask is empty
  int bottom = -1;
  [[nodiscard]] int width() const { return right - left + 1; }
  [[nodiscard]] int height() const { return bottom - top + 1; }
};

Box InkBox(const Mask& mask) {
  Box box{mask.width(), mask.height(), -1, -1};
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) {
      if (!mask.At(x, y)) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// Paints ink with a drop shadow: its colour runs from top to bottom of the
// ink, in steps levels (0 for a smooth run) so small pictures keep few colours.
void PaintInk(Image& image, const Mask& mask, int x, int y, Rgb top, Rgb bottom, int steps = 0) {
  const Box box = InkBox(mask);
  for (int my = 0; my < mask.height(); ++my) {
    for (int mx = 0; mx < mask.width(); ++mx) {
      if (mask.At(mx, my) && !mask.At(mx + 1, my + 1)) {
        image.Set(x + mx + 1, y + my + 1, Opaque(kShadow));
      }
    }
  }
  for (int my = 0; my < mask.height(); ++my) {
    double t = box.height() > 1 ? static_cast<double>(my - box.top) / (box.height() - 1) : 0.0;
    if (steps > 1) t = std::floor(t * steps - 1e-9) / (steps - 1);
    const Rgba colour = Opaque(Mix(top, bottom, t));
    for (int mx = 0; mx < mask.width(); ++mx) {
      if (mask.At(mx, my)) image.Set(x + mx, y + my, colour);
    }
  }
}

// --- The bevel frame -------------------------------------------------------

// A raised ridge lit from the top left, seven pixels wide, from its outer edge
// inwards: on the top and left sides the outer slope catches the light, on the
// bottom and right sides the inner one does.
constexpr int kFrame = 14;
constexpr std::array<std::uint8_t, 7> kLitRidge = {0x70, 0xF0, 0xD8, 0xB8, 0x8C, 0x64, 0x3C};
constexpr std::array<std::uint8_t, 7> kShadedRidge = {0x3C, 0x58, 0x78, 0x98, 0xB8, 0xD8, 0x70};

enum class Side { kLit, kShaded };

Rgba RidgeAt(double depth, Side side) {
  if (depth < 0 || depth >= 7) return Opaque(kBlack);
  const auto& ridge = side == Side::kLit ? kLitRidge : kShadedRidge;
  const std::uint8_t v = ridge[static_cast<std::size_t>(depth)];
  return Opaque({v, v, v});
}

// A corner piece; (cx, cy) is the inside corner the ridge turns around, in
// pixel units from the piece's top-left. The outer edge is a quarter circle.
Image FrameCorner(int cx, int cy, Side vertical_side, Side horizontal_side) {
  Image piece(kFrame, kFrame, Opaque(kBlack));
  for (int y = 0; y < kFrame; ++y) {
    for (int x = 0; x < kFrame; ++x) {
      const double dx = x + 0.5 - cx;
      const double dy = y + 0.5 - cy;
      const double depth = kFrame - std::hypot(dx, dy);
      // Nearer the top or bottom edge it is that edge's ridge, else the side's.
      const Side side = std::abs(dy) > std::abs(dx) ? horizontal_side : vertical_side;
      piece.Set(x, y, RidgeAt(depth, side));
    }
  }
  return piece;
}

Image FrameEdge(int width, int height, bool from_far_end, Side side) {
  Image piece(width, height, Opaque(kBlack));
  const int length = std::max(width, height);
  for (int i = 0; i < length; ++i) {
    const int depth = from_far_end ? length - 1 - i : i;
    const Rgba c = RidgeAt(depth, side);
    if (width > height) {
      piece.Set(i, 0, c);
    } else {
      piece.Set(0, i, c);
    }
  }
  return piece;
}

// --- Banner and icons ------------------------------------------------------

Image Banner(const PictureFonts& fonts) {
  Image banner(136, 31, Opaque(kBlack));
  const Mask name = fonts.banner.Text("Sigilcraft");
  const Mask version = fonts.small.Text("G2");
  const Box name_box = InkBox(name);
  const Box version_box = InkBox(version);
  constexpr int kGap = 4;
  const int total = name_box.width() + kGap + version_box.width() + 1;
  const int x = (banner.width() - total) / 2;
  // The name's capitals and the version stand on one baseline.
  const int name_y = (banner.height() - (name_box.height() + 1)) / 2 - name_box.top;
  const int baseline = name_y + fonts.banner.height() * 3 / 4;
  const int version_y = baseline - fonts.small.height() * 3 / 4;
  PaintInk(banner, name, x - name_box.left, name_y, kGoldTop, kGoldBottom);
  PaintInk(banner, version, x + name_box.width() + kGap - version_box.left, version_y, kSilverTop,
           kSilverBottom);
  return banner;
}

// A rounded dark tile with the frame's ridge as its rim; transparent outside.
Image IconTile(int size, int rim) {
  Image tile(size, size, kClear);
  const double radius = size / 4.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance inwards from the rounded square's edge.
      const double px = x + 0.5;
      const double py = y + 0.5;
      const double qx = std::max({radius - px, px - (size - radius), 0.0});
      const double qy = std::max({radius - py, py - (size - radius), 0.0});
      double depth;
      if (qx > 0 && qy > 0) {
        depth = radius - std::hypot(qx, qy);
      } else {
        depth = std::min({px, py, size - px, size - py});
      }
      if (depth < 0) continue;
      if (depth >= rim) {
        tile.Set(x, y, Opaque({0x10, 0x10, 0x10}));
        continue;
      }
      const bool lit = px + py < size;
      const double step = depth * 6.0 / rim;
      tile.Set(x, y, RidgeAt(lit ? step : 6.0 - step, lit ? Side::kLit : Side::kShaded));
    }
  }
  return tile;
}

// Thickens strokes by a pixel to the right, as bitmap fonts make their bold.
Mask Emboldened(const Mask& mask) {
  Mask bold(mask.width() + 1, mask.height());
  bold.Draw(mask, 0, 0);
  bold.Draw(mask, 1, 0);
  return bold;
}

enum class Weight { kRegular, kHeavy };

constexpr Rgb kIconFace{0x10, 0x10, 0x10};

// The tile is drawn at the icon's own size; the lettering is the font's bitmap
// with its shadow, each pixel drawn as a pixel_size square block, so the larger
// icons show the same console letter with crisp pixels rather than a blur.
Image Icon(int size, const ConsoleFont& font, std::string_view text, int rim, Weight weight,
           int pixel_size = 1) {
  Image icon = IconTile(size, rim);
  Image face(size - 2 * rim, size - 2 * rim, Opaque(kIconFace));
  const Mask ink = weight == Weight::kHeavy ? Emboldened(font.Text(text)) : font.Text(text);
  const Box box = InkBox(ink);
  Image lettering(box.width() + 1, box.height() + 1, Opaque(kIconFace));
  PaintInk(lettering, ink, -box.left, -box.top, kGoldTop, kGoldBottom, 4);
  face.Blit(lettering, (face.width() - lettering.width() * pixel_size) / 2,
            (face.height() - lettering.height() * pixel_size) / 2, pixel_size);
  icon.Blit(face, rim, rim);
  return icon;
}

// A pointing hand; the tip of the index finger is the hot spot (12, 1).
Image HandCursor() {
  static constexpr std::array<std::string_view, 22> kHand = {
      "....KKK...............",  //
      "...KWWWK..............",  //
      "...KWWWK..............",  //
      "...KWWWK..............",  //
      "...KWWWK..............",  //
      "...KWWWK..............",  //
      "...KWWWKKKK...........",  //
      "...KWWWKWWWKKK........",  //
      "...KWWWKWWWKWWWKK.....",  //
      "...KWWWKWWWKWWWKWWK...",  //
      ".KKKWWWKWWWKWWWKWWWK..",  //
      "KWWKWWWGWWWGWWWGWWWK..",  //
      "KWWWKWWWWWWWWWWWWWWK..",  //
      ".KWWWWWWWWWWWWWWWWWK..",  //
      ".KWWWWWWWWWWWWWWWWGK..",  //
      "..KWWWWWWWWWWWWWWWGK..",  //
      "..KWWWWWWWWWWWWWWGK...",  //
      "...KWWWWWWWWWWWWWGK...",  //
      "...KWWWWWWWWWWWWGK....",  //
      "....KWWWWWWWWWWWGK....",  //
      "....KWWWWWWWWWWWGK....",  //
      "....KKKKKKKKKKKKKK....",  //
  };
  constexpr int kLeft = 7;  // the finger's middle column (art column 5) lands on x = 12
  Image cursor(32, 32, kClear);
  for (int y = 0; y < static_cast<int>(kHand.size()); ++y) {
    const std::string_view row = kHand[static_cast<std::size_t>(y)];
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
      switch (row[static_cast<std::size_t>(x)]) {
        case 'K':
          cursor.Set(kLeft + x, y, Opaque(kBlack));
          break;
        case 'W':
          cursor.Set(kLeft + x, y, Opaque({0xFF, 0xFF, 0xFF}));
          break;
        case 'G':
          cursor.Set(kLeft + x, y, Opaque({0xB0, 0xB0, 0xB0}));
          break;
        default:
          break;
      }
    }
  }
  return cursor;
}

// --- Contact sheet ---------------------------------------------------------

constexpr Rgb kBackdrop{0x1C, 0x1C, 0x1C};
constexpr Rgb kLabel{0xC8, 0xC8, 0xC8};
constexpr Rgb kBorder{0x50, 0x50, 0x50};

void Label(Image& image, const ConsoleFont& font, std::string_view text, int x, int y) {
  const Mask mask = font.Text(text);
  for (int my = 0; my < mask.height(); ++my) {
    for (int mx = 0; mx < mask.width(); ++mx) {
      if (mask.At(mx, my)) image.Set(x + mx, y + my, Opaque(kLabel));
    }
  }
}

// The picture with a one-pixel border around it, so black edges show.
void Framed(Image& image, const Image& picture, int x, int y, int scale) {
  image.FillRect(x - 1, y - 1, picture.width() * scale + 2, picture.height() * scale + 2,
                 Opaque(kBorder));
  image.Blit(picture, x, y, scale);
}

// Transparent pixels shown on a checkerboard.
Image OnChecker(const Image& picture) {
  Image out(picture.width(), picture.height(), Opaque(kBlack));
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const Rgba c = picture.At(x, y);
      const bool dark = ((x / 4) + (y / 4)) % 2 == 0;
      out.Set(x, y, c.a == 0 ? Opaque(dark ? Rgb{0x60, 0x60, 0x60} : Rgb{0x90, 0x90, 0x90}) : c);
    }
  }
  return out;
}

const Image& Find(const std::vector<Artwork>& pictures, std::string_view name) {
  for (const Artwork& art : pictures) {
    if (art.path == "pictures/" + std::string(name) + ".png") return art.image;
  }
  static const Image kNone(1, 1, Opaque(kBlack));
  return kNone;
}

// The side panel as the program lays it out, frame pieces stretched along the edges.
Image PanelMock(const std::vector<Artwork>& pictures) {
  Image panel(134, 100, Opaque(kBlack));
  const int right = panel.width() - kFrame;
  const int bottom = panel.height() - kFrame;
  for (int y = kFrame; y < bottom; ++y) {
    panel.Blit(Find(pictures, "bevel-left"), 0, y);
    panel.Blit(Find(pictures, "bevel-right"), right, y);
  }
  for (int x = kFrame; x < right; ++x) {
    panel.Blit(Find(pictures, "bevel-top"), x, 0);
    panel.Blit(Find(pictures, "bevel-bottom"), x, bottom);
  }
  panel.Blit(Find(pictures, "bevel-top-left"), 0, 0);
  panel.Blit(Find(pictures, "bevel-top-right"), right, 0);
  panel.Blit(Find(pictures, "bevel-bottom-left"), 0, bottom);
  panel.Blit(Find(pictures, "bevel-bottom-right"), right, bottom);
  return panel;
}

}  // namespace

std::vector<Artwork> DrawPictures(const PictureFonts& fonts) {
  std::vector<Artwork> pictures;
  auto add = [&pictures](std::string_view name, Image image) {
    pictures.push_back(
        {"pictures/" + std::string(name) + ".png", std::string(name), std::move(image)});
  };
  add("bevel-top-left", FrameCorner(kFrame, kFrame, Side::kLit, Side::kLit));
  add("bevel-top-right", FrameCorner(0, kFrame, Side::kShaded, Side::kLit));
  add("bevel-bottom-left", FrameCorner(kFrame, 0, Side::kLit, Side::kShaded));
  add("bevel-bottom-right", FrameCorner(0, 0, Side::kShaded, Side::kShaded));
  add("bevel-left", FrameEdge(kFrame, 1, false, Side::kLit));
  add("bevel-right", FrameEdge(kFrame, 1, true, Side::kShaded));
  add("bevel-top", FrameEdge(1, kFrame, false, Side::kLit));
  add("bevel-bottom", FrameEdge(1, kFrame, true, Side::kShaded));
  add("banner", Banner(fonts));
  add("icon-32", Icon(32, fonts.icon, "S", 3, Weight::kHeavy));
  add("icon-16", Icon(16, fonts.small, "S", 1, Weight::kRegular));
  // The desktop's sizes of the same icon: the rim keeps its share of the tile
  // and the letter its share of the face.
  add("icon-48", Icon(48, fonts.large, "S", 4, Weight::kHeavy));
  add("icon-64", Icon(64, fonts.icon, "S", 6, Weight::kHeavy, 2));
  add("icon-128", Icon(128, fonts.icon, "S", 12, Weight::kHeavy, 4));
  add("icon-256", Icon(256, fonts.icon, "S", 24, Weight::kHeavy, 8));
  add("about-icon", Icon(32, fonts.small, "G2", 3, Weight::kRegular));
  add("hand-cursor", HandCursor());
  return pictures;
}

Image DrawContactSheet(const std::vector<Artwork>& sheets, const std::vector<Artwork>& pictures,
                       const ConsoleFont& label_font) {
  constexpr int kMargin = 16;
  constexpr int kLabelHeight = 20;
  constexpr int kColumn = kSheetSize + 2 + kMargin;
  constexpr int kRow = kLabelHeight + kSheetSize + 2 + kMargin;
  constexpr int kTitle = 28;
  constexpr int kIconRow = kLabelHeight + 256 + 2 + kMargin;
  // The pictures take two columns: beside the last sheet when its row has
  // room for them, else on a row of their own.
  const int count = static_cast<int>(sheets.size());
  const int in_last_row = count % 4;
  const bool beside = in_last_row != 0 && in_last_row <= 2;
  const int picture_row = (count + 3) / 4 - (beside ? 1 : 0);
  const int picture_column = beside ? in_last_row : 0;
  Image image(kMargin + 4 * kColumn, kMargin + kTitle + (picture_row + 1) * kRow + kIconRow,
              Opaque(kBackdrop));
  Label(image, label_font, "Sigilcraft G2: the character sheets and pictures sheetgen draws",
        kMargin, kMargin);
  const int top = kMargin + kTitle;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const int x = kMargin + static_cast<int>(i % 4) * kColumn;
    const int y = top + static_cast<int>(i / 4) * kRow;
    Label(image, label_font, sheets[i].path, x, y);
    Framed(image, sheets[i].image, x + 1, y + kLabelHeight + 1, 1);
  }
  // The pictures, twice their size.
  const int px = kMargin + picture_column * kColumn + 1;
  const int py = top + picture_row * kRow;
  Label(image, label_font, "pictures/ (shown 2x)", px, py);
  const Image panel = PanelMock(pictures);
  Framed(image, panel, px, py + kLabelHeight + 1, 2);
  const int bx = px + panel.width() * 2 + kMargin;
  Label(image, label_font, "banner", bx, py + kLabelHeight);
  Framed(image, Find(pictures, "banner"), bx, py + 2 * kLabelHeight, 2);
  int ix = bx;
  const int iy = py + 2 * kLabelHeight + 62 + kMargin;
  struct Shown {
    std::string_view name;
    std::string_view label;
  };
  for (const Shown& shown : {Shown{"icon-32", "icon"}, Shown{"icon-16", "16"},
                             Shown{"about-icon", "about"}, Shown{"hand-cursor", "cursor"}}) {
    const Image& picture = Find(pictures, shown.name);
    Label(image, label_font, shown.label, ix, iy);
    Framed(image, OnChecker(picture), ix, iy + kLabelHeight, 2);
    ix +=
        std::max(picture.width() * 2, static_cast<int>(shown.label.size()) * label_font.advance()) +
        kMargin;
  }
  // The program's icon at every size the desktop gets, at their own size,
  // bottoms aligned as a menu or a dock would show them side by side.
  const int dy = top + (picture_row + 1) * kRow;
  Label(image, label_font, "the program's icon for the desktop (shown 1x)", kMargin, dy);
  int dx = kMargin + 1;
  const int bottom = dy + kLabelHeight + 1 + 256;
  for (std::string_view name :
       {"icon-16", "icon-32", "icon-48", "icon-64", "icon-128", "icon-256"}) {
    const Image& picture = Find(pictures, name);
    Framed(image, OnChecker(picture), dx, bottom - picture.height(), 1);
    dx += picture.width() + kMargin;
  }
  return image;
}

}  // namespace sigil::sheetgen
