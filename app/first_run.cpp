// SPDX-License-Identifier: MIT
#include "app/first_run.h"

#include "app/settings.h"

namespace sigil::app {

StartWindow FirstRunCheck(platform::Files& files, platform::Messages& messages) {
  return FirstRunCheck(
      files, messages,
      files.CheckedIniValue(platform::kSettingsSection, kFirstRunKey, files.SettingsFile()));
}

StartWindow FirstRunCheck(platform::Files& files, platform::Messages& messages,
                          const FailureOr<std::string>& first) {
  if (!first.ok()) {
    messages.Show(FailureMessage(kSettingsNotRead, first.failure()));
    return StartWindow::kMainWindow;
  }
  if (first.value() != "yes") return StartWindow::kMainWindow;
  messages.Show(kWelcomeMessage);
  if (const std::optional<Failure> failure = WriteSetting(files, kFirstRunKey, "no")) {
    messages.Show(FailureMessage(kSettingsNotSaved, *failure));
  }
  return StartWindow::kConfigureDialog;
}

}  // namespace sigil::app
