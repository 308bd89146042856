// SPDX-License-Identifier: MIT
#include "platform/window_font.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <vector>

#include "platform/win32/win32_text.h"

namespace sigil::platform {
namespace {

// The family of the face GDI draws `wanted` in: itself when it is
// installed, else the one its font mapper puts in its place (a substitute's
// target, or the closest). GetTextFace may answer with the name asked for
// when a substitute stood in, so a scalable face's own family name, which
// its file carries, is taken where there is one.
std::wstring DrawnFamily(const LOGFONTW& wanted) {
  std::wstring family;
  HDC dc = ::CreateCompatibleDC(nullptr);
  if (dc == nullptr) return family;
  HFONT font = ::CreateFontIndirectW(&wanted);
  if (font != nullptr) {
    HGDIOBJ old = ::SelectObject(dc, font);
    const UINT size = ::GetOutlineTextMetricsW(dc, 0, nullptr);
    if (size >= sizeof(OUTLINETEXTMETRICW)) {
      std::vector<char> buffer(size);
      auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
      if (::GetOutlineTextMetricsW(dc, size, metrics) != 0) {
        // An offset from the structure's start, stored in a pointer's place.
        const auto offset = reinterpret_cast<std::uintptr_t>(metrics->otmpFamilyName);
        if (offset >= sizeof(OUTLINETEXTMETRICW) && offset < size) {
          const auto* name = reinterpret_cast<const wchar_t*>(buffer.data() + offset);
          family.assign(name, ::wcsnlen(name, (size - offset) / sizeof(wchar_t)));
        }
      }
    }
    if (family.empty()) {
      wchar_t name[LF_FACESIZE] = {};
      if (::GetTextFaceW(dc, LF_FACESIZE, name) > 0) family = name;
    }
    ::SelectObject(dc, old);
    ::DeleteObject(font);
  }
  ::DeleteDC(dc);
  return family;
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
  const std::wstring family = DrawnFamily(wanted);
  return family.empty() ? NarrowUtf8(wanted.lfFaceName) : NarrowUtf8(family);
}

}  // namespace sigil::platform
