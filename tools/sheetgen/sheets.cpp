// SPDX-License-Identifier: MIT
#include "tools/sheetgen/sheets.h"

#include <array>
#include <string_view>

#include "core/name/char_table.h"
#include "core/text/cp1252.h"
#include "tools/sheetgen/glyph_art.h"

namespace sigil::sheetgen {
namespace {

// A glyph's colour from its top row to its bottom row.
struct Shade {
  Rgb top;
  Rgb bottom;
};

constexpr Shade Flat(Rgb c) { return {c, c}; }

struct Colors {
  Shade text;
  Shade alt;
  Shade dim;
  Rgb shadow;
};

// The shades run over the height of a capital letter in the cell.
constexpr int kShadeTop = 3;
constexpr int kShadeBottom = 12;

Rgb ShadeAt(const Shade& shade, int y) {
  return Mix(shade.top, shade.bottom,
             static_cast<double>(y - kShadeTop) / static_cast<double>(kShadeBottom - kShadeTop));
}

enum class Face {
  kQuake3,       // Windows-1252 text; the control bytes as the Quake fonts' pictures
  kQuakeEngine,  // the Quake-family console font: text, pictures, second-colour half
  kWindows,      // Windows-1252 text; control bytes as their abbreviations
  // The Jedi Knight games' console font, one 16 x 16 grid of Windows-1252
  // text (OpenJK codemp/client/cl_main.cpp and jk2mv src/client/cl_main.cpp
  // load gfx/2d/charsgrid_med; SCR_DrawSmallChar takes cell (byte & 255)).
  kJedi,
  // The same grid; the bytes above 127, which jk2mv's server reads as dots,
  // dim.
  kJediOutcast,
  // Warfork's console writes in a smooth proportional sans (source/
  // gameshared/q_shared.h, DEFAULT_SYSTEM_FONT_FAMILY "Droid Sans"), drawn
  // here with a free sans of the same kind, each glyph centred in its cell.
  // The cells a Warfork name cannot hold (its code table gives a space:
  // the control bytes, the client's refused bytes and every byte of 127 and
  // above) are greyed.
  kWarfork,
};

struct SheetPlan {
  std::string_view path;
  std::string_view title;
  Face face;
  const CharTable& (*table)();
  Colors colors;
};

// Quake III's colours are the saturated primaries (the blue lifted a little, or
// it would hardly show on black). Their shadow is neutral and
// dark; the black sheet turns it light, so black glyphs stay readable on the
// black grid as a dark face with a light edge.
constexpr Rgb kQuake3Shadow{0x30, 0x30, 0x30};

constexpr Colors Quake3Colors(Rgb face) {
  return {Flat(face), Flat(face), Flat(face), kQuake3Shadow};
}

constexpr Colors kQuake3Black{Flat({0x3C, 0x3C, 0x3C}),
                              Flat({0x3C, 0x3C, 0x3C}),
                              Flat({0x3C, 0x3C, 0x3C}),
                              {0xB8, 0xB8, 0xB8}};

// Quake: warm grey-white text, bronze-gold second colour.
constexpr Colors kQuakeColors{{{0xE6, 0xE2, 0xDA}, {0x98, 0x90, 0x86}},
                              {{0xF4, 0xC8, 0x70}, {0xA0, 0x62, 0x1E}},
                              {{0xE6, 0xE2, 0xDA}, {0x98, 0x90, 0x86}},
                              {0x2A, 0x20, 0x16}};
// Quake II: cool white text, green second colour.
constexpr Colors kQuake2Colors{{{0xFF, 0xFF, 0xFF}, {0xB0, 0xBA, 0xC4}},
                               {{0xA8, 0xFF, 0x88}, {0x1C, 0x9C, 0x24}},
                               {{0xFF, 0xFF, 0xFF}, {0xB0, 0xBA, 0xC4}},
                               {0x12, 0x28, 0x14}};
// Hexen II: parchment text, violet second colour.
constexpr Colors kHexen2Colors{{{0xF8, 0xE2, 0xA4}, {0xB4, 0x8A, 0x48}},
                               {{0xD8, 0xBC, 0xFF}, {0x6A, 0x40, 0xCC}},
                               {{0xF8, 0xE2, 0xA4}, {0xB4, 0x8A, 0x48}},
                               {0x26, 0x1A, 0x34}};
// Plain white text; symbols for non-characters in grey.
constexpr Colors kPlainColors{Flat({0xFF, 0xFF, 0xFF}),
                              Flat({0xFF, 0xFF, 0xFF}),
                              Flat({0x8C, 0x96, 0xA4}),
                              {0x30, 0x30, 0x30}};

// The Jedi Knight console: plain white text, its shadow a dark blue-grey.
constexpr Colors kJediColors{Flat({0xFF, 0xFF, 0xFF}),
                             Flat({0xFF, 0xFF, 0xFF}),
                             Flat({0x8C, 0x96, 0xA4}),
                             {0x1C, 0x22, 0x30}};

// Warfork's console: white text on a soft dark shadow; the cells no name can
// hold in grey.
constexpr Colors kWarforkColors{Flat({0xFF, 0xFF, 0xFF}),
                                Flat({0xFF, 0xFF, 0xFF}),
                                Flat({0x56, 0x5A, 0x62}),
                                {0x26, 0x26, 0x2A}};

// Every cell its own byte, so that the sheet shows the greyed cells too.
const CharTable& EveryByte() {
  static const CharTable table = [] {
    CharTable bytes;
    for (int cell = 0; cell < kCellCount; ++cell)
      bytes.Set(cell, std::string(1, static_cast<char>(cell)));
    return bytes;
  }();
  return table;
}

const std::array<SheetPlan, 16>& Plans() {
  static const std::array<SheetPlan, 16> specs = {{
      {"q3a/q3-white.gif", "Quake III ^7", Face::kQuake3, Quake3Table,
       Quake3Colors({0xFF, 0xFF, 0xFF})},
      {"q3a/q3-red.gif", "Quake III ^1", Face::kQuake3, Quake3Table,
       Quake3Colors({0xFF, 0x00, 0x00})},
      {"q3a/q3-black.gif", "Quake III ^0", Face::kQuake3, Quake3Table, kQuake3Black},
      {"q3a/q3-magenta.gif", "Quake III ^6", Face::kQuake3, Quake3Table,
       Quake3Colors({0xFF, 0x00, 0xFF})},
      {"q3a/q3-green.gif", "Quake III ^2", Face::kQuake3, Quake3Table,
       Quake3Colors({0x00, 0xFF, 0x00})},
      {"q3a/q3-yellow.gif", "Quake III ^3", Face::kQuake3, Quake3Table,
       Quake3Colors({0xFF, 0xFF, 0x00})},
      {"q3a/q3-blue.gif", "Quake III ^4", Face::kQuake3, Quake3Table,
       Quake3Colors({0x20, 0x40, 0xFF})},
      {"q3a/q3-cyan.gif", "Quake III ^5", Face::kQuake3, Quake3Table,
       Quake3Colors({0x00, 0xFF, 0xFF})},
      {"qw/quakeworld.gif", "QuakeWorld", Face::kQuakeEngine, QuakeEngineTable, kQuakeColors},
      {"q2/quake2.gif", "Quake II", Face::kQuakeEngine, QuakeEngineTable, kQuake2Colors},
      {"hex/hexen.gif", "Hexen II", Face::kQuakeEngine, QuakeEngineTable, kHexen2Colors},
      {"jumpgate/jumpgate.gif", "JumpGate", Face::kWindows, QuakeEngineTable, kPlainColors},
      {"generic/ascii.gif", "ICQ, StarCraft, UT", Face::kWindows, AsciiTable, kPlainColors},
      {"jka/jka-console.gif", "Jedi Academy", Face::kJedi, JediTable, kJediColors},
      {"jk2/jk2-console.gif", "Jedi Outcast", Face::kJediOutcast, JediTable, kJediColors},
      {"wf/wf-console.gif", "Warfork", Face::kWarfork, EveryByte, kWarforkColors},
  }};
  return specs;
}

bool IsUndefinedInCp1252(unsigned char byte) {
  const char32_t code_point = Cp1252ToCodePoint(byte);
  return code_point >= 0x80 && code_point < 0xA0;
}

// A text glyph in the middle of the cell's clear area (columns and rows 1 to
// 15, the last of them for the shadow).
Mask TextCell(const ConsoleFont& font, char32_t code_point) {
  Mask cell(kCell, kCell);
  if (auto glyph = font.Glyph(code_point)) {
    cell.Draw(*glyph, 1 + (kCell - 1 - (font.advance() + 1)) / 2, 1);
  }
  return cell;
}

// A glyph of a proportional face centred in the cell's clear area, one row
// down from the top.
Mask SansCell(const ConsoleFont& sans, char32_t code_point) {
  Mask cell(kCell, kCell);
  if (auto glyph = sans.InkGlyph(code_point, kCell - 2)) {
    cell.Draw(*glyph, 1 + (kCell - 1 - (glyph->width() + 1)) / 2, 1);
  }
  return cell;
}

CellArt ArtFor(Face face, const ConsoleFont& font, const ConsoleFont& sans, unsigned char byte) {
  CellArt art;
  switch (face) {
    case Face::kQuake3:
      if (byte < 0x20 || byte == 0x7F) {
        art = QuakePictureCell(byte);
        art.ink = Ink::kText;
      } else if (IsUndefinedInCp1252(byte)) {
        art.body = UndefinedByteBox(byte);
      } else {
        art.body = TextCell(font, Cp1252ToCodePoint(byte));
      }
      return art;
    case Face::kQuakeEngine:
      if (IsQuakePictureByte(byte)) return QuakePictureCell(byte);
      art.body = TextCell(font, byte & 0x7F);
      art.ink = byte >= 0x80 ? Ink::kAlt : Ink::kText;
      return art;
    case Face::kWindows:
      if (byte < 0x20 || byte == 0x7F) {
        art.body = ControlPicture(byte);
        art.ink = Ink::kDim;
      } else if (IsUndefinedInCp1252(byte)) {
        art.body = UndefinedByteBox(byte);
        art.ink = Ink::kDim;
      } else if (byte == 0xA0) {
        art.body = VisibleSpace();
        art.ink = Ink::kDim;
      } else {
        art.body = TextCell(font, Cp1252ToCodePoint(byte));
      }
      return art;
    case Face::kJedi:
    case Face::kJediOutcast:
      if (byte == 0x7F) {
        art.body = ControlPicture(byte);
        art.ink = Ink::kDim;
      } else {
        art.body = TextCell(font, Cp1252ToCodePoint(byte));
        if (face == Face::kJediOutcast && byte > 0x7F) art.ink = Ink::kDim;
      }
      return art;
    case Face::kWarfork:
      if (byte < 0x20 || byte == 0x7F) {
        art.body = ControlPicture(byte);
      } else if (IsUndefinedInCp1252(byte)) {
        art.body = UndefinedByteBox(byte);
      } else if (byte == 0xA0) {
        art.body = VisibleSpace();
      } else {
        art.body = SansCell(sans, Cp1252ToCodePoint(byte));
      }
      if (WarforkTable()[byte] == " ") art.ink = Ink::kDim;
      return art;
  }
  return art;
}

// The bytes the Quake-family fonts leave blank, besides the two spaces.
bool QuakeFontShowsNothing(unsigned char byte) {
  return byte == 0x00 || byte == 0x0C || byte == 0x8A || byte == 0x8C || (byte & 0x7F) == 0x20;
}

void CheckCell(const SheetPlan& plan, int cell, const CellArt& art, bool must_show_ink,
               std::vector<std::string>* problems) {
  const std::string where = std::string(plan.path) + " cell " + std::to_string(cell) + ": ";
  if (art.body.Spilled()) problems->push_back(where + "drawing runs outside the cell");
  for (int i = 0; i < kCell; ++i) {
    if (art.body.At(i, 0)) {
      problems->push_back(where + "ink in the top row");
      break;
    }
  }
  for (int i = 0; i < kCell; ++i) {
    if (art.body.At(0, i) && art.join != Join::kLeft) {
      problems->push_back(where + "ink in the left column");
      break;
    }
  }
  if (must_show_ink && art.body.Empty()) problems->push_back(where + "shows nothing");
}

void PaintCell(Image& sheet, int cell, const CellArt& art, const Colors& colors) {
  const int ox = kCell * (cell % 16);
  const int oy = kCell * (cell / 16);
  // The drop shadow, one pixel down and right of the ink; a bar piece that
  // joins its left neighbour also carries the shadow of that neighbour's last column.
  for (int y = 0; y < kCell; ++y) {
    for (int x = -1; x < kCell; ++x) {
      const bool ink = x < 0 ? art.join == Join::kLeft && art.body.At(0, y) : art.body.At(x, y);
      if (!ink || x + 1 >= kCell || y + 1 >= kCell || art.body.At(x + 1, y + 1)) continue;
      sheet.Set(ox + x + 1, oy + y + 1, Opaque(colors.shadow));
    }
  }
  const Shade& shade = art.ink == Ink::kAlt   ? colors.alt
                       : art.ink == Ink::kDim ? colors.dim
                                              : colors.text;
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      if (art.body.At(x, y)) sheet.Set(ox + x, oy + y, Opaque(ShadeAt(shade, y)));
    }
  }
}

Image DrawSheet(const SheetPlan& plan, const ConsoleFont& font, const ConsoleFont& sans,
                std::vector<std::string>* problems) {
  Image sheet(kSheetSize, kSheetSize, Opaque(kBlack));
  const CharTable& table = plan.table();
  for (int cell = 0; cell < kCellCount; ++cell) {
    const std::string& code = table[cell];
    if (code.find_first_not_of(' ') == std::string::npos) continue;  // a space: no ink
    if (code.size() != 1) {
      problems->push_back(std::string(plan.path) + " cell " + std::to_string(cell) +
                          ": a code of several bytes has no single glyph");
      continue;
    }
    const auto byte = static_cast<unsigned char>(code[0]);
    const CellArt art = ArtFor(plan.face, font, sans, byte);
    const bool must_show_ink = plan.face != Face::kQuakeEngine || !QuakeFontShowsNothing(byte);
    CheckCell(plan, cell, art, must_show_ink, problems);
    PaintCell(sheet, cell, art, plan.colors);
  }
  return sheet;
}

}  // namespace

std::vector<Artwork> DrawSheets(const ConsoleFont& font, const ConsoleFont& sans,
                                std::vector<std::string>* problems) {
  std::vector<Artwork> sheets;
  for (const SheetPlan& plan : Plans()) {
    sheets.push_back(
        {std::string(plan.path), std::string(plan.title), DrawSheet(plan, font, sans, problems)});
  }
  return sheets;
}

}  // namespace sigil::sheetgen
