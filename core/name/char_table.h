// SPDX-License-Identifier: MIT
#pragma once

// The code tables: what each of the 256 cells of a character sheet contributes
// to a name, as bytes of the mode's text encoding (one to three of them, never
// none): Windows-1252, or UTF-8 in the DarkPlaces table.

#include <array>
#include <optional>
#include <string>

namespace sigil {

inline constexpr int kCellCount = 256;

class CharTable {
 public:
  CharTable();  // every cell a single space

  [[nodiscard]] const std::string& operator[](int cell) const { return codes_[cell]; }
  void Set(int cell, std::string code) { codes_[cell] = std::move(code); }

  friend bool operator==(const CharTable&, const CharTable&) = default;

 private:
  std::array<std::string, kCellCount> codes_;
};

// Quake III: Arena: byte n, but for the cells the game cannot take in a name.
[[nodiscard]] const CharTable& Quake3Table();
// QuakeWorld, Quake II, Hexen II, JumpGate: byte n with eleven remappings.
[[nodiscard]] const CharTable& QuakeEngineTable();
// RivCTF/Viking Server Quake II mods: the cell number as two upper-case hex digits.
[[nodiscard]] const CharTable& HexTable();
// Xonotic and other DarkPlaces games: printable ASCII as itself (the caret
// doubled), every other cell its private-use character U+E000 + n in UTF-8.
[[nodiscard]] const CharTable& DarkPlacesTable();
// Jedi Academy and Jedi Outcast: byte n, but a space for the cells no name
// can hold.
[[nodiscard]] const CharTable& JediTable();
// Warfork: printable ASCII as itself (the caret doubled), a space for every
// other cell and for the bytes its client refuses in a name.
[[nodiscard]] const CharTable& WarforkTable();
// ICQ, StarCraft, Unreal Tournament: byte n + 1, the last cell a space.
[[nodiscard]] const CharTable& AsciiTable();

// The cell a single byte stands for, as typing and reading a name find it:
// cell `byte` when its code is that one byte, else the first cell in reading
// order whose code is exactly that byte; nothing when no cell yields it.
[[nodiscard]] std::optional<int> CellForByte(const CharTable& table, unsigned char byte);

}  // namespace sigil
