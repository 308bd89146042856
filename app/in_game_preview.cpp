// SPDX-License-Identifier: MIT
#include "app/in_game_preview.h"

#include "core/name/compact_codes.h"

namespace sigil::app {

InGamePreview::InGamePreview(ColorSheets& sheets) : color_sheets_(sheets) {
  glyphs_.reserve(kMaxShownGlyphs);
}

void InGamePreview::Update(const GameRules* rules, const NameStrip& strip, const ModeSettings& mode,
                           const CharSheet& sheet) {
  view_ = ApplyGameRules(rules, WrittenNameBytes(strip, mode), mode.line_suffix, *mode.scheme);
  glyphs_.resize(view_.shown().size());
  for (std::size_t i = 0; i < glyphs_.size(); ++i) {
    const ShownGlyph& shown = view_.shown()[i];
    const CharSheet& from =
        shown.color == kNoColor ? sheet : color_sheets_.Of(*mode.scheme, shown.color);
    const CellOrigin origin = OriginOfCell(shown.byte);
    from.CopyBlock(origin.x, origin.y, glyphs_[i]);
  }
}

}  // namespace sigil::app
