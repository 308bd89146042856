// SPDX-License-Identifier: MIT
#pragma once

// The program's windows: the main window and the Configure dialog, never open
// together. File > Configure replaces the main window by the dialog; the
// dialog's Save and Cancel bring a fresh main window back (Quake III mode,
// empty name). The first-run check runs as the last step of each main
// window's start-up and may put the dialog in its place before it is shown.

#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "platform/clipboard.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"
#include "platform/folder_browser.h"
#include "platform/input_box.h"
#include "platform/messages.h"
#include "platform/picture_writer.h"
#include "platform/registry.h"
#include "platform/sheet_loader.h"
#include "platform/shell_links.h"
#include "platform/system_info.h"
#include "ui/main/first_paint.h"

class QWidget;

namespace sigil::ui {

class AboutBoxKeeper;
class ConfigureDialog;
class MainWindow;

struct ShellServices {
  platform::Messages& messages;
  platform::SheetLoader& sheets;
  platform::FileDialogs& dialogs;
  platform::Clipboard& clipboard;
  platform::Files& files;
  platform::FolderBrowser& browser;
  std::string data_dir;
  // Told which window owns message boxes and dialogs from now on (nullptr: none).
  std::function<void(QWidget*)> set_owner;
  // Sees each main window as it is created (start-up probes).
  std::function<void(QWidget&)> on_main_window;
  // Exit, confirmed by the user.
  std::function<void()> on_exit;
  // What the GameSpy, export and About/Help commands use; nullptr: the
  // platform's own.
  platform::InputBox* input = nullptr;
  platform::Registry* registry = nullptr;
  platform::PictureWriter* pictures = nullptr;
  platform::ShellLinks* links = nullptr;
  platform::SystemInfo* system_info = nullptr;
};

class WindowShell {
 public:
  explicit WindowShell(ShellServices services);
  ~WindowShell();
  WindowShell(const WindowShell&) = delete;
  WindowShell& operator=(const WindowShell&) = delete;

  // Opens the main window as at program start; once it is painted, removes
  // what killed saves of the settings file left behind.
  void Start();

  // The open window of each kind, or nullptr.
  [[nodiscard]] MainWindow* main_window() const;
  [[nodiscard]] ConfigureDialog* configure_dialog() const;
  // The About box every main window opens; it stays while the windows change.
  [[nodiscard]] AboutBoxKeeper& about_box() { return *about_box_; }

 private:
  void OpenMainWindow();
  // Shows the dialog, then closes the main window it replaces.
  void OpenConfigure(MainWindow* replaced);
  void SetOwner(QWidget* owner);

  ShellServices services_;
  std::unique_ptr<platform::SystemInfo> own_system_info_;
  std::unique_ptr<AboutBoxKeeper> about_box_;
  QPointer<MainWindow> main_;
  QPointer<ConfigureDialog> configure_;
  QPointer<QWidget> owner_;
};

}  // namespace sigil::ui
