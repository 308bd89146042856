// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QPointer>
#include <string>

#include "platform/messages.h"
#include "platform/system_info.h"

namespace sigil::ui {

// frmAbout: the program's name, version and description, an etched rule, a
// disclaimer, OK and "System Info...". Not modal; OK, Enter and Esc close it.
class AboutDialog : public QDialog {
 public:
  // `data_dir` holds pictures/about-icon.png; without it the icon stays empty.
  AboutDialog(platform::SystemInfo& system_info, platform::Messages& messages,
              const std::string& data_dir, QWidget* parent = nullptr);

 private:
  platform::SystemInfo& system_info_;
  platform::Messages& messages_;
};

// Keeps at most one About box: choosing About again raises the open one.
// The box is a window of its own, with no parent: it outlives the main window
// that opened it (Configure taking that window's place, or the window
// closing) and keeps the program running until it is closed itself.
class AboutBoxKeeper {
 public:
  AboutBoxKeeper(platform::SystemInfo& system_info, platform::Messages& messages,
                 std::string data_dir);
  AboutBoxKeeper(const AboutBoxKeeper&) = delete;
  AboutBoxKeeper& operator=(const AboutBoxKeeper&) = delete;
  ~AboutBoxKeeper();

  AboutDialog* Show();
  [[nodiscard]] AboutDialog* box() const { return box_; }

 private:
  platform::SystemInfo& system_info_;
  platform::Messages& messages_;
  std::string data_dir_;
  QPointer<AboutDialog> box_;
};

}  // namespace sigil::ui
