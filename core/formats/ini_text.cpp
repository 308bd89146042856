// SPDX-License-Identifier: MIT
#include "core/formats/ini_text.h"

#include <cassert>
#include <vector>

namespace sigil {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The blanks Windows strips around lines, names and values.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1A';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

enum class LineKind { kBlank, kSection, kKey };

struct Line {
  size_t begin = 0;        // first byte of the line in the text
  size_t content_end = 0;  // where its line end starts
  size_t end = 0;          // first byte after its line end
  LineKind kind = LineKind::kBlank;
  std::string_view name;                  // section or key name
  std::optional<std::string_view> value;  // a key's raw value (blanks trimmed)
};

Line ParseLine(std::string_view text, size_t begin) {
  Line line;
  line.begin = begin;
  // CR LF, LF and a lone CR each end a line, wherever they stand.
  const size_t stop = text.find_first_of("\r\n", begin);
  if (stop == std::string_view::npos) {
    line.content_end = line.end = text.size();
  } else {
    line.content_end = stop;
    line.end = text.substr(stop, 2) == "\r\n" ? stop + 2 : stop + 1;
  }
  std::string_view content = text.substr(begin, line.content_end - begin);
  // Windows reads each line as a C string: a NUL ends it.
  content = Trim(content.substr(0, content.find('\0')));
  if (content.empty()) return line;

  if (content.front() == '[') {
    const size_t close = content.rfind(']');
    if (close != std::string_view::npos && close > 0) {
      line.kind = LineKind::kSection;
      line.name = Trim(content.substr(1, close - 1));
      return line;
    }
    // Windows takes a "[" line without "]" for a key line.
  }
  line.kind = LineKind::kKey;
  const size_t equals = content.find('=');
  if (equals == std::string_view::npos) {
    line.name = content;
  } else {
    line.name = Trim(content.substr(0, equals));
    line.value = Trim(content.substr(equals + 1));
  }
  return line;
}

std::vector<Line> ParseLines(std::string_view text) {
  std::vector<Line> lines;
  size_t begin = text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
  while (begin < text.size()) {
    lines.push_back(ParseLine(text, begin));
    begin = lines.back().end;
  }
  return lines;
}

// Where a section's lines are, in the parsed lines.
struct SectionSpan {
  size_t header = 0;          // index of the "[name]" line
  size_t last_line = 0;       // index of its last non-blank line (the header when it has no keys)
  std::optional<size_t> key;  // index of the first line of the wanted key
};

std::optional<SectionSpan> FindSection(const std::vector<Line>& lines, std::string_view section,
                                       std::string_view key) {
  section = Trim(section);
  key = Trim(key);
  size_t i = 0;
  while (i < lines.size() &&
         !(lines[i].kind == LineKind::kSection && SameName(lines[i].name, section))) {
    ++i;
  }
  if (i == lines.size()) return std::nullopt;
  SectionSpan span;
  span.header = span.last_line = i;
  for (++i; i < lines.size() && lines[i].kind != LineKind::kSection; ++i) {
    if (lines[i].kind == LineKind::kBlank) continue;
    span.last_line = i;
    if (!span.key && SameName(lines[i].name, key)) span.key = i;
  }
  return span;
}

std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

bool NeedsQuotes(std::string_view value) {
  if (value.empty()) return false;
  return IsBlank(value.front()) || IsBlank(value.back()) || Unquoted(value) != value;
}

// The line end the file already uses, so that an edit does not mix styles.
std::string_view LineEndOf(std::string_view text) {
  const size_t stop = text.find_first_of("\r\n");
  if (stop == std::string_view::npos || text.substr(stop, 2) == "\r\n") return "\r\n";
  return text[stop] == '\r' ? "\r" : "\n";
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string line(key);
  line += '=';
  if (NeedsQuotes(value)) {
    line += '"';
    line += value;
    line += '"';
  } else {
    line += value;
  }
  return line;
}

}  // namespace

std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
  const std::vector<Line> lines = ParseLines(text);
  const std::optional<SectionSpan> span = FindSection(lines, section, key);
  if (!span || !span->key) return std::nullopt;
  const std::optional<std::string_view>& value = lines[*span->key].value;
  if (!value) return std::nullopt;
  return std::string(Unquoted(*value));
}

std::string ReadIniText(std::string_view text, std::string_view section, std::string_view key) {
  return FindIniValue(text, section, key).value_or(std::string());
}

std::optional<std::string> IniEntryProblem(std::string_view section, std::string_view key,
                                           std::string_view value) {
  const auto has_break = [](std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
  };
  if (has_break(section) || has_break(key) || has_break(value)) {
    return "a line break or a NUL character cannot be stored in a settings line";
  }
  if (Trim(section).empty() || section.find(']') != std::string_view::npos) {
    return "the section name is empty or holds \"]\"";
  }
  if (Trim(key).empty() || key.find('=') != std::string_view::npos || Trim(key).front() == '[') {
    return "the key name is empty, holds \"=\" or begins with \"[\"";
  }
  return std::nullopt;
}

std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
  assert(!IniEntryProblem(section, key, value));
  section = Trim(section);
  key = Trim(key);
  const std::vector<Line> lines = ParseLines(text);
  const std::string_view eol = LineEndOf(text);
  const std::optional<SectionSpan> span = FindSection(lines, section, key);

  std::string result;
  result.reserve(text.size() + section.size() + key.size() + value.size() + 8);
  if (span && span->key) {
    // Rewrite the key's line in place, keeping its name as the file spells it
    // and its line end.
    const Line& line = lines[*span->key];
    result.append(text.substr(0, line.begin));
    result += KeyLine(line.name, value);
    result.append(text.substr(line.content_end));
  } else if (span) {
    // A new key goes right after the section's last line, before any blank
    // lines that separate it from the next section.
    const Line& last = lines[span->last_line];
    result.append(text.substr(0, last.end));
    if (last.end == last.content_end) result += eol;  // the file had no final line end
    result += KeyLine(key, value);
    result += eol;
    result.append(text.substr(last.end));
  } else {
    result.append(text);
    const bool ends_line =
        text.empty() || text == kUtf8Bom || text.back() == '\n' || text.back() == '\r';
    if (!ends_line) result += eol;
    result += '[';
    result += section;
    result += ']';
    result += eol;
    result += KeyLine(key, value);
    result += eol;
  }
  return result;
}

}  // namespace sigil
