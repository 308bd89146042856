// SPDX-License-Identifier: MIT
#include "core/games/design_file.h"

namespace sigil {
namespace {

// Turns a design into line-based text and reads such text back, and takes the slots of a name
// strip apart into cells and colours. ReadDesign checks the size and the first line itself, then
// hands each further line that is not blank, a "#" line or "end" to a Reader, which fills one
// Design and remembers the mode and the slots already given. The first complaint ends the read and
// comes back with its line number in place of the design. DesignText writes what that reader
// accepts, so the two must change together, and the mode has to come before the lines whose
// meaning depends on it.
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kUpperHex = "0123456789ABCDEF";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A small unsigned decimal number of the whole word, or nothing.
std::optional<int> Number(std::string_view word, int max) {
  // Nine digits at most keep the value within a 32-bit int, as 999999999 fits. Signs and spaces
  // fail the digit test below, while leading zeros pass, so "007" reads as 7.
  if (word.empty() || word.size() > 9) return std::nullopt;
  int value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > max) return std::nullopt;
  return value;
}

// What a line shows of itself in a message: at most 40 characters, anything
// outside printable ASCII as "?".
std::string Shown(std::string_view line) {
  std::string shown;
  for (const char c : line.substr(0, 40)) {
    shown += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  if (line.size() > 40) shown += "...";
  return shown;
}

// The sheet's path, with "%", CR and LF written as "%25", "%0D" and "%0A" so
// that any path stays on its line.
std::string EscapedPath(std::string_view path) {
  std::string text;
  for (const char c : path) {
    // "%" has to be escaped as well: a path that really contains the characters "%0A" is written
    // "%250A", and would otherwise come back with a line feed in it.
    if (c == '%' || c == '\r' || c == '\n') {
      const auto byte = static_cast<unsigned char>(c);
      text += '%';
      text += kUpperHex[byte / 16];
      text += kUpperHex[byte % 16];
    } else {
      text += c;
    }
  }
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes EscapedPath, but accepts any two hex digits after "%", in either case, so tools may
// escape more bytes than the writer does. A "%" with fewer than two characters after it, or with a
// non-hex one, makes the whole path unreadable.
std::optional<std::string> UnescapedPath(std::string_view text) {
  std::string path;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      path += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexDigit(text[i + 1]);
    const int low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

// A scheme colour is written as its decimal index and an RGB colour as "x" and three hex digits,
// one per 4-bit channel: kRgbColor + 0xF80 gives "xf80". ColorOfWord is the inverse.
std::string ColorWord(int color) {
  if (!IsRgbColor(color)) return std::to_string(color);
  const int rgb = color - kRgbColor;
  std::string word = "x";
  for (const int shift : {8, 4, 0})
    word += kHexDigits[static_cast<std::size_t>((rgb >> shift) & 0xF)];
  return word;
}

std::optional<int> ColorOfWord(std::string_view word) {
  // Only a word of exactly four characters starting with "x" is taken for RGB; everything else
  // must be a decimal index up to 255. Whether the mode's scheme has the colour is left to the
  // caller.
  if (word.size() == 4 && word[0] == 'x') {
    const int rgb = RgbDigits(word.substr(1));
    if (rgb < 0) return std::nullopt;
    return kRgbColor + rgb;
  }
  return Number(word, 255);
}

const ColorScheme& SchemeOfMode(GameMode mode) { return SchemeOf(ModeOf(mode).scheme); }

// Reads the lines after the first one into `design`.
class Reader {
 public:
  explicit Reader(Design& design) : design_(design) {}

  // Nothing, or what is wrong with the line.
  std::optional<std::string> Line(std::string_view line) {
    const std::size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    const std::string_view value =
        space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    if (key == "mode") return Mode(value);
    // design_.mode already holds a default, so design_mode_ is what tells whether a mode was read.
    // The slot and sheet lines are checked against the mode and could not be judged without it.
    if (!design_mode_) {
      return "\"" + Shown(key) + "\" comes before the mode line, which comes first";
    }
    if (key == "slot") return SlotLine(value);
    if (key == "compact") return Compact(value);
    if (key == "effect") return Effect(value);
    if (key == "sheet") return Sheet(value);
    return "unknown line \"" + Shown(line) + "\"";
  }

 private:
  std::optional<std::string> Mode(std::string_view value) {
    if (design_mode_) return "a second mode line";
    const std::optional<GameMode> mode = ModeOfKey(value);
    if (!mode) return "unknown mode \"" + Shown(value) + "\"";
    design_mode_ = mode;
    design_.mode = *mode;
    return std::nullopt;
  }

  std::optional<std::string> SlotLine(std::string_view value) {
    const std::size_t space = value.find(' ');
    // Traced for "slot 1 83 1" in a coloured mode: the value is "1 83 1", k is 1, the rest "83 1"
    // gives cell 83 and colour word "1", and the glyph lands in glyphs[0].
    const std::optional<int> k = Number(value.substr(0, space), kSlotCount);
    if (!k || *k < 1) return "the slot number must be 1 to " + std::to_string(kSlotCount);
    if (seen_slots_[*k - 1]) return "slot " + std::to_string(*k) + " is given twice";
    seen_slots_[*k - 1] = true;
    if (space == std::string_view::npos) return "slot " + std::to_string(*k) + " has no cell";
    std::string_view rest = value.substr(space + 1);
    // Nothing needs storing, because the Design constructor has already filled every slot with the
    // default glyph. Slots the text never mentions stay as they were for the same reason.
    if (rest == "-") return std::nullopt;  // a blank slot
    const std::size_t second = rest.find(' ');
    const std::optional<int> cell = Number(rest.substr(0, second), 255);
    if (!cell) return "the cell must be a number 0 to 255, or \"-\" for a blank slot";
    DecodedGlyph glyph{*cell, kNoGlyphColor};
    const bool colored = ModeHasColors(design_.mode);
    if (second == std::string_view::npos) {
      if (colored)
        return "slot " + std::to_string(*k) + " has no colour; this mode colours each glyph";
    } else {
      if (!colored) return "this mode has no colours, but slot " + std::to_string(*k) + " has one";
      // The colour word is all that follows the second space, so an extra space or a trailing word
      // makes it unreadable instead of being ignored.
      const std::optional<int> color = ColorOfWord(rest.substr(second + 1));
      if (!color || !SchemeOfMode(design_.mode).Has(*color)) {
        return "\"" + Shown(rest.substr(second + 1)) + "\" is no colour of this mode";
      }
      glyph.color = *color;
    }
    design_.glyphs[static_cast<std::size_t>(*k - 1)] = glyph;
    return std::nullopt;
  }

  std::optional<std::string> Compact(std::string_view value) {
    if (value == "yes") {
      design_.codes = ColorCodes::kCompact;
    } else if (value == "no") {
      design_.codes = ColorCodes::kEveryGlyph;
    } else {
      return "compact is \"yes\" or \"no\"";
    }
    return std::nullopt;
  }

  std::optional<std::string> Effect(std::string_view value) {
    design_.effect = ParseEffectSetting(value);
    if (!design_.effect) return "the colour effect \"" + Shown(value) + "\" cannot be read";
    return std::nullopt;
  }

  std::optional<std::string> Sheet(std::string_view value) {
    if (!ModeHasCustomSheet(design_.mode)) return "this mode has no sheet of the user's choosing";
    std::optional<std::string> path = UnescapedPath(value);
    if (!path || path->empty()) return "the sheet's path is empty or has a broken % escape";
    design_.sheet = std::move(*path);
    return std::nullopt;
  }

  // Refers to the caller's design, which must outlive the reader. After an error it may be partly
  // filled, so the caller has to drop it.
  Design& design_;
  std::optional<GameMode> design_mode_;
  std::array<bool, kSlotCount> seen_slots_{};
};

}  // namespace

std::string DesignError::Message() const {
  if (line <= 0) return reason;
  return "line " + std::to_string(line) + ": " + reason;
}

bool ModeHasColors(GameMode mode) {
  return TableEntryOf(ModeOf(mode).table).style == CodeStyle::kColored;
}

std::string_view ModeKey(GameMode mode) { return ModeOf(mode).object_name; }

std::optional<GameMode> ModeOfKey(std::string_view key) {
  // The match is exact, including case, and the first entry with the key wins.
  for (const ModeEntry& entry : ModeCatalogue()) {
    if (entry.object_name == key) return entry.mode;
  }
  return std::nullopt;
}

bool ModeHasCustomSheet(GameMode mode) {
  for (const ModeStep step : ModeOf(mode).steps) {
    if (step == ModeStep::kChooseSheet) return true;
  }
  return false;
}

std::string DesignText(const Design& design) {
  std::string text;
  text += kDesignMagic;
  text += ' ' + std::to_string(kDesignVersion) + '\n';
  text += "mode ";
  text += ModeKey(design.mode);
  text += '\n';
  // An empty sheet gets no line, since the reader rejects an empty path.
  if (!design.sheet.empty()) text += "sheet " + EscapedPath(design.sheet) + '\n';
  text += design.codes == ColorCodes::kCompact ? "compact yes\n" : "compact no\n";
  if (design.effect) text += "effect " + EffectSettingText(*design.effect) + '\n';
  for (int k = 1; k <= kSlotCount; ++k) {
    const DecodedGlyph& glyph = design.glyphs[static_cast<std::size_t>(k - 1)];
    text += "slot " + std::to_string(k) + ' ';
    if (glyph.cell == kBlankCell) {
      text += '-';
    } else {
      text += std::to_string(glyph.cell);
      if (glyph.color != kNoGlyphColor) text += ' ' + ColorWord(glyph.color);
    }
    text += '\n';
  }
  text += "end\n";
  return text;
}

DesignRead ReadDesign(std::string_view text) {
  if (text.size() > kMaxDesignBytes) {
    return DesignError{0, "it holds " + std::to_string(text.size()) +
                              " bytes; a design takes at most " +
                              std::to_string(kMaxDesignBytes / 1024) + " KiB"};
  }
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  if (text.empty()) return DesignError{0, "the file is empty"};

  Design design;
  Reader reader(design);
  std::int64_t number = 0;
  bool ended = false;
  bool has_mode = false;
  while (!text.empty()) {
    ++number;
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // A last line without a newline is still read, and a final newline adds no empty line after
    // it. The text shrinks on each pass, which ends the loop.
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    // Accepts files saved with CRLF line ends.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (number == 1) {
      const std::string magic = std::string(kDesignMagic) + ' ';
      if (!line.starts_with(magic)) {
        return DesignError{1, "this is not a Sigilcraft design (its first line is not \"" +
                                  std::string(kDesignMagic) + " " + std::to_string(kDesignVersion) +
                                  "\")"};
      }
      // The wide limit lets a higher version be reported as newer instead of as no number.
      const std::optional<int> version = Number(line.substr(magic.size()), 999999999);
      if (!version || *version < 1) {
        return DesignError{
            1, "the format version \"" + Shown(line.substr(magic.size())) + "\" is no number"};
      }
      if (*version > kDesignVersion) {
        return DesignError{1, "the design is of format version " + std::to_string(*version) +
                                  ", from a newer Sigilcraft; this one reads version " +
                                  std::to_string(kDesignVersion)};
      }
      continue;
    }
    // Tested before the check for text after "end", so blank lines and "#" lines may follow it.
    // The first line has no such freedom: it must be the format line.
    if (line.empty() || line.starts_with('#')) continue;
    if (ended) return DesignError{number, "text after the \"end\" line"};
    if (line == "end") {
      ended = true;
      continue;
    }
    if (std::optional<std::string> wrong = reader.Line(line)) {
      return DesignError{number, std::move(*wrong)};
    }
    has_mode = has_mode || line.starts_with("mode ");
  }
  if (!ended) {
    return DesignError{number, "the file ends before its \"end\" line: it was cut short"};
  }
  // Without this, a text of just the first line and "end" would pass with the default mode.
  if (!has_mode) return DesignError{number, "the design names no mode"};
  return design;
}

std::array<DecodedGlyph, kSlotCount> DesignSlotsOf(const NameStrip& strip, const CharTable& table,
                                                   const ModeSettings& mode) {
  std::array<DecodedGlyph, kSlotCount> glyphs{};
  glyphs.fill(DecodedGlyph{});
  const bool colored = mode.code_style == CodeStyle::kColored;
  for (int k = 1; k <= kSlotCount; ++k) {
    const Slot& slot = strip.slot(k);
    // Also keeps the index into the character table below within 0 to 255.
    if (!slot.glyph || slot.cell < 0 || slot.cell > 255) continue;
    DecodedGlyph glyph{slot.cell, kNoGlyphColor};
    if (colored) {
      // The slot's code is the colour's code, then the cell's.
      const std::string& cell_code = table[slot.cell];
      std::string_view prefix = slot.code;
      // Leaves the colour's code: with cell code "S", the slot code "^1S" becomes "^1". A coloured
      // mode must come with a scheme, as the pointer is followed unchecked.
      if (prefix.ends_with(cell_code)) prefix.remove_suffix(cell_code.size());
      const ColorScheme& scheme = *mode.scheme;
      glyph.color = 7;  // white, where a code was never written (see MainController::StartUp)
      for (const SchemeColor& color : scheme.colors) {
        if (scheme.CodeOf(color.index) == prefix) glyph.color = color.index;
      }
      // For schemes that read RGB codes, "^xf80" is five characters long, and its digits "f80"
      // give kRgbColor + 0xF80. Digits that cannot be read leave the colour found so far.
      if (scheme.reading.rgb_codes && prefix.size() == 5 && prefix.starts_with("^x")) {
        if (const int rgb = RgbDigits(prefix.substr(2)); rgb >= 0) glyph.color = kRgbColor + rgb;
      }
    }
    glyphs[static_cast<std::size_t>(k - 1)] = glyph;
  }
  return glyphs;
}

}  // namespace sigil
