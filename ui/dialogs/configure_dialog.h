// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "app/configure_controller.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sigil::ui {

struct ConfigureDialogServices {
  platform::Files& files;
  platform::FolderBrowser& browser;
  platform::Messages& messages;
};

// The Configure dialog (Form2): a folder for each game of the catalogue,
// picked with the folder browser and recorded on "Save...". Loading it fills
// the boxes from the settings file.
class ConfigureDialog : public QWidget {
 public:
  explicit ConfigureDialog(ConfigureDialogServices services, QWidget* parent = nullptr);
  ~ConfigureDialog() override;

  // Centres the dialog on its screen.
  void Centre();

  // Called after "Save..." recorded both folders, and on "Cancel": the main
  // window comes back. Not called when the title bar's close button closes
  // the dialog, nor after a failed save (the dialog stays open).
  std::function<void()> on_done;

 private:
  void Browse(app::GameFolder which);
  void ShowFolders();

  app::ConfigureController controller_;
  std::array<QLineEdit*, kGameCount> boxes_{};  // by GameFolder
};

}  // namespace sigil::ui
