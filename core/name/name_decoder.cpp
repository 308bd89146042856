// SPDX-License-Identifier: MIT
#include "core/name/name_decoder.h"

#include <algorithm>
#include <array>

#include "core/formats/name_line_finder.h"
#include "core/formats/name_script.h"
#include "core/name/compact_codes.h"
#include "core/text/color_scheme.h"
#include "core/text/cp1252.h"

namespace sigil {
namespace {

constexpr std::array<std::string_view, 2> kSignatures = {SuffixSignature(), SignatureMarker()};

constexpr int kWhite = 7;  // before any code, in every scheme

// How "^^0" reads: as this program's black code (every glyph with its code in
// front), or as the game reads it, a caret glyph and then "^0".
enum class CaretCaret { kBlackCode, kCaretGlyph };

// A colour code with nothing after it shows nothing in the game. This program
// writes one only when the name's last glyph is a space (the composed text
// loses the space and keeps its colour), so in its own texts it stands for
// that glyph; in a game's line it is dropped.
enum class TrailingColor { kSpaceGlyph, kDrop };

// Where each byte of the name sits in the text the user gave (0-based).
struct SourceMap {
  std::size_t offset = 0;
  const std::vector<std::size_t>* bytes = nullptr;
  [[nodiscard]] std::size_t At(std::size_t i) const { return bytes ? (*bytes)[i] : offset + i; }
};

std::string Hex2(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[byte >> 4], kDigits[byte & 0xF]};
}

// How a message names a byte: the character and its value, or the value
// alone for a control byte, which would not show.
std::string DescribeByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  const char32_t cp = Cp1252ToCodePoint(byte);
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return "byte " + Hex2(byte);
  return "\"" + Cp1252ToUtf8(std::string_view(&c, 1)) + "\" (byte " + Hex2(byte) + ")";
}

std::optional<int> HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// CellForByte for all 256 bytes at once, so a name costs one pass over the table.
std::array<int, 256> CellsByByte(const CharTable& table) {
  std::array<int, 256> cells;
  cells.fill(-1);
  std::array<bool, 256> own{};
  // From the last cell up, so the first cell in reading order is kept, unless
  // the byte's own cell yields it.
  for (int cell = kCellCount - 1; cell >= 0; --cell) {
    const std::string& code = table[cell];
    if (code.size() != 1) continue;
    const auto byte = static_cast<unsigned char>(code[0]);
    if (!own[byte]) cells[byte] = cell;
    if (byte == cell) own[byte] = true;
  }
  return cells;
}

struct LongCode {
  std::string_view code;
  int cell;
};

// The table's codes of more than one byte, longest first.
std::vector<LongCode> LongCodes(const CharTable& table) {
  std::vector<LongCode> codes;
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (table[cell].size() > 1) codes.push_back({table[cell], cell});
  }
  std::stable_sort(codes.begin(), codes.end(), [](const LongCode& a, const LongCode& b) {
    return a.code.size() > b.code.size();
  });
  return codes;
}

// A colour of the scheme whose code is longer than a caret and one byte
// (Quake III's black, "^^0") that `text` starts with.
std::optional<int> LongColorCode(const ColorScheme& scheme, std::string_view text) {
  for (const SchemeColor& color : scheme.colors) {
    if (color.code.size() > 2 && text.starts_with(color.code)) return color.index;
  }
  return std::nullopt;
}

class RawDecoder {
 public:
  RawDecoder(const NameFormat& format, SourceMap map) : format_(format), map_(map) {
    out_.glyphs.reserve(kSlotCount);
  }

  DecodedName Decode(std::string_view raw, TrailingColor trailing, CaretCaret caret_caret) {
    // Trailing spaces never reach a composed name, so they are no glyphs.
    raw = raw.substr(0, raw.find_last_not_of(' ') + 1);
    switch (format_.rule) {
      case DecodeRule::kHexPairs:
        DecodeHex(raw);
        break;
      case DecodeRule::kSingleByte:
        DecodeBytes(raw);
        break;
      case DecodeRule::kColorCoded:
        DecodeColored(raw, trailing, caret_caret);
        break;
    }
    if (trailing == TrailingColor::kDrop) {
      // What ends a game's name after its last visible glyph (spaces between
      // dropped colour codes) shows nothing either, and could not be written
      // back: a composed name loses its trailing spaces.
      count_ = shown_count_;
      if (out_.glyphs.size() > shown_count_) out_.glyphs.resize(shown_count_);
    }
    // Blank slots at the end (spaces before a colour code the full strip had
    // no room to show) are no glyphs either: a composed name loses them.
    if (count_ <= static_cast<std::size_t>(kSlotCount)) {
      while (!out_.glyphs.empty() && out_.glyphs.back().cell == kBlankCell) {
        out_.glyphs.pop_back();
        --count_;
      }
    }
    if (!out_.refusal && count_ == 0) Refuse(std::nullopt, "the name is empty");
    if (!out_.refusal && count_ > static_cast<std::size_t>(kSlotCount)) {
      Refuse(over_at_, "the name has " + std::to_string(count_) + " glyphs; the strip holds " +
                           std::to_string(kSlotCount));
    }
    return std::move(out_);
  }

 private:
  void Add(DecodedGlyph glyph, std::size_t at) {
    if (count_ < static_cast<std::size_t>(kSlotCount)) {
      out_.glyphs.push_back(glyph);
    } else if (count_ == static_cast<std::size_t>(kSlotCount)) {
      over_at_ = at;
    }
    ++count_;
    if (glyph.cell != kBlankCell &&
        (*format_.table)[glyph.cell].find_first_not_of(' ') != std::string::npos) {
      shown_count_ = count_;
    }
  }

  void Refuse(std::optional<std::size_t> at, std::string reason) {
    out_.glyphs.clear();
    out_.refusal = DecodeRefusal{0, at ? map_.At(*at) + 1 : 0, std::move(reason)};
  }

  void DecodeHex(std::string_view raw) {
    for (std::size_t i = 0; i < raw.size() && !out_.refusal;) {
      if (raw[i] == ' ') {
        Add({kBlankCell, kNoGlyphColor}, i++);
        continue;
      }
      const std::optional<int> high = HexValue(raw[i]);
      if (!high) {
        Refuse(i, DescribeByte(raw[i]) + " is not a hexadecimal digit");
      } else if (i + 1 == raw.size()) {
        Refuse(i, "a lone hexadecimal digit; each glyph is two");
      } else if (const std::optional<int> low = HexValue(raw[i + 1]); !low) {
        Refuse(i + 1, DescribeByte(raw[i + 1]) + " is not a hexadecimal digit; each glyph is two");
      } else {
        Add({*high * 16 + *low, kNoGlyphColor}, i);
        i += 2;
      }
    }
  }

  void AddByte(std::string_view raw, std::size_t i, int color) {
    const int cell = cells_[static_cast<unsigned char>(raw[i])];
    if (cell < 0) {
      Refuse(i, "no cell of this mode yields " + DescribeByte(raw[i]));
    } else {
      Add({cell, color}, i);
    }
  }

  void DecodeBytes(std::string_view raw) {
    cells_ = CellsByByte(*format_.table);
    for (std::size_t i = 0; i < raw.size() && !out_.refusal; ++i) AddByte(raw, i, kNoGlyphColor);
  }

  void DecodeColored(std::string_view raw, TrailingColor trailing, CaretCaret caret_caret) {
    cells_ = CellsByByte(*format_.table);
    const std::vector<LongCode> long_codes = LongCodes(*format_.table);
    int color = kWhite;
    bool after_code = false;
    std::size_t code_at = 0;
    const ColorScheme& scheme = *format_.scheme;
    for (std::size_t i = 0; i < raw.size() && !out_.refusal;) {
      std::size_t code_size = 2;
      if (const std::optional<int> written = caret_caret == CaretCaret::kBlackCode
                                                 ? LongColorCode(scheme, raw.substr(i))
                                                 : std::nullopt) {
        color = *written;
        code_size = 3;
      } else if (const CodeReading::Code code =
                     raw[i] == '^' ? scheme.reading.At(raw, i) : CodeReading::Code{kNotACode, 0};
                 code.color != kNotACode) {
        // A colour the game reads but the mode does not list (Jedi Outcast's
        // black, which its game drops from names) has no row to go back to.
        if (!scheme.Has(code.color)) {
          Refuse(i, "the code " + std::string(raw.substr(i, code.size)) +
                        " selects a colour this mode does not list");
          break;
        }
        color = code.color;
        code_size = code.size;
      } else {
        // A run of spaces with no code before it is blank slots, unless
        // compact codes wrote it (they write no colour code before spaces);
        // any other long code (a caret pair, a UTF-8 character) is its cell.
        if (after_code || raw[i] != ' ' || format_.color_codes == ColorCodes::kCompact) {
          const auto match =
              std::find_if(long_codes.begin(), long_codes.end(),
                           [&](const LongCode& c) { return raw.substr(i).starts_with(c.code); });
          if (match != long_codes.end()) {
            Add({match->cell, color}, i);
            i += match->code.size();
            after_code = false;
            continue;
          }
        }
        if (!after_code && raw[i] == ' ') {
          Add({kBlankCell, kNoGlyphColor}, i);
        } else {
          AddByte(raw, i, color);
        }
        ++i;
        after_code = false;
        continue;
      }
      code_at = i;
      i += code_size;
      after_code = true;
    }
    if (after_code && trailing == TrailingColor::kSpaceGlyph &&
        count_ < static_cast<std::size_t>(kSlotCount) && !out_.refusal) {
      const int space = cells_[' '];
      if (space >= 0) Add({space, color}, code_at);
    }
  }

  const NameFormat& format_;
  SourceMap map_;
  DecodedName out_;
  std::array<int, 256> cells_{};
  std::size_t count_ = 0;
  std::size_t shown_count_ = 0;  // glyphs up to the last one that is not all spaces
  std::size_t over_at_ = 0;
};

// The raw source the glyphs compose to in the mode, as the strip composes it.
std::string Compose(const std::vector<DecodedGlyph>& glyphs, const NameFormat& format) {
  NameBytes name;
  std::int8_t slot = 0;
  for (const DecodedGlyph& glyph : glyphs) {
    ++slot;
    std::string code = " ";
    if (glyph.cell != kBlankCell) {
      code = glyph.color == kNoGlyphColor ? "" : format.scheme->CodeOf(glyph.color);
      code += (*format.table)[glyph.cell];
    }
    name.bytes += code;
    name.slot_of.insert(name.slot_of.end(), code.size(), slot);
  }
  const std::size_t keep = name.bytes.find_last_not_of(' ') + 1;
  name.bytes.resize(keep);
  name.slot_of.resize(keep);
  if (format.color_codes == ColorCodes::kCompact)
    return CompactColorCodes(name, *format.scheme).bytes;
  return name.bytes;
}

DecodedName DecodeRaw(std::string_view raw, const NameFormat& format, SourceMap map,
                      TrailingColor trailing) {
  if (format.rule != DecodeRule::kColorCoded || format.color_codes != ColorCodes::kCompact) {
    return RawDecoder(format, map).Decode(raw, trailing, CaretCaret::kBlackCode);
  }
  // A compact text is read the way that gives it back when composed again,
  // which is the way it was written: first as compact codes write, where a
  // colour code that no glyph follows stands for nothing.
  const std::string_view trimmed = raw.substr(0, raw.find_last_not_of(' ') + 1);
  const auto gives_back = [&](const DecodedName& decoded) {
    return decoded.ok() && Compose(decoded.glyphs, format) == trimmed;
  };
  DecodedName as_written =
      RawDecoder(format, map).Decode(raw, TrailingColor::kDrop, CaretCaret::kBlackCode);
  if (gives_back(as_written)) return as_written;
  // Compact codes write a colour of a longer code (Quake III's black, "^^0")
  // as the game reads it: a caret glyph, then "^0".
  const bool holds_long_code =
      std::ranges::any_of(format.scheme->colors, [&](const SchemeColor& c) {
        return c.code.size() > 2 && raw.find(c.code) != std::string_view::npos;
      });
  DecodedName as_game_reads;
  if (holds_long_code) {
    as_game_reads =
        RawDecoder(format, map).Decode(raw, TrailingColor::kDrop, CaretCaret::kCaretGlyph);
    if (gives_back(as_game_reads)) return as_game_reads;
  }
  // Where no shorter text reads alike under every engine of the scheme (a
  // caret glyph before a blank slot in Quake III), compact codes keep every
  // glyph's code, and spaces without a code before them are blank slots.
  NameFormat every_glyph = format;
  every_glyph.color_codes = ColorCodes::kEveryGlyph;
  DecodedName as_every_glyph =
      RawDecoder(every_glyph, map).Decode(raw, trailing, CaretCaret::kBlackCode);
  if (gives_back(as_every_glyph)) return as_every_glyph;
  // A text this program did not write: as the game reads it, when it can.
  return holds_long_code && as_game_reads.ok() ? as_game_reads : as_written;
}

std::string_view WithoutLineEnd(std::string_view text) {
  if (text.ends_with("\r\n")) return text.substr(0, text.size() - 2);
  if (text.ends_with('\n') || text.ends_with('\r')) return text.substr(0, text.size() - 1);
  return text;
}

std::string_view WithoutSignature(std::string_view text) {
  for (std::string_view signature : kSignatures) {
    if (text.ends_with(signature)) return text.substr(0, text.size() - signature.size());
  }
  return text;
}

// The name inside a line this program wrote: the prefix, the name and the
// suffix, whose signature may come in either form, and after it the marker a
// saved line adds. In the modes whose suffix is empty only a saved line (the
// name and the marker) or the prefix tells itself apart. A line without any signature is
// left to the games' reading.
std::optional<std::string_view> NameInOwnLine(std::string_view line, const NameFormat& format) {
  const std::string_view prefix = format.line_prefix;
  const std::string_view closing = WithoutSignature(format.line_suffix);
  const auto between = [&](std::string_view rest) -> std::optional<std::string_view> {
    if (rest.size() < prefix.size() + closing.size() || !rest.starts_with(prefix) ||
        !rest.ends_with(closing)) {
      return std::nullopt;
    }
    return rest.substr(prefix.size(), rest.size() - prefix.size() - closing.size());
  };
  const auto after_signed_suffix = [&](std::string_view rest) -> std::optional<std::string_view> {
    const std::string_view unsigned_rest = WithoutSignature(rest);
    if (unsigned_rest.size() == rest.size()) return std::nullopt;
    return between(unsigned_rest);
  };
  const bool saved = line.ends_with(SignatureMarker());
  const std::string_view unmarked =
      saved ? line.substr(0, line.size() - SignatureMarker().size()) : line;
  if (closing.size() == format.line_suffix.size()) {
    // A prefix of its own (Quake Live's "!name ") tells the command line apart.
    if (!saved && prefix.empty()) return std::nullopt;
    return between(unmarked);
  }
  if (saved) {
    if (std::optional<std::string_view> name = after_signed_suffix(unmarked)) return name;
  }
  return after_signed_suffix(line);
}

// The name between the quotes of a line of this program's, read as the
// mode's console reads its quoting.
DecodedName DecodeOwnName(std::string_view quoted, std::size_t offset, const NameFormat& format) {
  if (format.quoting == NameQuoting::kAsIs) {
    return DecodeRaw(quoted, format, {offset}, TrailingColor::kSpaceGlyph);
  }
  std::vector<std::size_t> source;
  const std::string name = UnquoteName(quoted, format.quoting, &source);
  for (std::size_t& at : source) at += offset;
  return DecodeRaw(name, format, {0, &source}, TrailingColor::kSpaceGlyph);
}

std::optional<DecodedName> DecodeConsoleLine(std::string_view line, const NameFormat& format) {
  if (const std::optional<std::string_view> name = NameInOwnLine(line, format)) {
    return DecodeOwnName(*name, static_cast<std::size_t>(name->data() - line.data()), format);
  }
  if (const std::optional<NameValue> value = NameSetBy(line, format.name_variable)) {
    return DecodeRaw(value->value, format, {0, &value->source}, TrailingColor::kDrop);
  }
  return std::nullopt;
}

}  // namespace

std::string DecodeRefusal::Message() const {
  std::string where;
  if (line > 0) where = "line " + std::to_string(line);
  if (position > 0)
    where += (where.empty() ? "character " : ", character ") + std::to_string(position);
  return where.empty() ? reason : where + ": " + reason;
}

DecodedName DecodeName(std::string_view text, const NameFormat& format) {
  const std::string_view line = WithoutLineEnd(text);
  // The program's own line first: its name may hold quotes and line breaks
  // that a console would read differently.
  if (const std::optional<std::string_view> name = NameInOwnLine(line, format)) {
    return DecodeOwnName(*name, static_cast<std::size_t>(name->data() - text.data()), format);
  }
  if (line.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos) {
    if (std::optional<DecodedName> decoded = DecodeConsoleLine(line, format)) return *decoded;
  } else {
    NameLineFinder finder(format.name_variable);
    finder.Feed(text);
    finder.Finish();
    if (const std::optional<NameLine>& found = finder.found()) {
      if (std::optional<DecodedName> decoded = DecodeConsoleLine(found->text, format)) {
        if (decoded->refusal) decoded->refusal->line = found->number;
        return *decoded;
      }
    }
  }
  return DecodeRaw(text, format, {}, TrailingColor::kSpaceGlyph);
}

namespace {

// A long text of several lines, decoded without a second copy of it: the
// text is encoded a piece at a time into the line finder, as a config file is
// read. Nothing when its name line is not found whole that way; then the
// text is decoded whole, which says where and why it fails.
std::optional<DecodedName> DecodeLongTextUtf8(std::string_view utf8, const NameFormat& format) {
  constexpr std::size_t kPieceBytes = 64 * 1024;
  NameLineFinder finder(format.name_variable);
  while (!utf8.empty() && !finder.ended()) {
    std::size_t size = std::min(kPieceBytes, utf8.size());
    // A piece ends before a character's continuation bytes, never among them.
    while (size < utf8.size() && size > 0 &&
           (static_cast<unsigned char>(utf8[size]) & 0xC0) == 0x80) {
      --size;
    }
    if (size == 0) return std::nullopt;
    const Cp1252Encoding piece = EncodeCp1252(utf8.substr(0, size));
    if (piece.failure) return std::nullopt;
    finder.Feed(piece.bytes);
    utf8.remove_prefix(size);
  }
  finder.Finish();
  const std::optional<NameLine>& found = finder.found();
  // A line the finder had to cut is decoded whole instead.
  if (!found || found->text.size() >= NameLineFinder::kMaxLineBytes) return std::nullopt;
  std::optional<DecodedName> decoded = DecodeConsoleLine(found->text, format);
  if (decoded && decoded->refusal) decoded->refusal->line = found->number;
  return decoded;
}

}  // namespace

DecodedName DecodeNameUtf8(std::string_view utf8, const NameFormat& format) {
  // A mode whose codes are UTF-8 reads the text as it is.
  if (format.encoding == TextEncoding::kUtf8) return DecodeName(utf8, format);
  // Far longer than any one name line: a pasted config, or a mistake.
  constexpr std::size_t kLongText = 64 * 1024;
  if (utf8.size() > kLongText) {
    if (std::optional<DecodedName> decoded = DecodeLongTextUtf8(utf8, format)) return *decoded;
  }
  Cp1252Encoding encoding = EncodeCp1252(utf8);
  if (const std::optional<Utf8Failure>& failure = encoding.failure) {
    DecodedName refused;
    std::string reason = "the text is not valid UTF-8 here";
    if (failure->code_point) {
      std::string hex;
      for (char32_t cp = *failure->code_point; cp > 0 || hex.size() < 4; cp >>= 4) {
        hex.insert(hex.begin(), "0123456789ABCDEF"[cp & 0xF]);
      }
      reason = "\"" + std::string(utf8.substr(failure->byte_offset, failure->byte_count)) +
               "\" (U+" + hex + ") is not a Windows-1252 character";
    }
    refused.refusal = DecodeRefusal{0, failure->character, std::move(reason)};
    return refused;
  }
  return DecodeName(encoding.bytes, format);
}

void FillStrip(NameStrip& strip, const std::vector<DecodedGlyph>& glyphs, const CharTable& table,
               const ModeSettings& mode, const SheetForColor& sheet_for_color) {
  strip.NewName(mode);
  ModeSettings glyph_mode = mode;
  int slot = 1;
  for (const DecodedGlyph& glyph : glyphs) {
    if (slot > kSlotCount) break;
    if (glyph.cell == kBlankCell) {
      // A blank slot: the next glyph goes one slot further right.
      if (slot < kSlotCount) strip.SelectSlot(slot + 1);
    } else {
      if (glyph.color != kNoGlyphColor) {
        glyph_mode.color_code = mode.scheme->CodeOf(glyph.color);
      }
      (void)strip.PickCell(glyph.cell, table, sheet_for_color(glyph.color), glyph_mode);
    }
    ++slot;
  }
}

}  // namespace sigil
