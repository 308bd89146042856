#pragma once

// The File menu's GameSpy and export items and the About/Help menu, connected
// to their commands. Lives as a child of the main window, one per window.

#include <QObject>
#include <string>

#include "app/gamespy_command.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"
#include "platform/input_box.h"
#include "platform/messages.h"
#include "platform/picture_writer.h"
#include "platform/registry.h"
#include "platform/shell_links.h"
#include "platform/system_info.h"
#include "ui/dialogs/about_dialog.h"

namespace sigil::ui {

class MainWindow;

struct MenuCommandServices {
  platform::Messages& messages;
  platform::FileDialogs& dialogs;
  platform::InputBox& input;
  platform::Registry& registry;
  platform::PictureWriter& pictures;
  platform::ShellLinks& links;
  platform::SystemInfo& system_info;
  platform::Files& files;  // the settings file with the game folders
  std::string data_dir;
};

class MenuCommands : public QObject {
 public:
  // The services must outlive the window.
  MenuCommands(MainWindow& window, MenuCommandServices services);

  [[nodiscard]] AboutBoxKeeper& about_box() { return about_box_; }

 private:
  void Connect(QObject* menu, const char* item, void (MenuCommands::*command)());

  void SaveInGameSpy();
  void ExportBitmap();
  void ShowAbout();
  void EmailMe();
  void HelpMe();
  void GotoHomepage();
  void GameSpyHomepage();

  MainWindow& window_;
  MenuCommandServices services_;
  app::QuickSaveScripts scripts_;
  AboutBoxKeeper about_box_;
};

}  // namespace sigil::ui
