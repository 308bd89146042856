// SPDX-License-Identifier: MIT
// Decodes any bytes, as Windows-1252 text and as UTF-8, in the formats of all
// the modes. A name that decodes must fit the strip and, put into a strip and
// saved as this program saves it, read back to the same glyphs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/name_script.h"
#include "core/games/mode_catalogue.h"
#include "core/name/char_table.h"
#include "core/name/name_decoder.h"
#include "core/name/name_strip.h"
#include "core/text/color_scheme.h"

namespace {

struct FuzzMode {
  sigil::DecodeRule rule;
  const sigil::CharTable& table;
  sigil::ModeSettings settings;
  sigil::NameVariable name_variable;
};

FuzzMode ModeOf(const sigil::ModeEntry& entry, sigil::ColorCodes codes) {
  sigil::ModeSettings settings;
  settings.color_code = "^7";
  settings.code_style = sigil::TableEntryOf(entry.table).style;
  settings.encoding = sigil::TableEntryOf(entry.table).encoding;
  settings.quoting = entry.quoting;
  settings.line_prefix = entry.line_prefix;
  settings.line_suffix = entry.line_suffix;
  settings.color_codes = codes;
  settings.scheme = &sigil::SchemeOf(entry.scheme);
  return {entry.decode, sigil::TableOf(entry.table), settings, sigil::NameVariableOf(entry.rules)};
}

// One mode of each table, line form and colour scheme, and compact codes in
// every scheme.
const std::vector<FuzzMode>& Modes() {
  static const std::vector<FuzzMode> modes = [] {
    std::vector<FuzzMode> all;
    for (sigil::GameMode mode :
         {sigil::GameMode::kQuake3, sigil::GameMode::kQuake2, sigil::GameMode::kHexen2,
          sigil::GameMode::kRivCtfVikingMod, sigil::GameMode::kIcq, sigil::GameMode::kQuakeLive,
          sigil::GameMode::kOpenArena, sigil::GameMode::kEnemyTerritory, sigil::GameMode::kXonotic,
          sigil::GameMode::kJediAcademy, sigil::GameMode::kJediOutcast,
          sigil::GameMode::kUrbanTerror, sigil::GameMode::kWarfork}) {
      all.push_back(ModeOf(sigil::ModeOf(mode), sigil::ColorCodes::kEveryGlyph));
    }
    for (sigil::GameMode mode :
         {sigil::GameMode::kQuake3, sigil::GameMode::kOpenArena, sigil::GameMode::kEnemyTerritory,
          sigil::GameMode::kXonotic, sigil::GameMode::kJediAcademy, sigil::GameMode::kJediOutcast,
          sigil::GameMode::kUrbanTerror, sigil::GameMode::kWarfork}) {
      all.push_back(ModeOf(sigil::ModeOf(mode), sigil::ColorCodes::kCompact));
    }
    return all;
  }();
  return modes;
}

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckDecoded(const sigil::DecodedName& decoded, const FuzzMode& mode,
                  const sigil::NameFormat& format) {
  if (!decoded.ok()) {
    Check(decoded.glyphs.empty() && !decoded.refusal->reason.empty());
    return;
  }
  Check(!decoded.glyphs.empty() && decoded.glyphs.size() <= sigil::kSlotCount);
  for (const sigil::DecodedGlyph& glyph : decoded.glyphs) {
    Check(glyph.cell == sigil::kBlankCell || (glyph.cell >= 0 && glyph.cell < sigil::kCellCount));
    // A palette colour, or an "^xRGB" colour where the scheme writes them.
    Check(glyph.color == sigil::kNoGlyphColor ||
          (glyph.color >= 0 && glyph.color < mode.settings.scheme->palette_size) ||
          (sigil::IsRgbColor(glyph.color) && mode.settings.scheme->Has(glyph.color)));
  }
  static const sigil::CharSheet sheet;
  sigil::NameStrip strip;
  sigil::FillStrip(strip, decoded.glyphs, mode.table, mode.settings,
                   [](int) -> const sigil::CharSheet& { return sheet; });
  // Compact codes write black as the game reads "^^0" (a caret glyph, then
  // black), which several names share, and a blank slot and a space glyph
  // alike: there the name read back must write the same text again.
  const bool compact = mode.settings.color_codes == sigil::ColorCodes::kCompact;
  const bool black = std::any_of(decoded.glyphs.begin(), decoded.glyphs.end(),
                                 [](const sigil::DecodedGlyph& g) { return g.color == 0; });
  if (compact && black) return;
  const sigil::DecodedName again =
      sigil::DecodeName(sigil::MarkedNameLine(strip, mode.settings), format);
  Check(again.ok());
  if (!compact) {
    Check(again.glyphs == decoded.glyphs);
    return;
  }
  sigil::NameStrip again_strip;
  sigil::FillStrip(again_strip, again.glyphs, mode.table, mode.settings,
                   [](int) -> const sigil::CharSheet& { return sheet; });
  // A compact text may end in spaces whose codes it dropped; they are no glyphs.
  const auto trimmed = [](std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  };
  Check(again_strip.raw_source() == trimmed(strip.raw_source()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const FuzzMode& mode : Modes()) {
    const sigil::NameFormat format{mode.rule,
                                   &mode.table,
                                   mode.settings.line_prefix,
                                   mode.settings.line_suffix,
                                   mode.settings.color_codes,
                                   mode.settings.scheme,
                                   mode.settings.encoding,
                                   mode.settings.quoting,
                                   mode.name_variable};
    CheckDecoded(sigil::DecodeName(text, format), mode, format);
    CheckDecoded(sigil::DecodeNameUtf8(text, format), mode, format);
  }
  return 0;
}
