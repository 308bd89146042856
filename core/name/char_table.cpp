// SPDX-License-Identifier: MIT
#include "core/name/char_table.h"

#include <utility>

namespace sigil {
namespace {

std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }

CharTable IdentityWith(std::initializer_list<std::pair<int, std::string>> exceptions) {
  CharTable table;
  for (int cell = 0; cell < kCellCount; ++cell) table.Set(cell, Byte(cell));
  for (const auto& [cell, code] : exceptions) table.Set(cell, code);
  return table;
}

CharTable MakeQuake3Table() {
  // Quake III turns these bytes into blanks or refuses them in a name, so the
  // cells give a space; the double quote would end the name's quoting, so it
  // becomes a tilde, and the grave accent an apostrophe.
  CharTable table = IdentityWith({{9, "   "}, {4, Byte(0x03)}, {34, "~"}, {96, "'"}});
  for (int cell : {0x00, 0x05, 0x0A, 0x0C, 0x0D, 0x16, 0x1B, 0x3A, 0x5F, 0x84, 0x89, 0x8A, 0x8C,
                   0x9B, 0xA0, 0xFF}) {
    table.Set(cell, " ");
  }
  return table;
}

CharTable MakeQuakeEngineTable() {
  return IdentityWith({{0x00, Byte(0x05)},
                       {0x09, Byte(0x0A)},
                       {0x0A, Byte(0x22)},
                       {0x0D, Byte(0x0E)},
                       {0x1A, Byte(0x9A)},
                       {0x60, Byte(0x27)},
                       {0x7F, Byte(0xA6)},
                       {0xA0, Byte(0x20)},
                       {0xA2, Byte(0x22)},
                       {0xFE, Byte(0xA6)},
                       {0xFF, Byte(0xA0)}});
}

CharTable MakeHexTable() {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  CharTable table;
  for (int cell = 0; cell < kCellCount; ++cell) {
    table.Set(cell, std::string{kDigits[cell / 16], kDigits[cell % 16]});
  }
  return table;
}

// DarkPlaces with utf8_enable on (gl_draw.c, DrawQ_String_Scale): U+E000
// to U+E0FF draw conchars cell (character - 0xE000), the font's own glyphs
// for printable ASCII; the caret is written as the pair that draws one.
CharTable MakeDarkPlacesTable() {
  CharTable table;
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (cell == '^') {
      table.Set(cell, "^^");
    } else if (cell >= 0x20 && cell < 0x7F) {
      table.Set(cell, Byte(cell));
    } else {
      const int cp = 0xE000 + cell;  // three UTF-8 bytes: EE 80..83 80..BF
      table.Set(cell,
                {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (cp & 0x3F))});
    }
  }
  return table;
}

// The Jedi Knight games: byte n, but a space for the bytes no name keeps.
// The client refuses a userinfo value with a backslash, a semicolon or a
// double quote (OpenJK codemp/qcommon/q_shared.c and jk2mv src/qcommon/
// q_shared.cpp, Info_SetValueForKey); the server reads '%' as '.' (both
// engines' msg.cpp, MSG_ReadString); Jedi Academy drops the control bytes and
// 0x81, 0x8D, 0x8F, 0x90, 0x9D, 0xA0 and 0xAD (codemp/game/g_client.c,
// ClientCleanName), and a line feed or carriage return would end the line
// that sets the name.
CharTable MakeJediTable() {
  CharTable table = IdentityWith({});
  for (int cell = 0; cell < 0x20; ++cell) table.Set(cell, " ");
  for (const int cell :
       {int{'"'}, int{'%'}, int{';'}, int{'\\'}, 0x81, 0x8D, 0x8F, 0x90, 0x9D, 0xA0, 0xAD}) {
    table.Set(cell, " ");
  }
  return table;
}

// Warfork (github.com/Warfork/warfork-qfusion): the game drops every byte of
// 127 and above from a name (source/game/p_client.cpp, strip_highchars, in
// G_SanitizeUserString), and the client refuses a name cvar holding a
// backslash, a double quote or a semicolon (source/qcommon/cvar.c,
// Cvar_InfoValidate), so those cells and the control bytes give a space. Its
// text drawing reads "^^" as one caret (source/gameshared/q_shared.c,
// Q_GrabCharFromColorString), so the caret is written as that pair.
CharTable MakeWarforkTable() {
  CharTable table;
  for (int cell = 0x20; cell < 0x7F; ++cell) table.Set(cell, Byte(cell));
  for (const int cell : {int{'"'}, int{';'}, int{'\\'}}) table.Set(cell, " ");
  table.Set('^', "^^");
  return table;
}

CharTable MakeAsciiTable() {
  CharTable table;
  for (int cell = 0; cell < kCellCount - 1; ++cell) table.Set(cell, Byte(cell + 1));
  table.Set(kCellCount - 1, " ");
  return table;
}

}  // namespace

CharTable::CharTable() { codes_.fill(" "); }

const CharTable& Quake3Table() {
  static const CharTable table = MakeQuake3Table();
  return table;
}

const CharTable& QuakeEngineTable() {
  static const CharTable table = MakeQuakeEngineTable();
  return table;
}

const CharTable& HexTable() {
  static const CharTable table = MakeHexTable();
  return table;
}

const CharTable& DarkPlacesTable() {
  static const CharTable table = MakeDarkPlacesTable();
  return table;
}

const CharTable& JediTable() {
  static const CharTable table = MakeJediTable();
  return table;
}

const CharTable& WarforkTable() {
  static const CharTable table = MakeWarforkTable();
  return table;
}

const CharTable& AsciiTable() {
  static const CharTable table = MakeAsciiTable();
  return table;
}

std::optional<int> CellForByte(const CharTable& table, unsigned char byte) {
  const auto is_byte = [byte](const std::string& code) {
    return code.size() == 1 && static_cast<unsigned char>(code[0]) == byte;
  };
  if (is_byte(table[byte])) return byte;
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (is_byte(table[cell])) return cell;
  }
  return std::nullopt;
}

}  // namespace sigil
