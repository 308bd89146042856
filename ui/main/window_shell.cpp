// SPDX-License-Identifier: MIT
#include "ui/main/window_shell.h"

#include <QWidget>
#include <functional>

#include "app/first_run.h"
#include "app/settings.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/configure_dialog.h"
#include "ui/main/main_window.h"

namespace sigil::ui {

WindowShell::WindowShell(ShellServices services) : services_(std::move(services)) {
  if (services_.system_info == nullptr) {
    own_system_info_ = platform::MakeSystemInfo();
    services_.system_info = own_system_info_.get();
  }
  about_box_ = std::make_unique<AboutBoxKeeper>(*services_.system_info, services_.messages,
                                                services_.data_dir);
}

WindowShell::~WindowShell() {
  SetOwner(nullptr);
  delete configure_.data();
  delete main_.data();
}

void WindowShell::Start() {
  OpenMainWindow();
  // Saves killed before their rename leave temporary files beside the
  // settings file; they go once the first window is on the screen, so that
  // start-up never waits on the folder.
  if (owner_ != nullptr) {
    AfterFirstPaint(*owner_, [this] {
      services_.files.RemoveStaleSaveTemporaries(services_.files.SettingsFile());
    });
  }
}

MainWindow* WindowShell::main_window() const { return main_; }

ConfigureDialog* WindowShell::configure_dialog() const { return configure_; }

void WindowShell::OpenMainWindow() {
  MainWindowServices window_services{services_.messages,  services_.sheets,     services_.dialogs,
                                     services_.clipboard, services_.data_dir,   &services_.files,
                                     services_.input,     services_.registry,   services_.pictures,
                                     services_.links,     services_.system_info};
  window_services.about_box = about_box_.get();
  // One read of the settings file for the window and the first-run check.
  const app::StartupSettings settings = app::ReadStartupSettings(services_.files);
  window_services.settings = &settings;
  auto* window = new MainWindow(std::move(window_services));
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->on_exit = services_.on_exit;
  window->on_configure = [this, window] { OpenConfigure(window); };
  main_ = window;
  if (services_.on_main_window) services_.on_main_window(*window);

  // The welcome comes before the main window is ever shown, so it has no owner.
  SetOwner(nullptr);
  if (app::FirstRunCheck(services_.files, services_.messages, settings.first_run) ==
      app::StartWindow::kConfigureDialog) {
    OpenConfigure(window);
    return;
  }
  SetOwner(window);
  window->Centre();
  window->show();
}

void WindowShell::OpenConfigure(MainWindow* replaced) {
  auto* dialog = new ConfigureDialog({services_.files, services_.browser, services_.messages});
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The new main window is shown before the dialog closes, so the program
  // never finds itself without a window and quits.
  dialog->on_done = [this, dialog] {
    OpenMainWindow();
    dialog->close();
  };
  configure_ = dialog;
  SetOwner(dialog);
  dialog->show();
  dialog->Centre();
  // The name and the mode go with the window: the next one starts afresh.
  replaced->close();
}

void WindowShell::SetOwner(QWidget* owner) {
  owner_ = owner;
  if (services_.set_owner) services_.set_owner(owner);
  if (owner == nullptr) return;
  // A window closed by its title bar must not stay the owner of later boxes.
  QObject::connect(owner, &QObject::destroyed, [this, owner] {
    if (owner_ == nullptr || owner_ == owner) {
      owner_ = nullptr;
      if (services_.set_owner) services_.set_owner(nullptr);
    }
  });
}

}  // namespace sigil::ui
