// SPDX-License-Identifier: MIT
#pragma once

// File > "Export name as Bitmap": saves a picture of the name strip.

#include "core/name/name_strip.h"
#include "platform/file_dialogs.h"
#include "platform/messages.h"
#include "platform/picture_writer.h"

namespace sigil::app {

inline constexpr const char* kExportDialogTitle = "Export Bitmap...";
inline constexpr const char* kExportedMessage = "Exported bitmap to: ";
inline constexpr const char* kExportErrorCaption = "mnuFileSaveAsDialog_Click";

struct ExportServices {
  platform::FileDialogs& dialogs;
  platform::PictureWriter& pictures;
  platform::Messages& messages;
};

// Renders the canvas from the strip before the dialog opens, asks for the
// file and writes it. "Exported bitmap to: " + path is shown only once the
// picture is written; a failed write shows only its failure's message.
// Cancel does nothing.
void ExportNameAsBitmap(const NameStrip& strip, const ExportServices& services);

}  // namespace sigil::app
