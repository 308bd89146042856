// SPDX-License-Identifier: MIT
#include "core/name/compact_codes.h"

#include <cstddef>
#include <span>

namespace sigil {
namespace {

constexpr int kWhite = 7;  // the colour before any code, in every scheme

struct SlottedGlyph {
  ColoredGlyph glyph;
  std::int8_t slot;
};

// Walks `text` as the game draws it, handing each glyph and its byte offset.
template <typename Emit>
void ForEachGlyph(std::string_view text, const CodeReading& reading, Emit emit) {
  int color = kNoColor;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '^') {
      const CodeReading::Code code = reading.At(text, i);
      if (code.size > 0) {
        if (code.color != kNotACode) {
          color = code.color;
        } else {
          emit(i, ColoredGlyph{'^', color});  // a caret pair: one caret
        }
        i += code.size - 1;
        continue;
      }
    }
    emit(i, ColoredGlyph{static_cast<unsigned char>(text[i]), color});
  }
}

std::vector<SlottedGlyph> ParseWithSlots(const NameBytes& name, const CodeReading& reading) {
  std::vector<SlottedGlyph> glyphs;
  glyphs.reserve(name.bytes.size());
  ForEachGlyph(name.bytes, reading, [&](std::size_t at, ColoredGlyph glyph) {
    glyphs.push_back({glyph, name.slot_of[at]});
  });
  return glyphs;
}

bool SameLook(const ColoredGlyph& a, const ColoredGlyph& b) {
  return a.byte == b.byte && (a.byte == ' ' || a.color == b.color);
}

template <typename Glyphs, typename Project>
bool AllLookTheSame(const Glyphs& a, const Glyphs& b, Project project) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!SameLook(project(a[i]), project(b[i]))) return false;
  }
  return true;
}

void Put(NameBytes& out, char byte, std::int8_t slot) {
  out.bytes += byte;
  out.slot_of.push_back(slot);
}

}  // namespace

std::vector<ColoredGlyph> ParseColoredGlyphs(std::string_view text, const CodeReading& reading) {
  std::vector<ColoredGlyph> glyphs;
  ForEachGlyph(text, reading, [&](std::size_t, ColoredGlyph glyph) { glyphs.push_back(glyph); });
  return glyphs;
}

bool LookTheSame(const std::vector<ColoredGlyph>& a, const std::vector<ColoredGlyph>& b) {
  const auto shown = [](const std::vector<ColoredGlyph>& glyphs) {
    std::size_t size = glyphs.size();
    while (size > 0 && glyphs[size - 1].byte == ' ') --size;
    return std::span(glyphs).first(size);
  };
  return AllLookTheSame(shown(a), shown(b), [](const ColoredGlyph& g) { return g; });
}

NameBytes NameBytesOf(const NameStrip& strip) {
  NameBytes name;
  for (int k = 1; k <= kSlotCount; ++k) {
    for (char c : strip.slot(k).code) {
      name.bytes += c;
      name.slot_of.push_back(static_cast<std::int8_t>(k));
    }
  }
  const std::size_t last = name.bytes.find_last_not_of(' ');
  const std::size_t keep = last == std::string::npos ? 0 : last + 1;
  name.bytes.resize(keep);
  name.slot_of.resize(keep);
  return name;
}

NameBytes WrittenNameBytes(const NameStrip& strip, const ModeSettings& mode) {
  NameBytes name = NameBytesOf(strip);
  if (WritesCompactCodes(mode)) {
    return CompactColorCodes(name, *mode.scheme);
  }
  return name;
}

bool CodeAfterCaret(const ColorScheme& scheme, unsigned char byte) {
  for (const CodeReading& engine : scheme.drawn_by) {
    if (engine.caret_pair) return false;
    if (engine.grammar[byte] != kNotACode || (engine.rgb_codes && byte == 'x')) return true;
  }
  return false;
}

NameBytes CompactColorCodes(const NameBytes& name, const ColorScheme& scheme) {
  const std::span<const CodeReading> engines = scheme.drawn_by;
  const std::vector<SlottedGlyph> glyphs = ParseWithSlots(name, engines.front());
  // In Quake III a caret before a blank reads as a code under the original
  // rule only; no single text then shows what both engines show, so leave it.
  for (const CodeReading& engine : engines.subspan(1)) {
    if (!AllLookTheSame(glyphs, ParseWithSlots(name, engine),
                        [](const SlottedGlyph& g) { return g.glyph; })) {
      return name;
    }
  }
  // DarkPlaces writes a caret glyph as two carets, which no byte after them
  // can join.
  const bool caret_pairs = engines.front().caret_pair;

  NameBytes out;
  out.bytes.reserve(name.bytes.size());
  out.slot_of.reserve(name.bytes.size());
  // Spaces at the end show nothing and never reach a name read back, so the
  // text ends with its last glyph that shows: a caret glyph there needs no
  // code after it to guard it from spaces that are not written.
  std::size_t shown = glyphs.size();
  while (shown > 0 && glyphs[shown - 1].glyph.byte == ' ') --shown;
  int color = kNoColor;
  bool after_caret = false;
  for (const auto& [glyph, slot] : std::span(glyphs).first(shown)) {
    const bool space = glyph.byte == ' ';
    // A caret glyph stays a glyph only when what follows it makes no code:
    // the next glyph's own caret, a colour code, or (in some engines) a byte
    // they never read as one.
    const bool caret_needs_code = after_caret && CodeAfterCaret(scheme, glyph.byte);
    if (caret_needs_code || (!space && glyph.color != color)) {
      int code = space ? color : glyph.color;
      if (code == kNoColor) code = space ? kWhite : kNoColor;
      // Black as the very first code in the strip leaves the caret before it
      // uncoloured; no code can bring that state back once one was written.
      if (code == kNoColor) return name;
      for (char byte : scheme.ShortCodeOf(code)) Put(out, byte, slot);
      color = code;
    }
    if (caret_pairs && glyph.byte == '^') Put(out, '^', slot);
    Put(out, static_cast<char>(glyph.byte), slot);
    after_caret = glyph.byte == '^' && !caret_pairs;
  }
  // Safety net: whatever the text, never hand back something longer.
  if (out.bytes.size() > name.bytes.size()) return name;
  return out;
}

}  // namespace sigil
