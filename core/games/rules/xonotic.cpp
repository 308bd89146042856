// SPDX-License-Identifier: MIT
// Xonotic's name rules for the in-game row: what DarkPlaces' server and
// Xonotic's game code make of _cl_name (darkplaces_text.h, where each rule
// is cited), drawn glyph by glyph with the slot each glyph came from and the
// DarkPlaces scheme's colours.

#include <string>
#include <vector>

#include "core/games/game_rules.h"
#include "core/text/darkplaces_text.h"

namespace sigil {
namespace rules {
namespace {

using darkplaces::DrawnGlyph;
using darkplaces::TextColor;

// The offset of each glyph DrawQ_String_Scale draws from `text` (gl_draw.c):
// a caret pair is one caret, a colour code draws nothing, anything else is a
// UTF-8 character. Only for text the engine takes, which is valid UTF-8.
std::vector<std::size_t> GlyphStarts(std::string_view text, const CodeReading& reading) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '^') {
      const CodeReading::Code code = reading.At(text, i);
      if (code.size > 0) {
        if (code.color == kNotACode) starts.push_back(i);
        i += code.size;
        continue;
      }
    }
    starts.push_back(i);
    const auto lead = static_cast<unsigned char>(text[i]);
    i += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  }
  return starts;
}

int ColorOf(TextColor color) {
  return color.kind == TextColor::Kind::kRgb ? kRgbColor + color.value : color.value;
}

GameView Xonotic(const NameBytes& name, std::string_view /*line_suffix*/,
                 const ColorScheme& scheme) {
  const darkplaces::ServerName server = darkplaces::ApplyXonoticNameRules(name.bytes);
  GameView view;
  if (server.refused) {
    // Xonotic's SV_ParseClientCommand (qcsrc/server/command/cmd.qc) drops a
    // command that is not valid UTF-8.
    view.fate = NameFate::kRefused;
    view.verdict = "Xonotic refuses a name that is not valid UTF-8; the player keeps the old one";
    return view;
  }
  // The server's name is the written one, cut, with "^7" put in front or
  // after; its glyphs come from the written name's glyphs in order, unless
  // the game made the name up.
  const std::vector<std::size_t> starts = GlyphStarts(name.bytes, scheme.reading);
  std::size_t k = 0;
  for (const DrawnGlyph& glyph : darkplaces::ParseDrawnGlyphs(server.shown)) {
    if (view.glyph_count == kMaxShownGlyphs) break;
    const std::optional<int> cell = darkplaces::ConcharsCellOf(glyph.code_point);
    const std::int8_t slot =
        !server.renamed && k < starts.size() ? name.slot_of[starts[k]] : std::int8_t{0};
    view.glyphs[static_cast<std::size_t>(view.glyph_count++)] = {
        static_cast<unsigned char>(cell.value_or('?')), ColorOf(glyph.color), slot};
    ++k;
  }
  const int limit = static_cast<int>(darkplaces::kMaxScoreboardName) - 1;
  if (server.renamed) {
    view.fate = NameFate::kChanged;
    view.verdict = "nothing visible: Xonotic calls the player Player#<number>";
  } else if (server.byte_cut || server.visible_cut) {
    view.fate = NameFate::kChanged;
    view.verdict = server.byte_cut ? "cut: " + std::to_string(name.bytes.size()) +
                                         " bytes, DarkPlaces keeps " + std::to_string(limit)
                                   : "cut to " + std::to_string(darkplaces::kXonoticNameMaxLength) +
                                         " shown characters by Xonotic's server";
    if (server.byte_cut && server.visible_cut) {
      view.verdict +=
          ", then to " + std::to_string(darkplaces::kXonoticNameMaxLength) + " shown characters";
    }
  } else {
    view.fate = NameFate::kKept;
    view.verdict =
        "fits: " + std::to_string(name.bytes.size()) + " of " + std::to_string(limit) + " bytes";
  }
  return view;
}

}  // namespace
}  // namespace rules

namespace {
constexpr std::string_view kXonoticReplacements[] = {"Player#<number>"};
constexpr std::string_view kXonoticSources[] = {
    "Xonotic qcsrc/server/command/cmd.qc SV_ParseClientCommand",
    "DarkPlaces sv_ccmds.c SV_Name_f, qdefs.h MAX_SCOREBOARDNAME",
    "Xonotic qcsrc/server/client.qc PlayerFrame, qcsrc/common/util.qc textLengthUpToLength",
    "DarkPlaces sv_send.c SV_UpdateToReliableMessages",
    "DarkPlaces gl_draw.c DrawQ_String_Scale",
};
}  // namespace

const GameRules kXonoticRules = {
    .game = "Xonotic (its game code on the DarkPlaces engine)",
    .apply = rules::Xonotic,
    .name_bytes = static_cast<int>(darkplaces::kMaxScoreboardName) - 1,
    .shown_characters = static_cast<int>(darkplaces::kXonoticNameMaxLength),
    .replacement_names = kXonoticReplacements,
    .sources = kXonoticSources,
};

}  // namespace sigil
