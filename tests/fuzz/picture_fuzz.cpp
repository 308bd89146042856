// SPDX-License-Identifier: MIT
// Pictures of one format through the sheet loader: one fuzz target per
// format, each this file built with SIGIL_PICTURE_EXTENSION set to the
// format's usual extension (tests/fuzz/CMakeLists.txt). The bytes become a
// file of that extension in a private folder, and the program's own sheet
// loader reads it (platform/qt/qt_sheet_loader.h). A picture either becomes a
// sheet or is refused with a reason; memory stays within the loader's size
// rules (the fuzzer's memory limit catches any allocation past them).
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/qt/qt_sheet_loader.h"

namespace {

// Qt's image readers need an application object; one, offscreen, for the run.
void StartQt() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
}

void LoadPicture(const std::uint8_t* data, std::size_t size, const char* extension) {
  static QTemporaryDir folder;
  static const std::string path =
      folder.filePath(QStringLiteral("input")).toStdString() + extension;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  sigil::platform::QtSheetLoader loader;
  const sigil::FailureOr<sigil::CharSheet> load = loader.Load(path);
  if (!load.ok() && load.failure().reason.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LoadPicture(data, size, SIGIL_PICTURE_EXTENSION);
  return 0;
}
