// SPDX-License-Identifier: MIT
#include "app/in_game_preview.h"

#include "core/compact_codes.h"

namespace sigil::app {

InGamePreview::InGamePreview(platform::SheetLoader& sheets, std::string data_dir)
    : own_sheets_(std::make_unique<ColorSheets>(sheets, std::move(data_dir))),
      color_sheets_(*own_sheets_) {
  glyphs_.reserve(kMaxShownGlyphs);
}

InGamePreview::InGamePreview(ColorSheets& sheets) : color_sheets_(sheets) {
  glyphs_.reserve(kMaxShownGlyphs);
}

void InGamePreview::Update(GameRules rules, const NameStrip& strip, const ModeSettings& mode,
                           const CharSheet& sheet) {
  view_ = ApplyGameRules(rules, WrittenNameBytes(strip, mode), mode.line_suffix);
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
