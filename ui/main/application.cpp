#include "ui/main/application.h"

#include <QApplication>
#include <QFont>

#include "platform/app_paths.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_messages.h"
#include "platform/qt/qt_sheet_loader.h"
#include "ui/main/main_window.h"

namespace sigil::ui {

int RunApplication(QApplication& app, const std::function<void(QWidget&)>& on_main_window) {
  QApplication::setApplicationName(QStringLiteral("Sigilcraft G2"));
  QApplication::setOrganizationName(QStringLiteral("sigilcraft"));

  platform::QtMessages messages;
  platform::QtSheetLoader sheets;
  platform::QtFileDialogs dialogs;
  platform::QtClipboard clipboard;

  MainWindow window({messages, sheets, dialogs, clipboard, platform::DataFolder()});
  messages.set_parent(&window);
  dialogs.set_parent(&window);
  window.on_exit = [] { QApplication::exit(0); };
  if (on_main_window) on_main_window(window);
  window.Centre();
  window.show();
  return app.exec();
}

}  // namespace sigil::ui
