// SPDX-License-Identifier: MIT
#pragma once

// Showing a name elsewhere: Edit > Copy as (plain text, HTML, BBCode, a
// Discord message, a picture) and File > Export name as picture, each from
// the name as the game draws it: the in-game row's glyphs and colours. In a
// game whose rules are unknown, the game is taken to draw the name as
// written: the strip's glyphs, with no colour of the game's.

#include <optional>
#include <vector>

#include "app/main_controller.h"
#include "core/name/char_sheet.h"
#include "core/games/copy_forms.h"
#include "core/name/export_canvas.h"
#include "core/games/name_picture.h"
#include "platform/clipboard.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/picture_writer.h"

namespace sigil::app {

// The settings key of the picture's options (core/name_picture.h).
inline constexpr const char* kPictureOptionsKey = "picture";
inline constexpr const char* kPictureOptionsNotSaved = "The picture's choices were not saved.";
inline constexpr const char* kExportPictureTitle = "Export Picture";
inline constexpr const char* kExportedPictureMessage = "Exported picture to: ";
inline constexpr const char* kNoNameToShow = "There is no name to show yet: place a glyph first.";
// "Pic&ture" copies the picture at this scale, its background and shadow as
// last chosen for export.
inline constexpr int kCopiedPictureScale = 2;

// The glyphs the game shows, each with the colour it draws them in.
[[nodiscard]] std::vector<DrawnGlyph> DrawnName(const MainController& controller);
// The same glyphs' pixels, from the in-game row's sheets.
[[nodiscard]] std::vector<Glyph> DrawnGlyphPixels(MainController& controller);
// The name's picture; an empty canvas when the game shows no glyph.
[[nodiscard]] Canvas NamePicture(MainController& controller, const PictureOptions& options);

// The name in a text form, for the clipboard.
[[nodiscard]] std::string NameText(const MainController& controller, CopyForm form);

// Puts the name on the clipboard as text in `form`, or says there is none.
void CopyNameAs(const MainController& controller, CopyForm form, platform::Clipboard& clipboard,
                platform::Messages& messages);
// Puts the name's picture on the clipboard, or says there is none.
void CopyNamePicture(MainController& controller, platform::Files& files,
                     platform::Clipboard& clipboard, platform::Messages& messages);

// The picture's options as last kept, or the first-time ones.
[[nodiscard]] PictureOptions ReadPictureOptions(platform::Files& files);

struct PictureExportServices {
  platform::FileDialogs& dialogs;
  platform::PictureWriter& pictures;
  platform::Messages& messages;
  platform::Files& files;
};

// With the options the user chose: keeps them, asks for the file ("Export
// Picture", PNG) and writes the picture there. "Exported picture to: " and
// the path once written; a failed write shows its failure only; Cancel
// writes nothing. A name the game shows nothing of is refused before any
// dialog.
void ExportNamePicture(MainController& controller, const PictureOptions& options,
                       const PictureExportServices& services);

}  // namespace sigil::app
