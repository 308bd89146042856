// SPDX-License-Identifier: MIT
// What the Windows window test asks Windows itself (under Wine), not the
// program: a settings value as GetPrivateProfileStringA reads it, and where a
// top-level window's client area lies on the screen.
//
//   win_probe profile <file> <section> <key>   prints the value, or exits 1
//                                                when the key is missing
//   win_probe client <window title>            prints "x y" of the client
//                                                area's top-left corner of
//                                                the visible window so named
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Profile(const char* file, const char* section, const char* key) {
  // A default no settings file holds tells a missing key from an empty one.
  constexpr const char* kMissing = "\x01missing";
  char value[4096];
  GetPrivateProfileStringA(section, key, kMissing, value, sizeof value, file);
  if (std::strcmp(value, kMissing) == 0) return 1;
  std::printf("%s\n", value);
  return 0;
}

struct Search {
  std::wstring title;
  HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  if (!IsWindowVisible(window)) return TRUE;
  wchar_t text[512];
  const int length = GetWindowTextW(window, text, 512);
  if (search->title.compare(0, std::wstring::npos, text, static_cast<std::size_t>(length)) != 0) {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

// Only a window on the screen counts: a program may keep hidden top-level
// windows of the same name.
int Client(const char* title) {
  const int wide_size = MultiByteToWideChar(CP_UTF8, 0, title, -1, nullptr, 0);
  Search search;
  search.title.resize(static_cast<std::size_t>(wide_size));
  MultiByteToWideChar(CP_UTF8, 0, title, -1, search.title.data(), wide_size);
  search.title.resize(static_cast<std::size_t>(wide_size - 1));
  EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return 1;
  POINT origin{0, 0};
  if (!ClientToScreen(search.found, &origin)) return 1;
  std::printf("%ld %ld\n", origin.x, origin.y);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "profile") == 0) return Profile(argv[2], argv[3], argv[4]);
  if (argc == 3 && std::strcmp(argv[1], "client") == 0) return Client(argv[2]);
  std::fprintf(stderr, "usage: win_probe profile <file> <section> <key> | client <title>\n");
  return 2;
}
