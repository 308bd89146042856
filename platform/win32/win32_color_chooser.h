// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <array>

#include "platform/color_chooser.h"

namespace sigil::platform {

// Windows' Color dialog (comdlg32's ChooseColor), opened full, over the
// thread's active window.
class Win32ColorChooser : public ColorChooser {
 public:
  [[nodiscard]] std::optional<Rgb> Choose(Rgb start, const std::string& title) override;

 private:
  // The dialog's sixteen custom colours, kept from one choice to the next
  // while the program runs, as Windows programs keep them.
  std::array<COLORREF, 16> custom_{};
};

}  // namespace sigil::platform
