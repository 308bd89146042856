// SPDX-License-Identifier: MIT
#include "platform/win32/win32_color_chooser.h"

#include <commdlg.h>

#include "platform/win32/win32_text.h"

namespace sigil::platform {
namespace {

// The dialog has no title of its own to set: the hook names it as it opens.
UINT_PTR CALLBACK NameDialog(HWND dialog, UINT message, WPARAM, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    const auto* choice = reinterpret_cast<const CHOOSECOLORW*>(lparam);
    SetWindowTextW(dialog, reinterpret_cast<const wchar_t*>(choice->lCustData));
  }
  return 0;  // the dialog's own handling goes on
}

}  // namespace

std::optional<Rgb> Win32ColorChooser::Choose(Rgb start, const std::string& title) {
  const std::wstring caption = WidenUtf8(title);
  CHOOSECOLORW choice{};
  choice.lStructSize = sizeof(choice);
  choice.hwndOwner = GetActiveWindow();
  choice.rgbResult = RGB(start.r, start.g, start.b);
  choice.lpCustColors = custom_.data();
  choice.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR | CC_ENABLEHOOK;
  choice.lCustData = reinterpret_cast<LPARAM>(caption.c_str());
  choice.lpfnHook = NameDialog;
  if (!ChooseColorW(&choice)) return std::nullopt;
  return Rgb{GetRValue(choice.rgbResult), GetGValue(choice.rgbResult), GetBValue(choice.rgbResult)};
}

}  // namespace sigil::platform
