// SPDX-License-Identifier: MIT
#pragma once

// Typing a name: which grid cell a typed character places in a mode, so that
// a keystroke does what a click on that cell does.

#include <array>
#include <cstdint>
#include <optional>

#include "core/char_table.h"
#include "core/mode_catalogue.h"

namespace sigil {

class TypingMap {
 public:
  TypingMap();  // no character places anything
  explicit TypingMap(const CodeTableEntry& entry);

  // The cell for a typed character: with b its Windows-1252 byte, cell b when
  // its code is that one byte, else the first cell (in reading order) whose
  // code is; in a table whose codes spell the cell's number, cell b. Nothing for
  // a character Windows-1252 lacks or no cell yields.
  [[nodiscard]] std::optional<int> CellFor(char32_t character) const;

 private:
  static constexpr std::int16_t kNone = -1;
  std::array<std::int16_t, 256> cells_;  // by byte; looked up, never searched
};

}  // namespace sigil
