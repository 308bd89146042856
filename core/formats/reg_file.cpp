// SPDX-License-Identifier: MIT
#include "core/formats/reg_file.h"

#include <algorithm>
#include <utility>

namespace sigil {
namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kCrLf = "\r\n";
constexpr std::size_t kMaxKeyLevel = 255;  // the registry's limit for one key name
constexpr std::string_view kEndsInsideValue =
    "the last value in it runs on past the end of the file (a line of its data ends in a "
    "backslash), so regedit would read anything added after it as part of that value";

// The registry compares key and value names without regard to case. Upper
// case as Windows-1252 has it, so "Clan" and "CLAN" are the same profile.
char FoldByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
  switch (b) {
    case 0x9A:
      return static_cast<char>(0x8A);  // s caron
    case 0x9C:
      return static_cast<char>(0x8C);  // oe
    case 0x9E:
      return static_cast<char>(0x8E);  // z caron
    case 0xFF:
      return static_cast<char>(0x9F);  // y diaeresis
    default:
      return c;
  }
}

std::string Fold(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = FoldByte(c);
  return out;
}

bool IsControl(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < 0x20 || b == 0x7F;
}

std::optional<std::string> CheckNoControl(std::string_view text, std::string_view what) {
  for (char c : text) {
    if (IsControl(c)) {
      return std::string(what) + " holds a control character (such as a line break)";
    }
  }
  return std::nullopt;
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string_view TrimLeft(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view TrimRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(" \t\r");
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// regedit's escaping inside quotes: a backslash and a double quote are
// preceded by a backslash; nothing else is escaped in a REGEDIT4 file.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// Reads a quoted text starting at text[pos] == '"' as regedit does: after a
// backslash, a backslash or a quote stands for itself, n and r for a line
// feed and a carriage return, and any other character for itself without
// the backslash; a 0 there, or no closing quote, makes the line no value at
// all. On success pos points past the closing quote.
std::optional<std::string> Unquote(std::string_view text, std::size_t& pos) {
  std::string out;
  for (std::size_t i = pos + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      pos = i + 1;
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == text.size() || text[i] == '0') return std::nullopt;
    out += text[i] == 'n' ? '\n' : text[i] == 'r' ? '\r' : text[i];
  }
  return std::nullopt;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether only blanks, and then a comment or nothing, follow text[pos].
bool OnlyCommentFrom(std::string_view text, std::size_t pos) {
  const std::string_view rest = TrimLeft(text.substr(std::min(pos, text.size())));
  return rest.empty() || rest.front() == ';';
}

// A number in hexadecimal as strtoul reads one: leading white space, a sign,
// a "0x" and then digits. `end` is where it stopped, or `pos` when it read no
// digits; `fits_byte` is false for anything above 0xFF (a minus sign makes
// any number but zero wrap around to a large one).
struct HexNumber {
  std::size_t end = 0;
  bool fits_byte = true;
};
HexNumber ReadHexNumber(std::string_view text, std::size_t pos) {
  std::size_t p = pos;
  while (p < text.size() && (text[p] == ' ' || (text[p] >= '\t' && text[p] <= '\r'))) ++p;
  const bool negative = p < text.size() && text[p] == '-';
  if (p < text.size() && (text[p] == '-' || text[p] == '+')) ++p;
  if (p + 2 < text.size() && text[p] == '0' && (text[p + 1] == 'x' || text[p + 1] == 'X') &&
      IsHexDigit(text[p + 2])) {
    p += 2;
  }
  const std::size_t digits = p;
  bool nonzero = false;
  std::size_t significant = 0;
  for (; p < text.size() && IsHexDigit(text[p]); ++p) {
    if (text[p] != '0' || nonzero) {
      nonzero = true;
      ++significant;
    }
  }
  if (p == digits) return {pos, true};
  return {p, significant <= 2 && !(negative && nonzero)};
}

// How one line of hex data ("01,02,ff") reads to the importer: complete, run
// on to the next line (a backslash after the last comma), or not valid, which
// drops the whole value.
enum class HexLine { kComplete, kRunsOn, kInvalid };
HexLine ReadHexLine(std::string_view data) {
  std::size_t at = 0;
  while (at < data.size()) {
    const HexNumber number = ReadHexNumber(data, at);
    if (number.end == at) {
      const std::string_view rest = TrimLeft(data.substr(at));
      if (rest.starts_with('\\')) {
        return OnlyCommentFrom(rest, 1) ? HexLine::kRunsOn : HexLine::kInvalid;
      }
      return rest.starts_with(';') ? HexLine::kComplete : HexLine::kInvalid;
    }
    if (!number.fits_byte) return HexLine::kInvalid;
    if (number.end < data.size() && data[number.end] != ',') {
      return OnlyCommentFrom(data, number.end) ? HexLine::kComplete : HexLine::kInvalid;
    }
    at = number.end + (number.end < data.size() ? 1 : 0);
  }
  return HexLine::kComplete;
}

// The length of a hex type tag ("hex:" or "hex(7):") at the start of the
// data, or nothing.
std::optional<std::size_t> HexTagLength(std::string_view data) {
  if (data.starts_with("hex:")) return 4;
  if (!data.starts_with("hex(") || data.size() == 4 ||
      (data.size() > 5 && (data[5] == 'x' || data[5] == 'X'))) {
    return std::nullopt;
  }
  const std::size_t end = ReadHexNumber(data, 4).end;
  if (end == 4 || data.substr(end, 2) != "):") return std::nullopt;
  return end + 2;
}

// A DWORD's data ("0000000a"): up to eight hex digits after any blanks, then
// only blanks or a comment.
std::optional<unsigned long> ReadDword(std::string_view data) {
  data = TrimLeft(data);
  if (data.empty()) return std::nullopt;
  unsigned long number = 0;
  std::size_t count = 0;
  for (; count < data.size() && IsHexDigit(data[count]); ++count) {
    const char c = data[count];
    number = number * 16 + static_cast<unsigned long>(c <= '9'   ? c - '0'
                                                      : c <= 'F' ? c - 'A' + 10
                                                                 : c - 'a' + 10);
  }
  if (count > 8 || !OnlyCommentFrom(data, count)) return std::nullopt;
  return number;
}

std::optional<RegRoot> RootNamed(std::string_view name) {
  const std::string folded = Fold(name);
  // regedit knows the roots by their long names only.
  if (folded == "HKEY_CURRENT_USER") return RegRoot::kCurrentUser;
  if (folded == "HKEY_LOCAL_MACHINE") return RegRoot::kLocalMachine;
  return std::nullopt;
}

// Whether `path` is `ancestor` or lies below it (both folded).
bool IsAtOrBelow(std::string_view path, std::string_view ancestor) {
  if (ancestor.empty()) return true;
  if (path.size() < ancestor.size() || path.substr(0, ancestor.size()) != ancestor) return false;
  return path.size() == ancestor.size() || path[ancestor.size()] == '\\';
}

// The file's physical lines, each with its line end: a CR LF, an LF, or a CR
// alone, all of which end a line for regedit.
std::vector<std::string_view> PhysicalLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      end = bytes.size();
    } else {
      end += bytes.substr(end, 2) == kCrLf ? 2 : 1;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string_view LineEndOf(std::string_view raw) {
  if (raw.ends_with(kCrLf)) return kCrLf;
  if (raw.ends_with('\n')) return "\n";
  if (raw.ends_with('\r')) return "\r";
  return "";
}

std::string_view WithoutLineEnd(std::string_view line) {
  line.remove_suffix(LineEndOf(line).size());
  return line;
}

bool EndsLine(std::string_view raw) { return !LineEndOf(raw).empty(); }

}  // namespace

std::string_view RegRootName(RegRoot root) {
  return root == RegRoot::kCurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

std::optional<std::string> CheckRegKeyPath(std::string_view path) {
  if (path.empty()) return "the key name is empty";
  if (auto control = CheckNoControl(path, "the key name")) return control;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('\\', start);
    const std::size_t length = (end == std::string_view::npos ? path.size() : end) - start;
    // An empty level (a leading, trailing or doubled backslash) names no key.
    if (length == 0)
      return "the key name has an empty level (a backslash at its start or end, or two in a row)";
    if (length > kMaxKeyLevel) return "one level of the key name is longer than 255 characters";
    if (end == std::string_view::npos) return std::nullopt;
    start = end + 1;
  }
}

std::optional<std::string> CheckRegValueName(std::string_view name) {
  return CheckNoControl(name, "the value name");
}

std::optional<std::string> CheckRegStringData(std::string_view data) {
  return CheckNoControl(data, "the value");
}

void RegFile::ReadKeyLine(std::string_view text, Entry& entry) {
  // A blank right after the bracket, or no closing bracket, makes the line
  // no key line at all: the values after it still go to the key before.
  std::string_view inner = text.substr(1);
  const std::size_t close = inner.rfind(']');
  if (inner.empty() || inner[0] == ' ' || inner[0] == '\t' || close == std::string_view::npos) {
    return;
  }
  inner = inner.substr(0, close);
  entry.kind = Kind::kKey;
  if (inner.starts_with('-')) {
    entry.kind = Kind::kDeleteKey;
    inner.remove_prefix(1);
  }
  const std::size_t slash = inner.find('\\');
  entry.root = RootNamed(inner.substr(0, slash));
  if (slash != std::string_view::npos) entry.folded_path = Fold(inner.substr(slash + 1));
  // Deleting a root itself is not done; the line still ends the key before.
  if (entry.kind == Kind::kDeleteKey && entry.folded_path.empty()) entry.root.reset();
}

RegFile::RegFile() { entries_.emplace_back(std::string(kHeader) + std::string(kCrLf)); }

std::variant<RegFile, RegParseError> RegFile::Parse(std::string_view bytes) {
  RegFile file;
  if (bytes.empty()) return file;
  file.entries_.clear();

  const std::vector<std::string_view> lines = PhysicalLines(bytes);
  // regedit skips blanks before the header but imports nothing when anything
  // follows it on its line.
  if (TrimLeft(WithoutLineEnd(lines[0])) != kHeader) {
    return RegParseError{1, "the file does not begin with the line REGEDIT4"};
  }
  file.entries_.emplace_back(std::string(lines[0]));

  for (std::size_t i = 1; i < lines.size(); ++i) {
    Entry entry{std::string(lines[i])};
    const std::string_view text = TrimLeft(WithoutLineEnd(lines[i]));
    if (text.starts_with('[')) {
      ReadKeyLine(text, entry);
    } else if (text.starts_with('"') || text.starts_with('@')) {
      std::size_t pos = 0;
      std::optional<std::string> name;
      if (text[0] == '@') {
        name = std::string();
        pos = 1;
      } else {
        name = Unquote(text, pos);
      }
      std::string_view rest = name ? TrimLeft(text.substr(pos)) : std::string_view();
      if (rest.starts_with('=')) {
        rest = TrimRight(TrimLeft(rest.substr(1)));
        std::optional<std::optional<RegValue>> value;  // outer: the line sets or deletes
        std::size_t at = 0;
        if (rest.starts_with('-')) {
          if (OnlyCommentFrom(rest, 1)) value.emplace(std::nullopt);
        } else if (rest.starts_with('"')) {
          std::optional<std::string> data = Unquote(rest, at);
          if (data && OnlyCommentFrom(rest, at)) {
            value.emplace(RegValue{RegValue::Type::kString, std::move(*data)});
          }
        } else if (rest.starts_with("dword:")) {
          if (const std::optional<unsigned long> number = ReadDword(rest.substr(6))) {
            value.emplace(RegValue{RegValue::Type::kDword, std::to_string(*number)});
          }
        } else if (const std::optional<std::size_t> tag = HexTagLength(rest)) {
          // After a line that runs on, blank lines and comments are skipped
          // and the next other line is read as more data, whatever it holds:
          // a line that is no hex data ends the value unset, and is gone.
          HexLine state = ReadHexLine(rest.substr(*tag));
          while (state == HexLine::kRunsOn && i + 1 < lines.size()) {
            const std::string_view next = TrimLeft(WithoutLineEnd(lines[++i]));
            entry.raw += lines[i];
            if (next.empty() || next.starts_with(';')) continue;
            state = IsHexDigit(next.front()) ? ReadHexLine(next) : HexLine::kInvalid;
          }
          entry.runs_on = state == HexLine::kRunsOn;
          if (state != HexLine::kInvalid) value.emplace(RegValue{RegValue::Type::kOther, ""});
        }
        if (value) {
          entry.kind = Kind::kValue;
          entry.folded_name = Fold(*name);
          entry.value = std::move(*value);
        }
      }
    }
    file.entries_.push_back(std::move(entry));
  }
  return file;
}

std::string RegFile::Serialize() const {
  std::string out;
  for (const Entry& entry : entries_) out += entry.raw;
  return out;
}

std::size_t RegFile::LiveFrom(RegRoot root, std::string_view folded_path) const {
  std::size_t from = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.kind == Kind::kDeleteKey && e.root == root && IsAtOrBelow(folded_path, e.folded_path)) {
      from = i + 1;
    }
  }
  return from;
}

bool RegFile::HasKey(RegRoot root, std::string_view path) const {
  // Importing a subkey creates the key too; deleting the key or a key above
  // it removes everything listed before. Deleting a subkey does not.
  const std::string folded = Fold(path);
  for (std::size_t i = LiveFrom(root, folded); i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.kind == Kind::kKey && e.root == root && IsAtOrBelow(e.folded_path, folded)) return true;
  }
  return false;
}

void RegFile::EndWithLineBreak() {
  if (!EndsLine(entries_.back().raw)) entries_.back().raw += kCrLf;
}

void RegFile::AppendSection(RegRoot root, std::string_view path) {
  EndWithLineBreak();
  if (!IsBlank(entries_.back().raw)) entries_.emplace_back(std::string(kCrLf));
  Entry key("[" + std::string(RegRootName(root)) + "\\" + std::string(path) + "]" +
            std::string(kCrLf));
  key.kind = Kind::kKey;
  key.root = root;
  key.folded_path = Fold(path);
  entries_.push_back(std::move(key));
  entries_.emplace_back(std::string(kCrLf));
}

std::optional<std::string> RegFile::CreateKey(RegRoot root, std::string_view path) {
  if (auto problem = CheckRegKeyPath(path)) return problem;
  if (HasKey(root, path)) return std::nullopt;
  if (EndsInsideValue()) return std::string(kEndsInsideValue);
  for (std::size_t end = 0; end != std::string_view::npos;) {
    end = path.find('\\', end + 1);
    const std::string_view level = path.substr(0, end);
    if (!HasKey(root, level)) AppendSection(root, level);
  }
  return std::nullopt;
}

std::optional<std::string> RegFile::SetString(RegRoot root, std::string_view path,
                                              std::string_view name, std::string_view data) {
  if (auto problem = CheckRegKeyPath(path)) return problem;
  if (auto problem = CheckRegValueName(name)) return problem;
  if (auto problem = CheckRegStringData(data)) return problem;
  if (!HasKey(root, path)) return "the key does not exist";

  const std::string folded_path = Fold(path);
  const std::string folded_name = Fold(name);
  const std::string line = (name.empty() ? std::string("@") : Quote(name)) + "=" + Quote(data);
  const RegValue value{RegValue::Type::kString, std::string(data)};

  // The last line that sets this value decides it on import: replace that
  // one, keeping its line end. Without one, add a line to the key's last
  // section, after its last non-blank line.
  std::optional<std::size_t> last_value;
  std::optional<std::size_t> insert_at;
  bool in_section = false;
  for (std::size_t i = LiveFrom(root, folded_path); i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.kind == Kind::kKey || e.kind == Kind::kDeleteKey) {
      in_section = e.kind == Kind::kKey && e.root == root && e.folded_path == folded_path;
      if (in_section) insert_at = i + 1;
    } else if (in_section) {
      if (e.kind == Kind::kValue && e.folded_name == folded_name) last_value = i;
      if (!IsBlank(e.raw)) insert_at = i + 1;
    }
  }

  if (last_value) {
    Entry& e = entries_[*last_value];
    e.raw = line + std::string(LineEndOf(e.raw));
    e.value = value;
    e.runs_on = false;
    return {};
  }
  if (insert_at == entries_.size() && EndsInsideValue()) {
    // The section ends the file with a value that runs on: the new line goes
    // before it, where nothing reads it as more data.
    --*insert_at;
  } else if (!insert_at) {
    if (EndsInsideValue()) return {std::string(kEndsInsideValue)};
    AppendSection(root, path);
    insert_at = entries_.size() - 1;  // before the section's closing blank line
  }
  Entry entry(line + std::string(kCrLf));
  entry.kind = Kind::kValue;
  entry.folded_name = folded_name;
  entry.value = value;
  Entry& before = entries_[*insert_at - 1];
  if (!EndsLine(before.raw)) before.raw += kCrLf;
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(*insert_at), std::move(entry));
  return {};
}

std::optional<RegValue> RegFile::Value(RegRoot root, std::string_view path,
                                       std::string_view name) const {
  if (!HasKey(root, path)) return std::nullopt;
  const std::string folded_path = Fold(path);
  const std::string folded_name = Fold(name);
  std::optional<RegValue> result;
  bool in_section = false;
  for (std::size_t i = LiveFrom(root, folded_path); i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.kind == Kind::kKey || e.kind == Kind::kDeleteKey) {
      in_section = e.kind == Kind::kKey && e.root == root && e.folded_path == folded_path;
    } else if (in_section && e.kind == Kind::kValue && e.folded_name == folded_name) {
      result = e.value;
    }
  }
  return result;
}

}  // namespace sigil
