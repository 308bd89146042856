// SPDX-License-Identifier: MIT
#pragma once

// Typing a name: which grid cell a typed character places in a mode, so that
// a keystroke does what a click on that cell does.

#include <array>
#include <cstdint>
#include <optional>

#include "core/games/mode_catalogue.h"
#include "core/name/char_table.h"

namespace sigil {

class TypingMap {
 public:
  TypingMap();  // no character places anything
  explicit TypingMap(const CodeTableEntry& entry);

  // The cell for a typed character: with b its Windows-1252 byte, cell b when
  // its code is that one byte, else the first cell (in reading order) whose
  // code is; in a table whose codes spell the cell's number, cell b. In a
  // UTF-8 table, printable ASCII is its own cell and U+E000 + n cell n.
  // Nothing for a character the table's encoding lacks or no cell yields.
  [[nodiscard]] std::optional<int> CellFor(char32_t character) const;

 private:
  static constexpr std::int16_t kNone = -1;
  bool utf8_ = false;
  std::array<std::int16_t, 256> cells_;  // by byte; looked up, never searched
};

}  // namespace sigil
