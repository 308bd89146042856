// SPDX-License-Identifier: MIT
#pragma once

// The settings file's text format: the private-profile (INI) format of
// Windows' GetPrivateProfileString / WritePrivateProfileString, so that a file
// written by either this program or Windows reads the same in the other.
//
// The rules, as Windows applies them:
// - CR LF, LF and a lone CR each end a line; blanks, tabs and Ctrl-Z around
//   a line are ignored, and blank lines too;
// - a NUL ends the line's text (Windows reads lines as C strings);
// - "[name]" starts a section (the last "]" closes the name, blanks inside the
//   brackets do not count); section and key names compare without regard to
//   ASCII case;
// - "key = value" sets a key; blanks around the key and the value do not count;
//   a value enclosed in one pair of matching quotes (" or ') loses them;
// - a line without "=" is a key without a value (comments such as "; note"
//   are such lines) and reads as missing;
// - only the first section of a name counts, and in it the first key of a name.
//
// Editing keeps every other byte of the file as it was: the key's own line is
// replaced, a new key goes after the last line of its section, a new section
// at the end of the file, with the line end the file uses first (CR LF for a
// new file).

#include <optional>
#include <string>
#include <string_view>

namespace sigil {

// The key's value, or nothing when the section or the key is missing or the
// key has no "=". Values are returned whole, however long.
[[nodiscard]] std::optional<std::string> FindIniValue(std::string_view text,
                                                      std::string_view section,
                                                      std::string_view key);

// The key's value, or the empty text when missing (as GetPrivateProfileString
// with an empty default).
[[nodiscard]] std::string ReadIniText(std::string_view text, std::string_view section,
                                      std::string_view key);

// Why a section, key or value cannot be written, or nothing when it can. A
// line break or a NUL would split the line or end it early on reading; a key
// holding "=" or a section holding "]" would read back as another name.
[[nodiscard]] std::optional<std::string> IniEntryProblem(std::string_view section,
                                                         std::string_view key,
                                                         std::string_view value);

// The file text with the key set to the value, created in the section (and
// the section at the end of the file) when missing. A value that reading would
// change (blanks at its ends, a pair of enclosing quotes) is written inside
// double quotes, so every value reads back exactly. Requires that
// IniEntryProblem finds no problem.
[[nodiscard]] std::string WithIniValue(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value);

}  // namespace sigil
