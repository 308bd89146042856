// SPDX-License-Identifier: MIT
#pragma once

// Which name a game takes from a config file. The games run a config as
// console commands, one line after another, so the last command that sets
// the name wins. The reading follows the Quake-family consoles (ioquake3's
// Cbuf_Execute and Cmd_TokenizeString, QuakeWorld's COM_Parse): lines end at
// LF or CR, ";" outside quotes separates commands, "//" outside quotes starts
// a comment, "/* */" is skipped, a quoted argument runs to the next quote (or
// the line's end), an unquoted one ends at a blank, a quote or a comment, and
// the value is the remaining arguments joined by single spaces. The file ends
// for the game at its first NUL byte, because the engines hand the file to the
// console as a C string.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sigil {

// Which console variable holds a game's player name.
enum class NameVariable {
  // "name": set by "name", "set", "seta", "setu" or "sets" (ioquake3's
  // CL_Init, QuakeWorld's cl_main.c, Quake II's CL_InitLocal).
  kName,
  // "_cl_name", which the command "name" sets (Quake's cl_main.c and
  // Host_Name_f, Hexen II's the same, DarkPlaces' cl_cmd.c CL_InitCommands
  // and CL_Name_f). There "name" is a command, not a variable, so "set name"
  // and "seta name" set nothing (DarkPlaces' Cvar_Get refuses a variable named
  // as a command); "_cl_name" takes one argument as its value, whether typed
  // alone (Cvar_Command) or after "set" or "seta" (Cvar_Set_f), and that is
  // how the games write it into their config.cfg: Quake as `_cl_name "Bob"`,
  // DarkPlaces as `seta "_cl_name" "Bob"`.
  kClName,
};

// The name a command line sets, and where each of its bytes came from.
struct NameValue {
  std::string value;
  // source[i]: the index in the line of value[i]; a space that joins two
  // arguments points at the first byte of the second.
  std::vector<std::size_t> source;
};

// The name the last name-setting command of one console line sets: "name",
// or "set", "seta", "setu", "sets" with the variable "name"; or, where the
// game keeps the name in "_cl_name", "name", "_cl_name" and "set", "seta",
// "setu", "sets" with the variable "_cl_name". The command and the variable
// in any case. Nothing when no command of the line sets it (a command with no
// value only prints the name).
[[nodiscard]] std::optional<NameValue> NameSetBy(std::string_view line,
                                                 NameVariable variable = NameVariable::kName);

struct NameLine {
  std::string text;         // the line, without its line end
  std::int64_t number = 0;  // 1 for the file's first line
};

// Finds the last line of a text that sets the name, fed in chunks of any size
// so a file of any length is read in one pass in bounded memory: it holds one
// line at a time and the last name line found.
class NameLineFinder {
 public:
  explicit NameLineFinder(NameVariable variable = NameVariable::kName) : variable_(variable) {}

  // Longer lines are cut here: the consoles' command line holds this many
  // bytes (MAX_CMD_LINE less its terminator), and no name fits in more.
  static constexpr std::size_t kMaxLineBytes = 1023;

  void Feed(std::string_view chunk);
  // The text has ended: the last line counts even without a line end.
  void Finish();

  // True once a NUL byte has ended the text as the game reads it; what
  // follows is ignored, so the reader may stop.
  [[nodiscard]] bool ended() const { return ended_; }
  [[nodiscard]] const std::optional<NameLine>& found() const { return found_; }

 private:
  void EndLine();

  NameVariable variable_;
  std::string line_;
  std::int64_t line_number_ = 1;
  bool after_cr_ = false;  // a CR just ended a line; an LF now belongs to it
  std::optional<NameLine> found_;
  bool ended_ = false;
};

}  // namespace sigil
