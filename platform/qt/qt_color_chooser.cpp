// SPDX-License-Identifier: MIT
#include "platform/qt/qt_color_chooser.h"

#include <QApplication>
#include <QColorDialog>

#ifdef _WIN32
#include "platform/win32/win32_color_chooser.h"
#endif

namespace sigil::platform {

std::optional<Rgb> QtColorChooser::Choose(Rgb start, const std::string& title) {
  const QColor picked =
      QColorDialog::getColor(QColor(start.r, start.g, start.b), QApplication::activeWindow(),
                             QString::fromStdString(title));
  if (!picked.isValid()) return std::nullopt;
  return Rgb{static_cast<std::uint8_t>(picked.red()), static_cast<std::uint8_t>(picked.green()),
             static_cast<std::uint8_t>(picked.blue())};
}

// Qt for Windows draws a colour dialog of its own rather than the system's.
ColorChooser& SystemColorChooser() {
#ifdef _WIN32
  static Win32ColorChooser chooser;
#else
  static QtColorChooser chooser;
#endif
  return chooser;
}

}  // namespace sigil::platform
