// SPDX-License-Identifier: MIT
#include "core/text/darkplaces_text.h"

#include <algorithm>

#include "core/text/oklab.h"

namespace sigil::darkplaces {
namespace {

// The engine reads strings as C strings: past the end is a NUL.
unsigned char At(std::string_view s, std::size_t i) {
  return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
}

bool IsAsciiHexDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// utf8_lengths[] (utf8lib.c): 0 for bytes that cannot start a character
// (continuation bytes, C0 and C1, F5 to FF).
int Utf8LeadLength(unsigned char c) {
  if (c < 0x80) return 1;
  if (c < 0xC2) return 0;
  if (c < 0xE0) return 2;
  if (c < 0xF0) return 3;
  if (c < 0xF5) return 4;
  return 0;
}

// utf8_range[] (utf8lib.c): the least code point each length may encode.
constexpr char32_t kUtf8Range[5] = {1, 1, 0x80, 0x800, 0x10000};

// U8_ANALYZE_INFINITY (utf8lib.c): despite its name, the scan limit the
// string functions pass, so they give up after 7 unreadable bytes.
constexpr std::size_t kAnalyzeInfinity = 7;
constexpr std::size_t kUnbounded = static_cast<std::size_t>(-1);

struct Analysis {
  bool found = false;
  std::size_t start = 0;  // bytes skipped before the character
  std::size_t length = 0;
  char32_t ch = 0;
};

// u8_analyze (utf8lib.c) at `from`: skips bytes that start no character and
// sequences that break off, are overlong or reach U+10FFFF, scanning at most
// `max_len` bytes; surrogates pass.
Analysis U8Analyze(std::string_view s, std::size_t from, std::size_t max_len) {
  std::size_t i = 0;
  for (;;) {
    int bits = 0;
    while (i < max_len && At(s, from + i) && (bits = Utf8LeadLength(At(s, from + i))) == 0) ++i;
    if (i >= max_len || !At(s, from + i)) return {false, i, 0, 0};
    if (bits == 1) return {true, i, 1, At(s, from + i)};
    char32_t ch = At(s, from + i) & (0xFF >> bits);
    bool broken = false;
    for (int j = 1; j < bits; ++j) {
      const unsigned char next = At(s, from + i + j);
      if ((next & 0xC0) != 0x80) {
        i += j;
        broken = true;
        break;
      }
      ch = (ch << 6) | (next & 0x3F);
    }
    if (broken) continue;
    if (ch < kUtf8Range[bits] || ch >= 0x10FFFF) {
      i += bits;
      continue;
    }
    return {true, i, static_cast<std::size_t>(bits), ch};
  }
}

// u8_bytelen's walk (utf8lib.c), one character at a time: Next() gives
// u8_bytelen(s, n) for n = 1, 2, ... Bytes below C2 that start no character
// are counted in but not as characters; an unreadable stretch ends the walk.
class ByteLengthWalk {
 public:
  explicit ByteLengthWalk(std::string_view s) : s_(s) {}
  std::size_t Next() {
    while (!stopped_) {
      const unsigned char c = At(s_, pos_);
      if (!c) {
        stopped_ = true;
      } else if (c < 0x80) {
        return ++pos_;
      } else if (c < 0xC2) {
        ++pos_;
      } else {
        const Analysis a = U8Analyze(s_, pos_, kAnalyzeInfinity);
        if (!a.found) {
          stopped_ = true;
        } else {
          pos_ += a.start + a.length;
          return pos_;
        }
      }
    }
    return pos_;
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
  bool stopped_ = false;
};

// u8_bytelen (utf8lib.c): the bytes of the first n characters.
std::size_t Utf8ByteLength(std::string_view s, std::size_t n) {
  ByteLengthWalk walk(s);
  std::size_t length = 0;
  for (std::size_t k = 0; k < n; ++k) length = walk.Next();
  return length;
}

// A QuakeC string with u8_byteofs worked out for every character once, so
// that VM_substring's many calls in textLengthUpToLength's search each cost
// only the characters they take. u8_byteofs finds character i where
// character i - 1 ends, so the starts come from one walk.
class QcText {
 public:
  explicit QcText(std::string_view text) : text_(text) {
    std::size_t offset = 0;
    std::size_t length = 0;
    for (;;) {
      offset += length;
      const Analysis a = U8Analyze(text, offset, kAnalyzeInfinity);
      if (!a.found) break;
      offset += a.start;
      starts_.push_back(offset);
      length = a.length;
    }
  }
  // VM_substring(text, start, length) for start, length >= 0.
  [[nodiscard]] std::string_view Sub(std::size_t start, std::size_t length) const {
    if (start >= starts_.size()) return {};
    const std::string_view rest = text_.substr(starts_[start]);
    return rest.substr(0, Utf8ByteLength(rest, length));
  }
  [[nodiscard]] std::string_view text() const { return text_; }

 private:
  std::string_view text_;
  std::vector<std::size_t> starts_;
};

std::size_t CStringLength(std::string_view s) {
  const std::size_t nul = s.find('\0');
  return nul == std::string_view::npos ? s.size() : nul;
}

// VM_str2chr (prvm_cmds.c) at the byte u8_bytelen gives for the character.
char32_t CharAtByte(std::string_view s, std::size_t index) {
  if (index >= CStringLength(s)) return 0;
  const Analysis a = U8Analyze(s, index, kAnalyzeInfinity);
  return a.found ? a.ch : 0;
}

// COM_StringDecolorize (common.c) with escape_carets true, as VM_strdecolorize
// calls it: codes go, a caret that starts no code stays (doubled before an
// "x" or at the end, and "^^" stays "^^").
std::string Decolorize(std::string_view in) {
  std::string out;
  for (std::size_t p = 0;; ++p) {
    const unsigned char c = At(in, p);
    if (c == 0) return out;
    if (c != '^') {
      out += static_cast<char>(c);
      continue;
    }
    const unsigned char d = At(in, ++p);
    if (d == 'x') {
      if (IsAsciiHexDigit(At(in, p + 1)) && IsAsciiHexDigit(At(in, p + 2)) &&
          IsAsciiHexDigit(At(in, p + 3))) {
        p += 3;
      } else {
        out += "^^x";
      }
    } else if (d == 0) {
      out += "^^";
      return out;
    } else if (d == '^') {
      out += "^^";
    } else if (d < '0' || d > '9') {
      out += '^';
      out += static_cast<char>(d);
    }
  }
}

// RGBstring_to_colorindex (gl_draw.c): exactly three hexadecimal digits of
// either case; -1 otherwise.
int RgbDigits(std::string_view s, std::size_t at) {
  int rgb = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const unsigned char c = At(s, at + k);
    if (!IsAsciiHexDigit(c)) return -1;
    rgb = rgb << 4 | HexValue(c);
  }
  return rgb;
}

constexpr std::uint8_t RoundByte(double component) {
  return static_cast<std::uint8_t>(component * 255 + 0.5);
}

constexpr PaletteColor Entry(std::string_view code, float r, float g, float b, float a) {
  return {code, r, g, b, a, Rgb{RoundByte(r), RoundByte(g), RoundByte(b)}, RoundByte(a)};
}

// IsDigit / IsHexDigit of Xonotic's lib/string.qh: strstrofs of the
// character in a digit list, which also finds the empty string.
bool QcIsDigit(std::string_view d) {
  return d.empty() || (d.size() == 1 && d[0] >= '0' && d[0] <= '9');
}
bool QcIsHexDigit(std::string_view d) {
  return d.empty() || (d.size() == 1 && IsAsciiHexDigit(static_cast<unsigned char>(d[0])));
}

// isCaretEscaped (qcsrc/lib/string.qh): an odd number of carets before pos.
bool IsCaretEscaped(const QcText& text, std::size_t pos) {
  std::size_t carets = 0;
  while (pos >= carets + 1 && text.Sub(pos - carets - 1, 1) == "^") ++carets;
  return carets & 1;
}

// isValidColorCodeValue (qcsrc/lib/string.qh).
bool IsValidColorCodeValue(const QcText& text, std::size_t cc_len, std::size_t tag_start) {
  if (cc_len == 2) return QcIsDigit(text.Sub(tag_start + 1, 1));
  return QcIsHexDigit(text.Sub(tag_start + 2, 1)) && QcIsHexDigit(text.Sub(tag_start + 3, 1)) &&
         QcIsHexDigit(text.Sub(tag_start + 4, 1));
}

struct CodeAt {
  std::size_t length = 0;  // 0: pos is not inside or at the end of a code
  std::size_t offset = 0;  // from the code's caret to pos
};

// checkColorCode(text, text_len, pos, check_at_the_end = true)
// (qcsrc/lib/string.qh): whether pos is inside a ^N or ^xRGB code, or right
// after one.
CodeAt CheckColorCode(const QcText& text, std::size_t text_len, std::size_t pos) {
  struct Tag {
    std::string_view type;
    std::size_t cc_len;
  };
  for (const Tag tag : {Tag{"^", 2}, Tag{"^x", 5}}) {
    for (std::size_t ofs = tag.cc_len; ofs >= 1; --ofs) {
      if (!(pos >= ofs && text_len >= pos + (tag.cc_len - ofs))) continue;
      if (text.Sub(pos - ofs, tag.type.size()) == tag.type && !IsCaretEscaped(text, pos - ofs) &&
          IsValidColorCodeValue(text, tag.cc_len, pos - ofs)) {
        return {tag.cc_len, ofs};
      }
    }
  }
  return {};
}

// Cmd_TokenizeString (cmd.c) with COM_ParseToken_Console (common.c): the
// arguments of one command line, and where the second one starts (Cmd_Args
// returns the line from there, as written).
struct Tokens {
  std::vector<std::string> argv;
  std::string_view args;
};

// ISWHITESPACE (qdefs.h).
bool IsWhitespace(unsigned char c) {
  return c == 0 || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// COM_ParseToken_Console: nothing at the end of the line.
std::optional<std::string> ParseTokenConsole(std::string_view line, std::size_t& pos) {
  for (;;) {
    for (; IsWhitespace(At(line, pos)); ++pos) {
      if (At(line, pos) == 0) return std::nullopt;
    }
    if (At(line, pos) == '/' && At(line, pos + 1) == '/') {
      while (At(line, pos) && At(line, pos) != '\n' && At(line, pos) != '\r') ++pos;
      continue;
    }
    break;
  }
  std::string token;
  if (At(line, pos) == '"') {
    for (++pos; At(line, pos) && At(line, pos) != '"'; ++pos) {
      // allow escaped " and \ case
      if (At(line, pos) == '\\' && (At(line, pos + 1) == '"' || At(line, pos + 1) == '\\')) ++pos;
      token += static_cast<char>(At(line, pos));
    }
    if (At(line, pos) == '"') ++pos;
  } else {
    for (; !IsWhitespace(At(line, pos)); ++pos) token += static_cast<char>(At(line, pos));
  }
  return token;
}

constexpr std::size_t kMaxArgs = 80;  // MAX_ARGS (qdefs.h)

Tokens TokenizeCommand(std::string_view line) {
  Tokens tokens;
  std::size_t pos = 0;
  for (;;) {
    while (At(line, pos) && IsWhitespace(At(line, pos)) && At(line, pos) != '\r' &&
           At(line, pos) != '\n') {
      ++pos;
    }
    if (At(line, pos) == '\n' || At(line, pos) == '\r' || !At(line, pos)) return tokens;
    if (tokens.argv.size() == 1) tokens.args = line.substr(pos, CStringLength(line) - pos);
    std::optional<std::string> token = ParseTokenConsole(line, pos);
    if (!token) return tokens;
    if (tokens.argv.size() < kMaxArgs) tokens.argv.push_back(std::move(*token));
  }
}

// Whether SV_ParseClientCommand (Xonotic's qcsrc/server/command/cmd.qc)
// takes a command: it rebuilds the text as chr2str(str2chr(command, i)) for
// every character and drops the command when that differs. Every character
// u8_analyze reads re-encodes to its own bytes (it refuses overlong forms),
// so the text survives exactly when no byte is skipped: each character
// starts where the one before ended.
bool SurvivesCharacterRebuild(std::string_view command) {
  std::size_t pos = 0;
  while (pos < command.size()) {
    const unsigned char c = At(command, pos);
    if (c == 0) return true;  // the string ends here for the game as well
    if (c < 0x80) {
      ++pos;
      continue;
    }
    const Analysis a = U8Analyze(command, pos, kAnalyzeInfinity);
    if (!a.found || a.start != 0) return false;
    pos += a.length;
  }
  return true;
}

constexpr std::size_t kNameBytes = kMaxScoreboardName - 1;  // and the NUL
constexpr char kColorTag = '^';                             // STRING_COLOR_TAG

struct KeptName {
  std::string name;
  bool cut = false;
};

// SV_Name_f (sv_ccmds.c; Host_Name_f in host_cmd.c before 2020, the same
// steps): what the server keeps of the `name` command's argument.
KeptName KeepName(std::string_view source) {
  KeptName kept;
  // dp_strlcpy into char[MAX_SCOREBOARDNAME]: a byte cut, wherever it falls,
  // even inside a UTF-8 character.
  source = source.substr(0, CStringLength(source));
  kept.cut = source.size() > kNameBytes;
  std::string name(source.substr(0, kNameBytes));
  const std::size_t i = name.size();  // the loop's index, reused below
  std::erase_if(name, [](char c) { return c == '\r' || c == '\n'; });
  if (!name.empty() && (name[0] == 1 || name[0] == 2)) {
    // may interfere with chat area, and will needlessly beep; so let's add a ^7
    name.insert(0, "^7");
    if (name.size() > kNameBytes) name.resize(kNameBytes);
  }
  bool valid = true;
  (void)StringLengthNoColors(name, &valid);
  if (!valid) {
    const std::size_t l = name.size();
    if (l < kNameBytes) {
      // "duplicate the color tag to escape it", written at the length the
      // name had before line ends were taken out and ^7 was put in front:
      // past the end changes nothing, inside the name cuts it there.
      if (i <= l) {
        name.resize(i);
        name += kColorTag;
      }
    } else {
      name.pop_back();  // remove the last character to fix the color code
    }
  }
  // find the last color tag offset and decide if we need to add a reset tag
  std::ptrdiff_t last = -1;
  for (std::size_t k = 0; k < name.size(); ++k) {
    if (name[k] != kColorTag) continue;
    const unsigned char next = At(name, k + 1);
    if (next >= '0' && next <= '9') {
      last = next == '7' ? -1 : static_cast<std::ptrdiff_t>(k);
      ++k;
    } else if (next == 'x' && IsAsciiHexDigit(At(name, k + 2)) &&
               IsAsciiHexDigit(At(name, k + 3)) && IsAsciiHexDigit(At(name, k + 4))) {
      last = static_cast<std::ptrdiff_t>(k);
      k += 4;
    } else if (next == kColorTag) {
      ++k;
    }
  }
  if (last >= 0 && name.size() < kNameBytes - 1) name += "^7";
  kept.name = std::move(name);
  return kept;
}

// isInvisibleString's list (qcsrc/lib/string.qh) with utf8_enable on: the
// code points that show nothing. 192 is the charmap space only without UTF-8.
bool IsInvisibleCodePoint(char32_t c) {
  switch (c) {
    case 0:
    case 32:      // space
    case 0xE000:  // invisible chars of the utf8 quake charmap
    case 0xE00A:
    case 0xE0A0:
    case 0xE020:
    case 0x00A0:  // NO-BREAK SPACE
    case 0x180E:  // MONGOLIAN VOWEL SEPARATOR
    case 0x2000:
    case 0x2001:
    case 0x2002:
    case 0x2003:
    case 0x2004:
    case 0x2005:
    case 0x2006:
    case 0x2007:
    case 0x2008:
    case 0x2009:
    case 0x200A:
    case 0x200B:  // EN QUAD to ZERO WIDTH SPACE
    case 0x202F:  // NARROW NO-BREAK SPACE
    case 0x205F:  // MEDIUM MATHEMATICAL SPACE
    case 0x3000:  // IDEOGRAPHIC SPACE
    case 0xFEFF:  // ZERO WIDTH NO-BREAK SPACE
    case 0xFFA0:  // Halfwidth Hangul Filler
    case 0x3164:  // Hangul Filler
      return true;
    default:
      return false;
  }
}

}  // namespace

const std::array<PaletteColor, 10> kPalette = {
    Entry("^0", 0.0f, 0.0f, 0.0f, 1.0f),  // black
    Entry("^1", 1.0f, 0.0f, 0.0f, 1.0f),  // red
    Entry("^2", 0.0f, 1.0f, 0.0f, 1.0f),  // green
    Entry("^3", 1.0f, 1.0f, 0.0f, 1.0f),  // yellow
    Entry("^4", 0.0f, 0.0f, 1.0f, 1.0f),  // blue (0.05 0.15 1 from December 2024)
    Entry("^5", 0.0f, 1.0f, 1.0f, 1.0f),  // cyan
    Entry("^6", 1.0f, 0.0f, 1.0f, 1.0f),  // magenta
    Entry("^7", 1.0f, 1.0f, 1.0f, 1.0f),  // white
    Entry("^8", 1.0f, 1.0f, 1.0f, 0.5f),  // half transparent
    Entry("^9", 0.5f, 0.5f, 0.5f, 1.0f),  // half brightness
};

Rgba DrawnRgba(TextColor color) {
  if (color.kind == TextColor::Kind::kPalette) {
    const PaletteColor& p = kPalette[color.value % kPalette.size()];
    return {p.rgb.r, p.rgb.g, p.rgb.b, p.alpha8};
  }
  // DrawQ_GetTextColor: ((colorindex >> 12) & 0xf) / 15.0, so d * 255 / 15.
  return {static_cast<std::uint8_t>((color.value >> 8 & 0xF) * 17),
          static_cast<std::uint8_t>((color.value >> 4 & 0xF) * 17),
          static_cast<std::uint8_t>((color.value & 0xF) * 17), 255};
}

RgbCode NearestRgbCode(Rgb rgb) {
  // The scheme's look-up, which the window's colour choices use too.
  const int nearest = NearestRgbColor(rgb) - kRgbColor;
  const int r = nearest >> 8;
  const int g = (nearest >> 4) & 0xF;
  const int b = nearest & 0xF;
  constexpr std::string_view kHex = "0123456789ABCDEF";
  return {TextColor::Rgb12(nearest), {'^', 'x', kHex[r], kHex[g], kHex[b]}};
}

std::string ShortestCode(TextColor color) {
  if (color.kind == TextColor::Kind::kPalette) return std::string(kPalette[color.value % 10].code);
  const Rgba drawn = DrawnRgba(color);
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    if (DrawnRgba(TextColor::Palette(static_cast<int>(i))) == drawn) {
      return std::string(kPalette[i].code);
    }
  }
  constexpr std::string_view kHex = "0123456789ABCDEF";
  return {'^', 'x', kHex[color.value >> 8 & 0xF], kHex[color.value >> 4 & 0xF],
          kHex[color.value & 0xF]};
}

std::vector<DrawnGlyph> ParseDrawnGlyphs(std::string_view text) {
  // DrawQ_String_Scale (gl_draw.c) with maxlen 0 (no limit), as names are
  // drawn, and utf8_enable on.
  std::vector<DrawnGlyph> glyphs;
  TextColor color = kDefaultColor;
  std::size_t pos = 0;
  while (At(text, pos)) {
    // u8_getnchar: the next readable character, skipping unreadable bytes;
    // 0 when none is left, which ends the string.
    const Analysis a = U8Analyze(text, pos, kUnbounded);
    pos += a.start + a.length;
    if (!a.found) break;
    const char32_t ch = a.ch;
    if (ch == '^') {
      const unsigned char next = At(text, pos);  // colors are ascii
      if (next >= '0' && next <= '9') {          // ^[0-9] found
        color = TextColor::Palette(next - '0');
        ++pos;
        continue;
      }
      if (next == 'x') {  // ^x found
        const int rgb = RgbDigits(text, pos + 1);
        if (rgb >= 0) {
          color = TextColor::Rgb12(rgb);
          pos += 4;
          continue;
        }
      } else if (next == '^') {  // "^^" draws one caret
        ++pos;
      }
      // anything else: the caret is drawn as a glyph
    }
    glyphs.push_back({ch, color});
  }
  return glyphs;
}

std::string EncodeUtf8(char32_t w) {
  std::string out;
  if (w == 0 || w > 0x10FFFF) return out;
  if (w < 0x80) {
    out += static_cast<char>(w);
  } else if (w < 0x800) {
    out += static_cast<char>(0xC0 | w >> 6);
    out += static_cast<char>(0x80 | (w & 0x3F));
  } else if (w < 0x10000) {
    out += static_cast<char>(0xE0 | w >> 12);
    out += static_cast<char>(0x80 | (w >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (w & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | w >> 18);
    out += static_cast<char>(0x80 | (w >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (w >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (w & 0x3F));
  }
  return out;
}

std::string ComposeText(const std::vector<DrawnGlyph>& glyphs, CodeEmission emission) {
  std::string text;
  std::optional<Rgba> in_force;  // none before the first code
  for (const DrawnGlyph& glyph : glyphs) {
    if (glyph.code_point != ' ') {
      const Rgba drawn = DrawnRgba(glyph.color);
      if (emission == CodeEmission::kEveryGlyph || in_force != drawn) {
        text += ShortestCode(glyph.color);
        in_force = drawn;
      }
    }
    if (glyph.code_point == '^') {
      text += "^^";
    } else {
      text += EncodeUtf8(glyph.code_point);
    }
  }
  return text;
}

bool LookTheSame(const std::vector<DrawnGlyph>& a, const std::vector<DrawnGlyph>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const DrawnGlyph& x, const DrawnGlyph& y) {
                      return x.code_point == y.code_point &&
                             (x.code_point == ' ' || DrawnRgba(x.color) == DrawnRgba(y.color));
                    });
}

char32_t ConcharsCodePoint(int cell) {
  cell &= 0xFF;
  if (cell >= 32 && cell <= 126) return static_cast<char32_t>(cell);
  // DrawQ_String_Scale: "E000..E0FF: emulate old-font characters", drawn
  // from conchars cell ch - 0xE000 (its test is ch >= 0xE000, so U+E000 draws
  // cell 0; DrawQ_TextWidth_UntilWidth_TrackColors_Scale tests ch > 0xE000 and
  // so gives U+E000 no width).
  return kConcharsBase + static_cast<char32_t>(cell);
}

std::string ConcharsUtf8(int cell) { return EncodeUtf8(ConcharsCodePoint(cell)); }

std::optional<int> ConcharsCellOf(char32_t code_point) {
  if (code_point >= 32 && code_point <= 126) return static_cast<int>(code_point);
  if (code_point >= kConcharsBase && code_point <= kConcharsBase + 0xFF) {
    return static_cast<int>(code_point - kConcharsBase);
  }
  return std::nullopt;
}

std::optional<std::string> QuoteConsoleArgument(std::string_view bytes) {
  std::string quoted = "\"";
  for (const char c : bytes) {
    switch (c) {
      case '\0':
      case '\r':
      case '\n':
        // The file ends at a NUL for the engine; CR and LF end the command
        // (Cbuf_ParseText, cmd.c) even inside quotes.
        return std::nullopt;
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '$':
        quoted += "$$";
        break;
      default:
        quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

std::optional<std::string> NameCvarLine(std::string_view name) {
  std::optional<std::string> quoted = QuoteConsoleArgument(name);
  if (!quoted) return std::nullopt;
  return "seta _cl_name " + *quoted;
}

std::optional<std::string> UnquoteConsoleArgument(std::string_view quoted) {
  if (quoted.empty() || quoted[0] != '"') return std::nullopt;
  if (quoted.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos) {
    return std::nullopt;
  }
  // Cmd_PreprocessString (cmd.c), in a game with no cvar of the names used.
  constexpr std::string_view kNameChars =
      "#*0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_-";
  std::string text;
  for (std::size_t p = 0; p < quoted.size();) {
    if (quoted[p] != '$') {
      text += quoted[p++];
      continue;
    }
    ++p;
    if (At(quoted, p) == '$') {  // $$ is a dollar sign
      text += '$';
      ++p;
      continue;
    }
    std::string_view var;
    std::size_t eat = 0;
    if (At(quoted, p) == '{') {
      const std::size_t close = quoted.find('}', p + 1);
      if (close == std::string_view::npos) {  // ran out of data: the rest as is
        text += '$';
        text += quoted.substr(p);
        break;
      }
      var = quoted.substr(p + 1, close - p - 1);
      eat = var.size() + 2;
    } else {
      const std::size_t end = quoted.find_first_not_of(kNameChars, p);
      var = quoted.substr(p, (end == std::string_view::npos ? quoted.size() : end) - p);
      eat = var.size();
    }
    // Cmd_GetCvarValue: "$" alone when the name is empty at the end of the
    // text; otherwise an unknown cvar stays "$name" (without its braces),
    // "${name ?}" gives nothing and "${name !}" stops the whole command.
    std::string_view name = var;
    std::string_view function;
    if (const std::size_t space = var.find(' '); space != std::string_view::npos) {
      name = var.substr(0, space);
      function = var.substr(space + 1);
    }
    if (function.find('!') != std::string_view::npos) return std::nullopt;
    if (function.find('?') == std::string_view::npos) {
      text += '$';
      text += name;
    }
    p += eat;
  }
  // COM_ParseToken_Console (common.c): the quoted string, \" and \\ escaped.
  std::size_t pos = 0;
  std::optional<std::string> token = ParseTokenConsole(text, pos);
  if (!token || pos != text.size()) return std::nullopt;
  return token;
}

std::size_t StringLengthNoColors(std::string_view s, bool* valid) {
  std::size_t len = 0;
  std::size_t p = 0;
  if (valid) *valid = true;
  for (;;) {
    const unsigned char c = At(s, p);
    if (c == 0) return len;
    if (c == kColorTag) {
      const unsigned char d = At(s, ++p);
      if (d == 'x') {
        if (IsAsciiHexDigit(At(s, p + 1)) && IsAsciiHexDigit(At(s, p + 2)) &&
            IsAsciiHexDigit(At(s, p + 3))) {
          p += 3;
        } else {
          len += 2;  // the caret and the x
        }
      } else if (d == 0) {  // ends with unfinished color code!
        if (valid) *valid = false;
        return len + 1;
      } else if (d == kColorTag) {  // escaped ^
        ++len;
      } else if (d < '0' || d > '9') {  // not a color code: the caret and the byte
        len += 2;
      }
      ++p;
      continue;
    }
    if (c < 0x80) {  // ascii char
      ++len;
      ++p;
      continue;
    }
    if (c < 0xC2) {  // invalid
      ++p;
      continue;
    }
    const Analysis a = U8Analyze(s, p, kAnalyzeInfinity);
    if (!a.found) return len;
    p += a.start + a.length;
    ++len;
  }
}

std::size_t Utf8Length(std::string_view s) {
  std::size_t len = 0;
  std::size_t p = 0;
  while (At(s, p)) {
    const unsigned char c = At(s, p);
    if (c < 0x80) {
      ++len;
      ++p;
    } else if (c < 0xC2) {
      ++p;
    } else {
      const Analysis a = U8Analyze(s, p, kAnalyzeInfinity);
      if (!a.found) break;
      p += a.start + a.length;
      ++len;
    }
  }
  return len;
}

std::string_view Substring(std::string_view text, std::size_t start, std::size_t length) {
  return QcText(text).Sub(start, length);
}

std::size_t TextLengthUpToLength(std::string_view text, int max_length) {
  const auto fits = [max_length](std::string_view s) {
    return static_cast<long long>(StringLengthNoColors(s)) <= max_length;
  };
  if (fits(text)) return Utf8Length(text);
  // colors = (strlennocol("^7") == 0): always so with strlennocol.
  const QcText qc(text);
  std::size_t left = 0;
  std::size_t right = Utf8Length(text);
  const std::size_t len = right;
  do {
    const std::size_t middle = (left + right) / 2;
    const CodeAt code = CheckColorCode(qc, len, middle);
    const std::size_t ofs = code.length ? code.length - code.offset : 0;
    if (fits(qc.Sub(0, middle + ofs))) {
      left = middle + ofs;
    } else {
      right = middle;
    }
  } while (left + 1 < right);
  return left;
}

bool IsInvisibleString(std::string_view text) {
  const std::string s = Decolorize(text);
  const std::size_t n = Utf8Length(s);
  ByteLengthWalk walk(s);
  std::size_t index = 0;  // u8_bytelen(s, i), as VM_str2chr finds character i
  for (std::size_t i = 0; i < n; ++i) {
    if (!IsInvisibleCodePoint(CharAtByte(s, index))) return false;
    index = walk.Next();
  }
  return true;
}

ServerName ApplyXonoticNameRules(std::string_view cl_name, const XonoticServer& server) {
  ServerName result;
  // CL_SendPlayerInfo: va(vabuf, 1024, "name \"%s\"", cl_name.string).
  std::string command = "name \"";
  command += cl_name.substr(0, CStringLength(cl_name));
  command += '"';
  if (command.size() > 1023) command.resize(1023);
  if (!SurvivesCharacterRebuild(command)) {
    result.refused = true;
    return result;
  }
  const Tokens tokens = TokenizeCommand(command);
  if (tokens.argv.size() < 2) {  // SV_Name_f with no argument changes nothing
    result.refused = true;
    return result;
  }
  // In the single-arg case the quotes are stripped; otherwise the rest of the
  // line as written, quotes and all (Cmd_Args).
  const KeptName kept =
      KeepName(tokens.argv.size() == 2 ? std::string_view(tokens.argv[1]) : tokens.args);
  result.engine_name = kept.name;
  result.byte_cut = kept.cut;

  // PlayerFrame, "Check for nameless players" (client.qc).
  std::string netname = kept.name;
  if (server.name_max_length > 0 &&
      static_cast<long long>(StringLengthNoColors(netname)) > server.name_max_length) {
    const std::size_t keep = TextLengthUpToLength(netname, server.name_max_length);
    netname = std::string(Substring(netname, 0, keep)) + "^7";
    result.visible_cut = true;
  }
  if (IsInvisibleString(netname)) {
    netname = "Player#" + std::to_string(server.player_id);
    result.renamed = true;
  }
  // SV_UpdateToReliableMessages (sv_send.c) copies the game's netname back
  // into the client's 128 bytes, and that copy is what every client gets:
  // the appended ^7 can lose its 7 there.
  if (netname.size() > kNameBytes) netname.resize(kNameBytes);
  result.shown = std::move(netname);
  return result;
}

}  // namespace sigil::darkplaces
