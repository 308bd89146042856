// SPDX-License-Identifier: MIT
#include "platform/window_font.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/win32/win32_text.h"

namespace sigil::platform {
namespace {

// The face GDI draws `wanted` in: itself when it is installed, else the one
// its font mapper puts in its place (a substitute's target, or the closest).
std::wstring DrawnFace(LOGFONTW wanted) {
  std::wstring face;
  HDC dc = ::CreateCompatibleDC(nullptr);
  if (dc == nullptr) return face;
  HFONT font = ::CreateFontIndirectW(&wanted);
  if (font != nullptr) {
    HGDIOBJ old = ::SelectObject(dc, font);
    wchar_t name[LF_FACESIZE] = {};
    if (::GetTextFaceW(dc, LF_FACESIZE, name) > 0) face = name;
    ::SelectObject(dc, old);
    ::DeleteObject(font);
  }
  ::DeleteDC(dc);
  return face;
}

}  // namespace

// The face Windows draws its own message boxes in: Segoe UI on today's
// Windows, Tahoma on older ones. Its name may be a logical one ("MS Shell
// Dlg" under Wine), which only GDI's substitutes table resolves; Qt would
// search its whole font list for a stand-in. So the face GDI actually picks
// for it is taken: under Wine without its own fonts, a face of the host's.
std::string WindowFontFamily() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  LOGFONTW wanted{};
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    wanted = metrics.lfMessageFont;
  } else {
    // The dialogs' logical face, which every Windows maps to one it has.
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::wstring(L"MS Shell Dlg 2").copy(wanted.lfFaceName, LF_FACESIZE - 1);
  }
  wanted.lfHeight = -11;
  wanted.lfWidth = 0;
  wanted.lfWeight = FW_NORMAL;
  wanted.lfItalic = FALSE;
  const std::wstring face = DrawnFace(wanted);
  return face.empty() ? NarrowUtf8(wanted.lfFaceName) : NarrowUtf8(face);
}

}  // namespace sigil::platform
