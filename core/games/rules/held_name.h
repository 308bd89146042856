// SPDX-License-Identifier: MIT
#pragma once

// What the rules files share (rules/steps.h builds on it):
// the name as an engine holds it while they are applied, and the wording of
// their verdicts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sigil {

// The name as an engine holds it: bytes with the slot each came from. Fixed
// capacity: the name command's line, with 25 slots of at most six bytes
// between its quotes; what does not fit is dropped.
struct Held {
  static constexpr int kCapacity = 256;
  std::array<unsigned char, kCapacity> bytes{};
  std::array<std::int8_t, kCapacity> slot_of{};
  int size = 0;

  void Push(unsigned char byte, std::int8_t slot) {
    if (size == kCapacity) return;
    bytes[size] = byte;
    slot_of[size] = slot;
    ++size;
  }
  void Append(const Held& from, int begin, int end) {
    for (int i = begin; i < end; ++i) Push(from.bytes[i], from.slot_of[i]);
  }
  [[nodiscard]] int Find(unsigned char byte) const {
    for (int i = 0; i < size; ++i) {
      if (bytes[i] == byte) return i;
    }
    return -1;
  }
  [[nodiscard]] std::string_view View() const {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(size)};
  }
};

// What Info_SetValueForKey refuses in a value, as a verdict names it.
inline std::string_view NameOfRefused(char c) {
  switch (c) {
    case '\\':
      return "a backslash";
    case ';':
      return "a semicolon";
    default:
      return "a double quote";
  }
}

// Adds one clause to a verdict, after "; " when it already says something.
inline void AppendClause(std::string& verdict, std::string_view part) {
  if (part.empty()) return;
  if (!verdict.empty()) verdict += "; ";
  verdict += part;
}

}  // namespace sigil
