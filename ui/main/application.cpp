// SPDX-License-Identifier: MIT
#include "ui/main/application.h"

#include <QApplication>

#include "platform/app_paths.h"
#include "platform/files.h"
#include "platform/qt/bmp_picture_writer.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_folder_browser.h"
#include "platform/qt/qt_input_box.h"
#include "platform/qt/qt_messages.h"
#include "platform/qt/qt_sheet_loader.h"
#include "platform/qt/qt_shell_links.h"
#include "platform/registry.h"
#include "platform/system_info.h"
#include "ui/main/main_window.h"
#include "ui/main/window_shell.h"

namespace sigil::ui {

int RunApplication(QApplication& app, const std::function<void(QWidget&)>& on_main_window) {
  QApplication::setApplicationName(QStringLiteral("Sigilcraft G2"));
  QApplication::setOrganizationName(QStringLiteral("sigilcraft"));
#ifdef SIGILCRAFT_APP_ID
  // Lets the desktop match the windows to the installed desktop entry (and
  // its icon), which Wayland does by this name alone.
  QGuiApplication::setDesktopFileName(QStringLiteral(SIGILCRAFT_APP_ID));
#endif

  // Before the first widget: a widget measures its text with the font it
  // has when it is made, and a second face loaded that way costs as much as
  // the first.
  QApplication::setFont(WindowFont());

  platform::QtMessages messages;
  const std::string data_dir = platform::DataFolder();
  platform::QtSheetLoader sheets(data_dir);
  platform::QtFileDialogs dialogs;
  platform::QtClipboard clipboard;
  platform::QtFolderBrowser browser;
  platform::QtInputBox input(nullptr);
  const std::unique_ptr<platform::Registry> registry = platform::MakeUserRegistry();
  platform::BmpPictureWriter pictures;
  platform::QtShellLinks links;
  const std::unique_ptr<platform::SystemInfo> system_info = platform::MakeSystemInfo();

  WindowShell shell({messages, sheets, dialogs, clipboard, platform::SystemFiles(), browser,
                     data_dir,
                     [&](QWidget* owner) {
                       messages.set_parent(owner);
                       dialogs.set_parent(owner);
                       browser.set_parent(owner);
                       input.set_parent(owner);
                     },
                     on_main_window, [] { QApplication::exit(0); }, &input, registry.get(),
                     &pictures, &links, system_info.get()});
  shell.Start();
  return app.exec();
}

}  // namespace sigil::ui
