// SPDX-License-Identifier: MIT
#include "app/export_command.h"

#include <cstdlib>

#include "core/name/export_canvas.h"

namespace sigil::app {

void ExportNameAsBitmap(const NameStrip& strip, const ExportServices& services) {
  const Canvas canvas = RenderExportCanvas(strip);

  platform::SaveFileRequest request;
  request.title = kExportDialogTitle;
  request.filters = {{"Bitmaps (*.Bmp)", "*.BMP"}};
  const char* windows_folder = std::getenv("WinDir");
  request.initial_dir = windows_folder ? windows_folder : "";
  request.default_extension = "bmp";  // lower case: file systems that tell case apart
  const std::optional<platform::SavedFile> file = services.dialogs.SaveFile(request);
  if (!file || file->path.empty()) return;

  if (const std::optional<Failure> failure = services.pictures.SaveBmp(file->path, canvas)) {
    services.messages.Show(FailureMessage(*failure), kExportErrorCaption);
    return;
  }
  services.messages.Show(kExportedMessage + file->path);
}

}  // namespace sigil::app
