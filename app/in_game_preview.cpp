// SPDX-License-Identifier: MIT
#include "app/in_game_preview.h"

#include "core/compact_codes.h"
#include "core/quake3_colors.h"

namespace sigil::app {

InGamePreview::InGamePreview(platform::SheetLoader& sheets, std::string data_dir)
    : sheets_(sheets), data_dir_(std::move(data_dir)) {
  glyphs_.reserve(kMaxShownGlyphs);
}

void InGamePreview::Update(GameRules rules, const NameStrip& strip, const ModeSettings& mode,
                           const CharSheet& sheet) {
  view_ = ApplyGameRules(rules, WrittenNameBytes(strip, mode), mode.line_suffix);
  glyphs_.resize(view_.shown().size());
  for (std::size_t i = 0; i < glyphs_.size(); ++i) {
    const ShownGlyph& shown = view_.shown()[i];
    const CharSheet& from = shown.color == kNoColor ? sheet : ColorSheet(shown.color);
    const CellOrigin origin = OriginOfCell(shown.byte);
    from.CopyBlock(origin.x, origin.y, glyphs_[i]);
  }
}

const CharSheet& InGamePreview::ColorSheet(int color) {
  std::optional<CharSheet>& cached = color_sheets_[color & 7];
  if (!cached) {
    for (const Quake3Color& entry : kQuake3Colors) {
      if (ColorIndexOf(entry.code.back()) != (color & 7)) continue;
      std::string path = data_dir_;
      if (!path.empty() && path.back() != '/') path += '/';
      path += entry.sheet_file;
      FailureOr<CharSheet> load = sheets_.Load(path);
      if (load.ok()) cached = std::move(load).value();
    }
    if (!cached) cached = CharSheet();
  }
  return *cached;
}

}  // namespace sigil::app
