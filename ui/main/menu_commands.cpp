/*
 * Joins items of the window's File and About/Help menus to the commands behind them. The
 * constructor finds each item by object name and connects its triggered signal to one handler. The
 * handlers keep no state: they hand the stored services to an app function or open the About box,
 * and the two that work on the name read it from the controller when the item is chosen.
 */
#include "ui/main/menu_commands.h"

#include <QAction>
#include <QMenu>

#include "app/about_commands.h"
#include "app/export_command.h"
#include "ui/main/main_window.h"

namespace sigil::ui {

// The window is the QObject parent and so deletes this object. Both scripts_ and about_box_ read
// services_, not the moved-from parameter, so services_ must stay declared before them.
MenuCommands::MenuCommands(MainWindow& window, MenuCommandServices services)
    : QObject(&window),
      window_(window),
      services_(std::move(services)),
      scripts_(window.save_commands(), services_.files),
      about_box_(services_.system_info, services_.messages, services_.data_dir, &window) {
  Connect(window.file_menu(), "saveingamespy", &MenuCommands::SaveInGameSpy);
  Connect(window.file_menu(), "exportasbitmap", &MenuCommands::ExportBitmap);
  Connect(window.about_menu(), "AboutHelp", &MenuCommands::ShowAbout);
  Connect(window.about_menu(), "EmailMe", &MenuCommands::EmailMe);
  Connect(window.about_menu(), "HelpMe", &MenuCommands::HelpMe);
  Connect(window.about_menu(), "GotoHomepage", &MenuCommands::GotoHomepage);
  Connect(window.about_menu(), "gshomepage", &MenuCommands::GameSpyHomepage);
}

void MenuCommands::Connect(QObject* menu, const char* item, void (MenuCommands::*command)()) {
  // The lookup is case-sensitive and skips submenus. An unknown name stops a build with
  // assertions; elsewhere the item just stays unconnected.
  auto* action = menu->findChild<QAction*>(QLatin1String(item), Qt::FindDirectChildrenOnly);
  Q_ASSERT_X(action, "MenuCommands", item);
  if (action) connect(action, &QAction::triggered, this, command);
}

void MenuCommands::SaveInGameSpy() {
  app::SaveNameInGameSpy(window_.controller().mode().config_key,
                         {services_.input, services_.messages, services_.registry, scripts_});
}

void MenuCommands::ExportBitmap() {
  app::ExportNameAsBitmap(window_.controller().strip(),
                          {services_.dialogs, services_.pictures, services_.messages});
}

void MenuCommands::ShowAbout() { about_box_.Show(); }

void MenuCommands::EmailMe() { app::OpenMailLink(services_.links); }

void MenuCommands::HelpMe() { app::ShowHelpNotice(services_.messages); }

void MenuCommands::GotoHomepage() { app::OpenMakerHomepage(services_.links); }

void MenuCommands::GameSpyHomepage() { app::OpenGameSpyHomepage(services_.links); }

}  // namespace sigil::ui
