// SPDX-License-Identifier: MIT
#include "core/games/typing_map.h"

#include "core/text/cp1252.h"

namespace sigil {

TypingMap::TypingMap() { cells_.fill(kNone); }

TypingMap::TypingMap(const CodeTableEntry& entry) : TypingMap() {
  if (entry.encoding == TextEncoding::kUtf8) {
    utf8_ = true;
    return;
  }
  if (entry.cell_spells_number) {
    for (int b = 0; b < kCellCount; ++b) cells_[b] = static_cast<std::int16_t>(b);
    return;
  }
  const CharTable& table = entry.table();
  // Backwards, so that the first cell in reading order is the one kept...
  for (int cell = kCellCount - 1; cell >= 0; --cell) {
    const std::string& code = table[cell];
    if (code.size() == 1)
      cells_[static_cast<unsigned char>(code[0])] = static_cast<std::int16_t>(cell);
  }
  // ...unless the cell of the byte's own number yields it.
  for (int b = 0; b < kCellCount; ++b) {
    const std::string& code = table[b];
    if (code.size() == 1 && static_cast<unsigned char>(code[0]) == b) {
      cells_[b] = static_cast<std::int16_t>(b);
    }
  }
}

std::optional<int> TypingMap::CellFor(char32_t character) const {
  if (utf8_) {
    if (character >= 0x20 && character < 0x7F) return static_cast<int>(character);
    if (character >= 0xE000 && character <= 0xE0FF) return static_cast<int>(character - 0xE000);
    return std::nullopt;
  }
  const std::optional<unsigned char> byte = CodePointToCp1252(character);
  if (!byte || cells_[*byte] == kNone) return std::nullopt;
  return cells_[*byte];
}

}  // namespace sigil
