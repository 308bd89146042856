// SPDX-License-Identifier: MIT
#pragma once

// Registry keys and string values kept in the text of a REGEDIT4 registry
// export, the form regedit imports on Windows (and into a Wine prefix).
//
// The file is edited in place: every line the program did not touch keeps its
// bytes, comments and line ends, so a file the user merged or edited by hand
// survives each save. Texts are Windows-1252 bytes, as REGEDIT4 files are.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sigil {

enum class RegRoot { kCurrentUser, kLocalMachine };

[[nodiscard]] std::string_view RegRootName(RegRoot root);  // "HKEY_CURRENT_USER"

// Why a text cannot be stored faithfully in a REGEDIT4 file (or in the real
// registry), or nothing when it can. A key path is the part below the root,
// its levels separated by backslashes; each level must be 1 to 255 bytes
// without control characters (a line break would end the key line). Value
// names and string data must hold no control characters: a CR or LF would
// end the value line, a NUL would cut the text short.
[[nodiscard]] std::optional<std::string> CheckRegKeyPath(std::string_view path);
[[nodiscard]] std::optional<std::string> CheckRegValueName(std::string_view name);
[[nodiscard]] std::optional<std::string> CheckRegStringData(std::string_view data);

// One value as an import would leave it.
struct RegValue {
  enum class Type { kString, kDword, kOther };
  Type type = Type::kOther;
  std::string text;  // the string; a DWORD in decimal; empty for other types
  friend bool operator==(const RegValue&, const RegValue&) = default;
};

struct RegParseError {
  int line = 0;  // 1-based
  std::string reason;
};

class RegFile {
 public:
  // A new file: the REGEDIT4 header and nothing else.
  RegFile();

  // Zero bytes read as a new file. Anything not starting with the REGEDIT4
  // header line is refused, so a file of another kind is never overwritten.
  // Lines are read as regedit reads them: a CR, an LF or both end one; a
  // line that is not a valid key, value or deletion changes nothing; hex data
  // runs on past a line ending in a backslash.
  [[nodiscard]] static std::variant<RegFile, RegParseError> Parse(std::string_view bytes);

  [[nodiscard]] std::string Serialize() const;

  // Whether the key exists once the file is imported (a key also exists when
  // only a subkey of it is listed).
  [[nodiscard]] bool HasKey(RegRoot root, std::string_view path) const;

  // Creates the key and every missing level above it, each as a section of
  // its own at the end of the file, parents first, as regedit lists a tree.
  // Does nothing to a key that exists. Nothing, or why the key cannot be made
  // (the store that keeps the file says what it was doing, to which file).
  [[nodiscard]] std::optional<std::string> CreateKey(RegRoot root, std::string_view path);

  // Sets a string value of an existing key, replacing only that value's line
  // (or adding one line to the key's section). Nothing, or why not.
  [[nodiscard]] std::optional<std::string> SetString(RegRoot root, std::string_view path,
                                                     std::string_view name, std::string_view data);

  [[nodiscard]] std::optional<RegValue> Value(RegRoot root, std::string_view path,
                                              std::string_view name) const;

  // Whether the file ends inside a value: its hex data's last line ends in a
  // backslash, so regedit would read the next line added as more of it. Keys
  // cannot be added to such a file; values go before that one.
  [[nodiscard]] bool EndsInsideValue() const { return entries_.back().runs_on; }

 private:
  enum class Kind { kOther, kKey, kDeleteKey, kValue };
  // One logical line: a value in hex may run over several physical lines.
  struct Entry {
    explicit Entry(std::string bytes) : raw(std::move(bytes)) {}
    std::string raw;  // the bytes as they stand in the file, line ends included
    Kind kind = Kind::kOther;
    std::optional<RegRoot> root;    // for keys: nothing when the root is not one we use
    std::string folded_path;        // keys: the path upper-cased for comparison
    std::string folded_name;        // values: the name upper-cased ("" for the default value)
    std::optional<RegValue> value;  // values: nothing when the line deletes the value
    bool runs_on = false;           // values: the data's last line ends in a backslash
  };

  static void ReadKeyLine(std::string_view key_line, Entry& entry);

  // Index of the first entry that counts for the key: after the last deletion
  // of the key or of a key above it.
  [[nodiscard]] std::size_t LiveFrom(RegRoot root, std::string_view folded_path) const;
  void AppendSection(RegRoot root, std::string_view path);
  void EndWithLineBreak();

  std::vector<Entry> entries_;
};

}  // namespace sigil
