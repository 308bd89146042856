// SPDX-License-Identifier: MIT
// The window's face on Windows: one the system has, which its font mapper
// hands out as itself at the layout's 11 pixels, so the toolkit never goes
// looking for a stand-in. (Under Wine the system's message face is the
// logical "MS Shell Dlg", which no font file carries.)

#include "platform/window_font.h"

#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/win32/win32_text.h"

namespace sigil::platform {
namespace {

int CALLBACK CountFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return 1;
}

// The face GDI actually selects when asked for `family` at 11 pixels.
std::wstring MappedFace(HDC dc, const std::wstring& family) {
  LOGFONTW wanted{};
  wanted.lfHeight = -11;
  wanted.lfCharSet = DEFAULT_CHARSET;
  family.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  HFONT font = ::CreateFontIndirectW(&wanted);
  HGDIOBJ old = ::SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  ::GetTextFaceW(dc, LF_FACESIZE, face);
  ::SelectObject(dc, old);
  ::DeleteObject(font);
  return face;
}

TEST(WindowFontTest, IsAnInstalledFaceThatTheFontMapperGivesAsItself) {
  const std::wstring family = WidenUtf8(WindowFontFamily());
  ASSERT_FALSE(family.empty());
  ASSERT_LT(family.size(), static_cast<std::size_t>(LF_FACESIZE));
  HDC dc = ::CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  family.copy(query.lfFaceName, LF_FACESIZE - 1);
  int faces = 0;
  ::EnumFontFamiliesExW(dc, &query, CountFace, reinterpret_cast<LPARAM>(&faces), 0);
  const std::wstring mapped = MappedFace(dc, family);
  ::DeleteDC(dc);
  EXPECT_GT(faces, 0) << WindowFontFamily() << " is not installed";
  EXPECT_EQ(NarrowUtf8(mapped), WindowFontFamily());
}

}  // namespace
}  // namespace sigil::platform
