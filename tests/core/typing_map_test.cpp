// SPDX-License-Identifier: MIT
#include "core/games/typing_map.h"

#include <gtest/gtest.h>

#include "core/text/cp1252.h"

namespace sigil {
namespace {

bool YieldsOnly(const CharTable& table, int cell, int byte) {
  return table[cell].size() == 1 && static_cast<unsigned char>(table[cell][0]) == byte;
}

// The rule for every byte of every table: the cell of the byte's number when
// it yields the byte, else the first that does, else none.
TEST(TypingMapTest, EveryByteFindsTheCellTheRuleNames) {
  for (const CodeTableKind kind :
       {CodeTableKind::kQuake3, CodeTableKind::kQuakeEngine, CodeTableKind::kAscii}) {
    const CharTable& table = TableOf(kind);
    const TypingMap map(TableEntryOf(kind));
    for (int b = 0; b < kCellCount; ++b) {
      SCOPED_TRACE(::testing::Message() << "table " << static_cast<int>(kind) << ", byte " << b);
      std::optional<int> expected;
      if (YieldsOnly(table, b, b)) {
        expected = b;
      } else {
        for (int cell = 0; cell < kCellCount && !expected; ++cell) {
          if (YieldsOnly(table, cell, b)) expected = cell;
        }
      }
      EXPECT_EQ(map.CellFor(Cp1252ToCodePoint(static_cast<unsigned char>(b))), expected);
    }
  }
  const TypingMap hex(TableEntryOf(CodeTableKind::kQuake2Hex));
  for (int b = 0; b < kCellCount; ++b) {
    EXPECT_EQ(hex.CellFor(Cp1252ToCodePoint(static_cast<unsigned char>(b))), b);
  }
}

TEST(TypingMapTest, Examples) {
  const TypingMap quake3(TableEntryOf(CodeTableKind::kQuake3));
  const TypingMap ascii(TableEntryOf(CodeTableKind::kAscii));
  EXPECT_EQ(quake3.CellFor(U'A'), 65);
  EXPECT_EQ(ascii.CellFor(U'A'), 64);  // cell n holds byte n + 1
  EXPECT_EQ(quake3.CellFor(U'"'), std::nullopt) << "cell 34 yields a tilde";
  EXPECT_EQ(quake3.CellFor(U'~'), 126);
  EXPECT_EQ(quake3.CellFor(U'\''), 39) << "not cell 96, which also yields it";
  EXPECT_EQ(quake3.CellFor(U'\u20AC'), 0x80);          // the euro sign, byte 80
  EXPECT_EQ(quake3.CellFor(U'\u0100'), std::nullopt);  // no Windows-1252 byte
  EXPECT_EQ(TypingMap().CellFor(U'A'), std::nullopt);
}

}  // namespace
}  // namespace sigil
