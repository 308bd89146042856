// SPDX-License-Identifier: MIT
#include "tools/sheetgen/glyph_art.h"

#include <array>
#include <string>
#include <string_view>

namespace sigil::sheetgen {
namespace {

enum class Shape {
  kBlank,
  kSolidBlock,
  kCheckerBlock,
  kHollowBlock,
  kCentreBlock,
  kDiagonalBlock,
  kHalfBlock,
  kSmallBlock,
  kStripedBlock,
  kCursorBlock,
  kDot,
  kBullet,
  kRing,
  kTinyDot,
  kTab,
  kLineFeed,
  kReturn,
  kOpenBracket,
  kCloseBracket,
  kDigit,
  kBarLeft,
  kBarMiddle,
  kBarRight,
  kArrowLeft,
  kArrowRight,
};

struct Picture {
  Shape shape;
  int digit = 0;
};

// What each picture byte shows, after the table of what the Quake engines
// print for these bytes in their logs.
Picture PictureOf(unsigned char byte) {
  if (byte >= 18 && byte <= 27) return {Shape::kDigit, byte - 18};
  if (byte >= 146 && byte <= 155) return {Shape::kDigit, byte - 146};
  switch (byte) {
    case 1:
      return {Shape::kSolidBlock};
    case 2:
      return {Shape::kCheckerBlock};
    case 3:
    case 131:
      return {Shape::kHollowBlock};
    case 4:
    case 132:
      return {Shape::kCentreBlock};
    case 5:
    case 133:
      return {Shape::kDot};
    case 6:
    case 134:
      return {Shape::kDiagonalBlock};
    case 7:
    case 135:
      return {Shape::kHalfBlock};
    case 8:
    case 136:
      return {Shape::kSmallBlock};
    case 9:
      return {Shape::kTab};
    case 10:
      return {Shape::kLineFeed};
    case 11:
    case 139:
      return {Shape::kCursorBlock};
    case 13:
      return {Shape::kReturn};
    case 14:
    case 142:
      return {Shape::kBullet};
    case 15:
    case 143:
      return {Shape::kRing};
    case 16:
    case 144:
      return {Shape::kOpenBracket};
    case 17:
    case 145:
      return {Shape::kCloseBracket};
    case 28:
    case 156:
      return {Shape::kTinyDot};
    case 29:
    case 128:
    case 157:
      return {Shape::kBarLeft};
    case 30:
    case 129:
    case 158:
      return {Shape::kBarMiddle};
    case 31:
    case 130:
    case 159:
      return {Shape::kBarRight};
    case 127:
    case 255:
      return {Shape::kArrowLeft};
    case 137:
      return {Shape::kStripedBlock};
    case 141:
      return {Shape::kArrowRight};
    default:
      return {Shape::kBlank};  // 0, 12, 138, 140
  }
}

// The blocky scoreboard digits, drawn at double size.
constexpr std::array<std::array<std::string_view, 5>, 10> kGoldDigits = {{
    {"####", "#..#", "#..#", "#..#", "####"},
    {".##.", "..#.", "..#.", "..#.", ".###"},
    {"####", "...#", "####", "#...", "####"},
    {"####", "...#", ".###", "...#", "####"},
    {"#..#", "#..#", "####", "...#", "...#"},
    {"####", "#...", "####", "...#", "####"},
    {"####", "#...", "####", "#..#", "####"},
    {"####", "...#", "..#.", ".#..", ".#.."},
    {"####", "#..#", "####", "#..#", "####"},
    {"####", "#..#", "####", "...#", "####"},
}};

// The blocks share one 8 x 8 square, level with the capital letters.
constexpr int kBlockX = 4;
constexpr int kBlockY = 4;
constexpr int kBlockSize = 8;

void DrawPicture(Picture picture, Mask& m) {
  switch (picture.shape) {
    case Shape::kBlank:
      return;
    case Shape::kSolidBlock:
      m.FillRect(kBlockX, kBlockY, kBlockSize, kBlockSize);
      return;
    case Shape::kCheckerBlock:
      for (int y = 0; y < kBlockSize; ++y) {
        for (int x = 0; x < kBlockSize; ++x) {
          if ((x + y) % 2 == 0) m.Set(kBlockX + x, kBlockY + y);
        }
      }
      return;
    case Shape::kHollowBlock:
      m.FillRect(kBlockX, kBlockY, kBlockSize, kBlockSize);
      for (int y = 2; y < kBlockSize - 2; ++y) {
        for (int x = 2; x < kBlockSize - 2; ++x) m.Clear(kBlockX + x, kBlockY + y);
      }
      return;
    case Shape::kCentreBlock:
      m.FillRect(kBlockX, kBlockY, kBlockSize, kBlockSize);
      for (int y = 1; y < kBlockSize - 1; ++y) {
        for (int x = 1; x < kBlockSize - 1; ++x) m.Clear(kBlockX + x, kBlockY + y);
      }
      m.FillRect(kBlockX + 3, kBlockY + 3, 2, 2);
      return;
    case Shape::kDiagonalBlock:
      for (int y = 0; y < kBlockSize; ++y) {
        for (int x = 0; x < kBlockSize; ++x) {
          const bool edge = x == 0 || y == 0 || x == kBlockSize - 1 || y == kBlockSize - 1;
          if (edge || (x + y) % 3 == 0) m.Set(kBlockX + x, kBlockY + y);
        }
      }
      return;
    case Shape::kHalfBlock:
      m.FillRect(kBlockX, kBlockY, kBlockSize, kBlockSize / 2);
      for (int y = kBlockSize / 2; y < kBlockSize; ++y) {
        for (int x = 0; x < kBlockSize; ++x) {
          if ((x + y) % 2 == 0) m.Set(kBlockX + x, kBlockY + y);
        }
      }
      return;
    case Shape::kSmallBlock:
      m.FillRect(kBlockX + 2, kBlockY + 2, 4, 4);
      return;
    case Shape::kStripedBlock:
      for (int y = 0; y < kBlockSize; y += 2) m.FillRect(kBlockX, kBlockY + y, kBlockSize, 1);
      return;
    case Shape::kCursorBlock:
      m.FillRect(5, 2, 6, 12);
      return;
    case Shape::kDot:
      m.Stamp(6, 6, {".##.", "####", "####", ".##."});
      return;
    case Shape::kBullet:
      m.Stamp(5, 5, {".####.", "######", "######", "######", "######", ".####."});
      return;
    case Shape::kRing:
      m.Stamp(kBlockX, kBlockY,
              {"..####..", ".######.", "###..###", "##....##", "##....##", "###..###", ".######.",
               "..####.."});
      return;
    case Shape::kTinyDot:
      m.FillRect(7, 7, 2, 2);
      return;
    case Shape::kTab:
      m.Stamp(3, 5,
              {"......#..#", "......##.#", "########.#", "########.#", "......##.#", "......#..#"});
      return;
    case Shape::kLineFeed:
      m.Stamp(4, 2,
              {"...##...", "...##...", "...##...", "...##...", "...##...", "...##...", "...##...",
               "#..##..#", "##.##.##", ".######.", "..####..", "...##..."});
      return;
    case Shape::kReturn:
      m.Stamp(3, 3,
              {".......##", ".......##", ".......##", "..#....##", ".##....##", "#########",
               "#########", ".##......", "..#......"});
      return;
    case Shape::kOpenBracket:
      m.Stamp(5, 2,
              {"#####", "#####", "##", "##", "##", "##", "##", "##", "##", "##", "#####", "#####"});
      return;
    case Shape::kCloseBracket:
      m.Stamp(5, 2,
              {"#####", "#####", "...##", "...##", "...##", "...##", "...##", "...##", "...##",
               "...##", "#####", "#####"});
      return;
    case Shape::kDigit: {
      const auto& rows = kGoldDigits[static_cast<std::size_t>(picture.digit)];
      for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 4; ++x) {
          if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#') {
            m.FillRect(4 + 2 * x, 3 + 2 * y, 2, 2);
          }
        }
      }
      return;
    }
    // The bar pieces fill the cell's width where they meet, so a row of them
    // reads as one unbroken bar, as in the games' menus and scoreboards.
    case Shape::kBarLeft:
      m.Stamp(0, 5,
              {"...#############", "..##############", ".###############", ".###############",
               "..##############", "...#############"});
      return;
    case Shape::kBarMiddle:
      m.FillRect(0, 5, kCell, 6);
      return;
    case Shape::kBarRight:
      m.Stamp(0, 5,
              {"#############", "##############", "###############", "###############",
               "##############", "#############"});
      return;
    case Shape::kArrowLeft:
      m.Stamp(3, 4,
              {"...#.......", "..##.......", ".##########", "###########", "###########",
               ".##########", "..##.......", "...#......."});
      return;
    case Shape::kArrowRight:
      m.Stamp(2, 4,
              {".......#...", ".......##..", "##########.", "###########", "###########",
               "##########.", ".......##..", ".......#..."});
      return;
  }
}

struct TinyGlyph {
  char c;
  std::array<std::string_view, 5> rows;
};

// Small capitals, 3 pixels wide (M, N and W need 5), 5 tall.
const std::array<TinyGlyph, 37>& TinyFont() {
  static const std::array<TinyGlyph, 37> font = {{
      {'A', {".#.", "#.#", "###", "#.#", "#.#"}},
      {'B', {"##.", "#.#", "##.", "#.#", "##."}},
      {'C', {".##", "#..", "#..", "#..", ".##"}},
      {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
      {'E', {"###", "#..", "##.", "#..", "###"}},
      {'F', {"###", "#..", "##.", "#..", "#.."}},
      {'G', {".##", "#..", "#.#", "#.#", ".##"}},
      {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
      {'I', {"###", ".#.", ".#.", ".#.", "###"}},
      {'J', {"..#", "..#", "..#", "#.#", ".#."}},
      {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}},
      {'L', {"#..", "#..", "#..", "#..", "###"}},
      {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
      {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#"}},
      {'O', {".#.", "#.#", "#.#", "#.#", ".#."}},
      {'P', {"##.", "#.#", "##.", "#..", "#.."}},
      {'Q', {"###", "#.#", "#.#", "###", "..#"}},
      {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
      {'S', {".##", "#..", ".#.", "..#", "##."}},
      {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
      {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
      {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
      {'W', {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
      {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
      {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},
      {'Z', {"###", "..#", ".#.", "#..", "###"}},
      {'0', {"###", "#.#", "#.#", "#.#", "###"}},
      {'1', {".#.", "##.", ".#.", ".#.", "###"}},
      {'2', {"##.", "..#", ".#.", "#..", "###"}},
      {'3', {"##.", "..#", ".#.", "..#", "##."}},
      {'4', {"#.#", "#.#", "###", "..#", "..#"}},
      {'5', {"###", "#..", "##.", "..#", "##."}},
      {'6', {".##", "#..", "###", "#.#", "###"}},
      {'7', {"###", "..#", ".#.", ".#.", ".#."}},
      {'8', {"###", "#.#", "###", "#.#", "###"}},
      {'9', {"###", "#.#", "###", "..#", "##."}},
      {' ', {"..", "..", "..", "..", ".."}},
  }};
  return font;
}

const TinyGlyph* FindTiny(char c) {
  for (const TinyGlyph& glyph : TinyFont()) {
    if (glyph.c == c) return &glyph;
  }
  return nullptr;
}

int TinyWidth(const TinyGlyph& glyph) { return static_cast<int>(glyph.rows[0].size()); }

constexpr std::array<std::string_view, 32> kControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// Centres art of the given width (plus its shadow column) in the cell's clear area.
int CentredX(int width) { return 1 + (kCell - 1 - (width + 1)) / 2; }

}  // namespace

bool IsQuakePictureByte(unsigned char byte) {
  const unsigned char low = byte & 0x7F;
  return low < 0x20 || low == 0x7F || (byte >= 0x80 && byte < 0xA0);
}

CellArt QuakePictureCell(unsigned char byte) {
  CellArt art;
  const Picture picture = PictureOf(byte);
  DrawPicture(picture, art.body);
  const bool second_half = byte >= 0x80;
  const bool gold = picture.shape == Shape::kDigit || picture.shape == Shape::kOpenBracket ||
                    picture.shape == Shape::kCloseBracket;
  art.ink = second_half || gold ? Ink::kAlt : Ink::kText;
  art.join = picture.shape == Shape::kBarMiddle || picture.shape == Shape::kBarRight ? Join::kLeft
                                                                                     : Join::kNone;
  return art;
}

Mask TinyText(std::string_view text) {
  int width = 0;
  for (char c : text) {
    const TinyGlyph* glyph = FindTiny(c);
    if (glyph != nullptr) width += TinyWidth(*glyph) + 1;
  }
  Mask mask(width > 0 ? width - 1 : 0, 5);
  int x = 0;
  for (char c : text) {
    const TinyGlyph* glyph = FindTiny(c);
    if (glyph == nullptr) continue;
    mask.Stamp(x, 0, glyph->rows);
    x += TinyWidth(*glyph) + 1;
  }
  return mask;
}

Mask ControlPicture(unsigned char byte) {
  const std::string_view name = byte == 0x7F ? "DEL" : kControlNames[byte & 0x1F];
  const Mask text = TinyText(name);
  Mask cell(kCell, kCell);
  cell.Draw(text, CentredX(text.width()), 5);
  return cell;
}

Mask UndefinedByteBox(unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const Mask digits = TinyText(std::string{kHex[byte >> 4], kHex[byte & 0x0F]});
  Mask cell(kCell, kCell);
  // An 11 x 9 frame with a clear pixel between it and the digits.
  for (int x = 2; x <= 12; ++x) {
    cell.Set(x, 3);
    cell.Set(x, 11);
  }
  for (int y = 3; y <= 11; ++y) {
    cell.Set(2, y);
    cell.Set(12, y);
  }
  cell.Draw(digits, 4, 5);
  return cell;
}

Mask VisibleSpace() {
  Mask cell(kCell, kCell);
  cell.Stamp(3, 9, {"#.......#", "#.......#", "#########"});
  return cell;
}

}  // namespace sigil::sheetgen
