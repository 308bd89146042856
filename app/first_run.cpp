// SPDX-License-Identifier: MIT
#include "app/first_run.h"

#include "app/settings.h"

namespace sigil::app {

StartWindow FirstRunCheck(platform::Files& files, platform::Messages& messages) {
  if (ReadSetting(files, kFirstRunKey) != "yes") return StartWindow::kMainWindow;
  messages.Show(kWelcomeMessage);
  if (const platform::WriteResult result = WriteSetting(files, kFirstRunKey, "no"); !result.ok()) {
    messages.Show(std::string(kSettingsNotSaved) + "\r" + result.error);
  }
  return StartWindow::kConfigureDialog;
}

}  // namespace sigil::app
