// SPDX-License-Identifier: MIT
#include "core/name/char_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace sigil {
namespace {

// The published tables, one row of sixteen entries per line.
// Row r holds cells 16r to 16r + 15.
constexpr const char* kQuake3Rows[16] = {
    "20 01 02 03 03 20 06 07 08 20 20 0B 20 20 0E 0F",
    "10 11 12 13 14 15 20 17 18 19 1A 20 1C 1D 1E 1F",
    "20 21 7E 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F",
    "30 31 32 33 34 35 36 37 38 39 20 3B 3C 3D 3E 3F",
    "40 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F",
    "50 51 52 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 20",
    "27 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F",
    "70 71 72 73 74 75 76 77 78 79 7A 7B 7C 7D 7E 7F",
    "80 81 82 83 20 85 86 87 88 20 20 8B 20 8D 8E 8F",
    "90 91 92 93 94 95 96 97 98 99 9A 20 9C 9D 9E 9F",
    "20 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF",
    "B0 B1 B2 B3 B4 B5 B6 B7 B8 B9 BA BB BC BD BE BF",
    "C0 C1 C2 C3 C4 C5 C6 C7 C8 C9 CA CB CC CD CE CF",
    "D0 D1 D2 D3 D4 D5 D6 D7 D8 D9 DA DB DC DD DE DF",
    "E0 E1 E2 E3 E4 E5 E6 E7 E8 E9 EA EB EC ED EE EF",
    "F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE 20",
};

// Row r holds cells 16r to 16r + 15.
constexpr const char* kQuakeEngineRows[16] = {
    "05 01 02 03 04 05 06 07 08 0A 22 0B 0C 0E 0E 0F",
    "10 11 12 13 14 15 16 17 18 19 9A 1B 1C 1D 1E 1F",
    "20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F",
    "30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F",
    "40 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F",
    "50 51 52 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F",
    "27 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F",
    "70 71 72 73 74 75 76 77 78 79 7A 7B 7C 7D 7E A6",
    "80 81 82 83 84 85 86 87 88 89 8A 8B 8C 8D 8E 8F",
    "90 91 92 93 94 95 96 97 98 99 9A 9B 9C 9D 9E 9F",
    "20 A1 22 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF",
    "B0 B1 B2 B3 B4 B5 B6 B7 B8 B9 BA BB BC BD BE BF",
    "C0 C1 C2 C3 C4 C5 C6 C7 C8 C9 CA CB CC CD CE CF",
    "D0 D1 D2 D3 D4 D5 D6 D7 D8 D9 DA DB DC DD DE DF",
    "E0 E1 E2 E3 E4 E5 E6 E7 E8 E9 EA EB EC ED EE EF",
    "F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD A6 A0",
};

// Row r holds cells 16r to 16r + 15.
constexpr const char* kHexRows[16] = {
    "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F",
    "10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F",
    "20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F",
    "30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F",
    "40 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F",
    "50 51 52 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F",
    "60 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F",
    "70 71 72 73 74 75 76 77 78 79 7A 7B 7C 7D 7E 7F",
    "80 81 82 83 84 85 86 87 88 89 8A 8B 8C 8D 8E 8F",
    "90 91 92 93 94 95 96 97 98 99 9A 9B 9C 9D 9E 9F",
    "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF",
    "B0 B1 B2 B3 B4 B5 B6 B7 B8 B9 BA BB BC BD BE BF",
    "C0 C1 C2 C3 C4 C5 C6 C7 C8 C9 CA CB CC CD CE CF",
    "D0 D1 D2 D3 D4 D5 D6 D7 D8 D9 DA DB DC DD DE DF",
    "E0 E1 E2 E3 E4 E5 E6 E7 E8 E9 EA EB EC ED EE EF",
    "F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF",
};

// Row r holds cells 16r to 16r + 15.
constexpr const char* kAsciiRows[16] = {
    "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10",
    "11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F 20",
    "21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F 30",
    "31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F 40",
    "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50",
    "51 52 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F 60",
    "61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70",
    "71 72 73 74 75 76 77 78 79 7A 7B 7C 7D 7E 7F 80",
    "81 82 83 84 85 86 87 88 89 8A 8B 8C 8D 8E 8F 90",
    "91 92 93 94 95 96 97 98 99 9A 9B 9C 9D 9E 9F A0",
    "A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF B0",
    "B1 B2 B3 B4 B5 B6 B7 B8 B9 BA BB BC BD BE BF C0",
    "C1 C2 C3 C4 C5 C6 C7 C8 C9 CA CB CC CD CE CF D0",
    "D1 D2 D3 D4 D5 D6 D7 D8 D9 DA DB DC DD DE DF E0",
    "E1 E2 E3 E4 E5 E6 E7 E8 E9 EA EB EC ED EE EF F0",
    "F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF 20",
};
std::vector<std::string> Entries(const char* const (&rows)[16]) {
  std::vector<std::string> entries;
  for (const char* row : rows) {
    std::istringstream in(row);
    for (std::string entry; in >> entry;) entries.push_back(entry);
  }
  return entries;
}

std::string ByteOf(const std::string& hex) {
  return std::string(1, static_cast<char>(std::stoi(hex, nullptr, 16)));
}

void ExpectByteTable(const CharTable& table, const char* const (&rows)[16],
                     std::initializer_list<std::pair<int, std::string>> multi_byte = {}) {
  const std::vector<std::string> entries = Entries(rows);
  ASSERT_EQ(entries.size(), 256u);
  for (int cell = 0; cell < kCellCount; ++cell) {
    std::string expected = ByteOf(entries[cell]);
    for (const auto& [special, code] : multi_byte) {
      if (special == cell) expected = code;
    }
    EXPECT_EQ(table[cell], expected) << "cell " << cell;
  }
}

TEST(CharTableTest, Quake3MatchesThePublishedGrid) {
  // Cell 9 is the one entry of three bytes: three spaces.
  ExpectByteTable(Quake3Table(), kQuake3Rows, {{9, "   "}});
}

TEST(CharTableTest, QuakeEngineMatchesThePublishedGrid) {
  ExpectByteTable(QuakeEngineTable(), kQuakeEngineRows);
}

TEST(CharTableTest, AsciiMatchesThePublishedGrid) { ExpectByteTable(AsciiTable(), kAsciiRows); }

TEST(CharTableTest, HexMatchesThePublishedGrid) {
  const std::vector<std::string> entries = Entries(kHexRows);
  ASSERT_EQ(entries.size(), 256u);
  for (int cell = 0; cell < kCellCount; ++cell) EXPECT_EQ(HexTable()[cell], entries[cell]);
}

TEST(CharTableTest, NoEntryIsEmpty) {
  for (const CharTable* table : {&Quake3Table(), &QuakeEngineTable(), &HexTable(), &AsciiTable()}) {
    for (int cell = 0; cell < kCellCount; ++cell) EXPECT_FALSE((*table)[cell].empty());
  }
}

}  // namespace
}  // namespace sigil
