// SPDX-License-Identifier: MIT
#pragma once

// Tricky lines in a key's section of a REGEDIT4 file, with what regedit's
// import leaves in the key: core's reader is held to it on every system, and
// regedit's own import, as Wine has it, is checked against it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sigil::testing_support {

struct RegImportCase {
  std::string_view body;              // the lines after the key line; %KEY% stands for its path
  std::optional<std::string> custom;  // the string "Custom CFG" holds
  bool has_blob;                      // whether "Blob" is set
};

inline std::vector<RegImportCase> RegImportCases() {
  return {
      // A CR alone ends a line.
      {"\"Blob\"=hex:01\r\"Custom CFG\"=\"a\"\r", "a", true},
      // Hex data runs on over blank lines and comments to the next line...
      {"\"Blob\"=hex:01,\\\r\n\r\n; note\r\n  02,03\r\n\"Custom CFG\"=\"a\"\r\n", "a", true},
      {"\"Blob\"=hex:01,\\ ; more\r\n02\r\n\"Custom CFG\"=\"a\"\r\n", "a", true},
      // ...which it takes whatever it holds: a line that is no hex data is
      // gone, and the value with it.
      {"\"Blob\"=hex:01,\\\r\n\r\n\"Custom CFG\"=\"a\"\r\n", std::nullopt, false},
      {"\"Blob\"=hex:01,\\\r\n02,\r\n\"Custom CFG\"=\"a\"\r\n", "a", true},
      // Blanks after a comma end a first line's data but spoil a later one's.
      {"\"Blob\"=hex:01,\\\r\n02, \r\n\"Custom CFG\"=\"a\"\r\n", "a", false},
      // Hex data that is not valid runs on nowhere and sets nothing.
      {"\"Blob\"=hex:01,\\ x\r\n\"Custom CFG\"=\"a\"\r\n", "a", false},
      {"\"Blob\"=hex:01,02\\\r\n\"Custom CFG\"=\"a\"\r\n", "a", false},
      {"\"Blob\"=hex:1ff\r\n\"Custom CFG\"=\"a\"\r\n", "a", false},
      {"\"Blob\"=hex(7):61,00,00\r\n", std::nullopt, true},
      {"\"Blob\"=hex(0x7):61\r\n", std::nullopt, false},
      // After a string only a comment may follow.
      {"\"Custom CFG\"=\"a\" ; note\r\n", "a", false},
      {"\"Custom CFG\"=\"a\" b\r\n", std::nullopt, false},
      {"\"Custom CFG\"=\"a\"\r\n\"Custom CFG\"=- b\r\n", "a", false},
      {"\"Custom CFG\"=\"a\"\r\n\"Custom CFG\"=- ; gone\r\n", std::nullopt, false},
      // Escapes: a backslash before another character is dropped.
      {"\"Custom CFG\"=\"C:\\q3\\\\x\\\"y\\n\"\r\n", "C:q3\\x\"y\n", false},
      {"\"Custom\\ CFG\"=\"a\"\r\n", "a", false},
      // A key line with a blank after its bracket is no key line: the
      // values after it are still the profile's.
      {"[ HKEY_CURRENT_USER\\Software\\Other]\r\n\"Custom CFG\"=\"a\"\r\n", "a", false},
      // Roots go by their long names only.
      {"\"Custom CFG\"=\"a\"\r\n[HKCU\\%KEY%]\r\n\"Custom CFG\"=\"b\"\r\n", "a", false},
      // A deletion of a root deletes nothing but ends the key.
      {"[-HKEY_CURRENT_USER]\r\n\"Custom CFG\"=\"a\"\r\n", std::nullopt, false},
      // Hex data running on past the end of the file is set as it stands.
      {"\"Custom CFG\"=\"a\"\r\n\"Blob\"=hex:01,\\", "a", true},
      {"\"Blob\"=hex:01,\\\r\n\r\n; more to come\r\n", std::nullopt, true},
  };
}

// A whole file: the header, the key line of `key` (below HKEY_CURRENT_USER)
// and `body`, with %KEY% in it standing for the key's path.
inline std::string RegImportFile(std::string_view key, std::string_view body) {
  std::string text = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" + std::string(key) + "]\r\n";
  const std::string_view mark = "%KEY%";
  while (!body.empty()) {
    const std::size_t at = body.find(mark);
    text += body.substr(0, at);
    if (at == std::string_view::npos) break;
    text += key;
    body.remove_prefix(at + mark.size());
  }
  return text;
}

}  // namespace sigil::testing_support
