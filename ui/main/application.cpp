#include "ui/main/application.h"

#include <QApplication>
#include <QFont>

#include "platform/app_paths.h"
#include "platform/files.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_folder_browser.h"
#include "platform/qt/qt_messages.h"
#include "platform/qt/qt_sheet_loader.h"
#include "ui/main/window_shell.h"

namespace sigil::ui {

int RunApplication(QApplication& app, const std::function<void(QWidget&)>& on_main_window) {
  QApplication::setApplicationName(QStringLiteral("Sigilcraft G2"));
  QApplication::setOrganizationName(QStringLiteral("sigilcraft"));

  platform::QtMessages messages;
  platform::QtSheetLoader sheets;
  platform::QtFileDialogs dialogs;
  platform::QtClipboard clipboard;
  platform::QtFolderBrowser browser;

  WindowShell shell({messages, sheets, dialogs, clipboard, platform::SystemFiles(), browser,
                     platform::DataFolder(),
                     [&](QWidget* owner) {
                       messages.set_parent(owner);
                       dialogs.set_parent(owner);
                       browser.set_parent(owner);
                     },
                     on_main_window, [] { QApplication::exit(0); }});
  shell.Start();
  return app.exec();
}

}  // namespace sigil::ui
