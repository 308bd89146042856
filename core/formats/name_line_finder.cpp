// SPDX-License-Identifier: MIT
#include "core/formats/name_line_finder.h"

#include <algorithm>
#include <cstring>

namespace sigil {
namespace {

// The consoles compare plain `char`, which is signed on the games' platforms:
// every byte from 0x80 up is "at most a blank" to them, so outside quotes it
// separates arguments just as a blank does (ioquake3 reads the unquoted
// `seta name Ab<E9>cd` as "Ab cd").
bool SeparatesArguments(char c) { return static_cast<signed char>(c) <= ' '; }

bool StartsWith(std::string_view text, std::size_t at, std::string_view what) {
  return text.substr(at, what.size()) == what;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A letter in lower case by its 0x20 bit: only 'N' and 'n' fold to 'n', and
// so on, and no byte that is not a letter folds to one.
char Folded(char c) { return static_cast<char>(c | 0x20); }

bool MentionsName(std::string_view line) {
  for (std::size_t i = 0; i + 4 <= line.size(); ++i) {
    if (Folded(line[i]) == 'n' && Folded(line[i + 1]) == 'a' && Folded(line[i + 2]) == 'm' &&
        Folded(line[i + 3]) == 'e') {
      return true;
    }
  }
  return false;
}

struct Argument {
  std::size_t start;
  std::size_t size;
};

// Where the command that starts at `begin` ends: at ";" outside quotes and
// comments, just before the "/" that closes a "/* */", or at the line's end
// (a "//" comment swallows every ";" after it). The console counts every quote
// it meets, inside comments too.
std::size_t CommandEnd(std::string_view line, std::size_t begin) {
  int quotes = 0;
  bool slash_comment = false;
  bool star_comment = false;
  for (std::size_t i = begin; i < line.size(); ++i) {
    if (line[i] == '"') ++quotes;
    if (quotes % 2 != 0) continue;
    if (i + 1 < line.size()) {
      if (!star_comment && line[i] == '/' && line[i + 1] == '/') {
        slash_comment = true;
      } else if (!slash_comment && line[i] == '/' && line[i + 1] == '*') {
        star_comment = true;
      } else if (star_comment && line[i] == '*' && line[i + 1] == '/') {
        return i + 1;
      }
    }
    if (!slash_comment && !star_comment && line[i] == ';') return i;
  }
  return line.size();
}

// The arguments of one command, as the console splits them.
std::vector<Argument> SplitArguments(std::string_view line, std::size_t begin, std::size_t end) {
  std::vector<Argument> arguments;
  const std::string_view command = line.substr(0, end);
  std::size_t p = begin;
  while (true) {
    while (p < end && SeparatesArguments(command[p])) ++p;
    if (p >= end || StartsWith(command, p, "//")) break;
    if (StartsWith(command, p, "/*")) {
      const std::size_t close = command.find("*/", p);
      if (close == std::string_view::npos) break;
      p = close + 2;
      continue;
    }
    if (command[p] == '"') {
      const std::size_t start = p + 1;
      const std::size_t close = command.find('"', start);
      if (close == std::string_view::npos) {
        arguments.push_back({start, end - start});
        break;
      }
      arguments.push_back({start, close - start});
      p = close + 1;
      continue;
    }
    const std::size_t start = p;
    while (p < end && !SeparatesArguments(command[p]) && command[p] != '"' &&
           !StartsWith(command, p, "//") && !StartsWith(command, p, "/*")) {
      ++p;
    }
    arguments.push_back({start, p - start});
  }
  return arguments;
}

bool IsSetCommand(std::string_view word) {
  return EqualsIgnoringCase(word, "set") || EqualsIgnoringCase(word, "seta") ||
         EqualsIgnoringCase(word, "setu") || EqualsIgnoringCase(word, "sets");
}

std::optional<NameValue> NameOfCommand(std::string_view line,
                                       const std::vector<Argument>& arguments,
                                       NameVariable variable) {
  auto text = [&](std::size_t k) { return line.substr(arguments[k].start, arguments[k].size); };
  std::size_t first_value = 0;
  // One past the last argument of the value: the "name" command and the
  // "name" variable join the rest of the line; "_cl_name" takes one argument.
  std::size_t value_end = arguments.size();
  if (arguments.size() >= 2 && EqualsIgnoringCase(text(0), "name")) {
    first_value = 1;
  } else if (variable == NameVariable::kName) {
    if (arguments.size() < 3 || !EqualsIgnoringCase(text(1), "name") || !IsSetCommand(text(0))) {
      return std::nullopt;
    }
    first_value = 2;
  } else if (arguments.size() >= 2 && EqualsIgnoringCase(text(0), "_cl_name")) {
    first_value = 1;
    value_end = 2;
  } else if (arguments.size() >= 3 && EqualsIgnoringCase(text(1), "_cl_name") &&
             IsSetCommand(text(0))) {
    first_value = 2;
    value_end = 3;
  } else {
    return std::nullopt;
  }
  NameValue name;
  for (std::size_t k = first_value; k < value_end; ++k) {
    if (k > first_value) {
      name.value += ' ';
      name.source.push_back(arguments[k].start);
    }
    name.value += text(k);
    for (std::size_t i = 0; i < arguments[k].size; ++i)
      name.source.push_back(arguments[k].start + i);
  }
  return name;
}

}  // namespace

std::optional<NameValue> NameSetBy(std::string_view line, NameVariable variable) {
  if (!MentionsName(line)) return std::nullopt;
  std::optional<NameValue> last;
  for (std::size_t begin = 0; begin < line.size();) {
    const std::size_t end = CommandEnd(line, begin);
    if (std::optional<NameValue> name =
            NameOfCommand(line, SplitArguments(line, begin, end), variable)) {
      last = std::move(name);
    }
    begin = end + 1;
  }
  return last;
}

void NameLineFinder::Feed(std::string_view chunk) {
  const char* p = chunk.data();
  const char* const end = p + chunk.size();
  // Where each byte the scan looks for next occurs, at or after `p`: found
  // by memchr and found again only once `p` has passed it, so that the work
  // per line is one memchr for its LF and a few comparisons.
  const auto next = [&p, end](const char*& at, char byte) {
    if (at < p) {
      at = static_cast<const char*>(std::memchr(p, byte, static_cast<std::size_t>(end - p)));
      if (at == nullptr) at = end;
    }
    return at;
  };
  const char* next_lf = nullptr;
  const char* next_cr = nullptr;
  const char* next_nul = nullptr;
  const char* next_m = nullptr;  // "name" holds an 'm' or an 'M'
  const char* next_big_m = nullptr;
  while (p < end && !ended_) {
    const char* const stop =
        std::min({next(next_lf, '\n'), next(next_cr, '\r'), next(next_nul, '\0')});
    if (stop > p) {
      after_cr_ = false;
      const std::string_view run(p, static_cast<std::size_t>(stop - p));
      if (stop < end && line_.empty()) {
        // A whole line in this chunk (its end is at `stop`) is looked at
        // where it lies, without a copy, and only when it holds an 'm'.
        const bool may_name = std::min(next(next_m, 'm'), next(next_big_m, 'M')) < stop;
        const std::string_view line = run.substr(0, kMaxLineBytes);
        if (may_name && NameSetBy(line, variable_))
          found_ = NameLine{std::string(line), line_number_};
        p = stop;
        continue;
      }
      p = stop;
      const std::size_t room = kMaxLineBytes - std::min(kMaxLineBytes, line_.size());
      line_.append(run.substr(0, room));
      continue;
    }
    const char c = *p++;
    if (c == '\0') {
      EndLine();
      ended_ = true;
    } else if (c == '\n' && after_cr_) {
      after_cr_ = false;  // the LF of a CR LF pair
    } else {
      EndLine();
      ++line_number_;
      after_cr_ = c == '\r';
    }
  }
}

void NameLineFinder::Finish() {
  if (!ended_) EndLine();
  ended_ = true;
}

void NameLineFinder::EndLine() {
  if (!line_.empty() && NameSetBy(line_, variable_)) found_ = NameLine{line_, line_number_};
  line_.clear();
}

}  // namespace sigil
