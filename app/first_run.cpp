// SPDX-License-Identifier: MIT
#include "app/first_run.h"

#include "app/settings.h"

namespace sigil::app {

StartWindow FirstRunCheck(platform::Files& files, platform::Messages& messages) {
  if (ReadSetting(files, kFirstRunKey) != "yes") return StartWindow::kMainWindow;
  messages.Show(kWelcomeMessage);
  if (const std::optional<Failure> failure = WriteSetting(files, kFirstRunKey, "no")) {
    messages.Show(FailureMessage(kSettingsNotSaved, *failure));
  }
  return StartWindow::kConfigureDialog;
}

}  // namespace sigil::app
