// SPDX-License-Identifier: MIT
#include "core/compact_codes.h"

#include <cstddef>

namespace sigil {
namespace {

struct SlottedGlyph {
  ColoredGlyph glyph;
  std::int8_t slot;
};

// Walks `text` as the game draws it, handing each glyph and its byte offset.
template <typename Emit>
void ForEachGlyph(std::string_view text, ColorRule rule, Emit emit) {
  int color = kNoColor;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsColorCode(text, i, rule)) {
      color = ColorIndexOf(text[++i]);
      continue;
    }
    emit(i, ColoredGlyph{static_cast<unsigned char>(text[i]), color});
  }
}

std::vector<SlottedGlyph> ParseWithSlots(const NameBytes& name, ColorRule rule) {
  std::vector<SlottedGlyph> glyphs;
  glyphs.reserve(name.bytes.size());
  ForEachGlyph(name.bytes, rule, [&](std::size_t at, ColoredGlyph glyph) {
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

std::vector<ColoredGlyph> ParseColoredGlyphs(std::string_view text, ColorRule rule) {
  std::vector<ColoredGlyph> glyphs;
  ForEachGlyph(text, rule, [&](std::size_t, ColoredGlyph glyph) { glyphs.push_back(glyph); });
  return glyphs;
}

bool LookTheSame(const std::vector<ColoredGlyph>& a, const std::vector<ColoredGlyph>& b) {
  return AllLookTheSame(a, b, [](const ColoredGlyph& g) { return g; });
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
    return CompactColorCodes(name);
  }
  return name;
}

NameBytes CompactColorCodes(const NameBytes& name) {
  const std::vector<SlottedGlyph> glyphs = ParseWithSlots(name, ColorRule::kIoquake3);
  // A caret before a blank reads as a code under the original rule only;
  // no single text then shows what both engines show, so leave it alone.
  if (!AllLookTheSame(glyphs, ParseWithSlots(name, ColorRule::kOriginal),
                      [](const SlottedGlyph& g) { return g.glyph; })) {
    return name;
  }

  NameBytes out;
  out.bytes.reserve(name.bytes.size());
  out.slot_of.reserve(name.bytes.size());
  int color = kNoColor;
  bool after_caret = false;
  for (const auto& [glyph, slot] : glyphs) {
    const bool space = glyph.byte == ' ';
    // A caret glyph stays a glyph only when a caret follows it: the next
    // glyph's own caret, or a colour code.
    const bool caret_needs_code = after_caret && glyph.byte != '^';
    if (caret_needs_code || (!space && glyph.color != color)) {
      int code = space ? color : glyph.color;
      if (code == kNoColor) code = space ? 7 : kNoColor;
      // Black as the very first code in the strip leaves the caret before it
      // uncoloured; no code can bring that state back once one was written.
      if (code == kNoColor) return name;
      Put(out, '^', slot);
      Put(out, static_cast<char>('0' + code), slot);
      color = code;
    }
    Put(out, static_cast<char>(glyph.byte), slot);
    after_caret = glyph.byte == '^';
  }
  // Safety net: whatever the text, never hand back something longer.
  if (out.bytes.size() > name.bytes.size()) return name;
  return out;
}

}  // namespace sigil
