// SPDX-License-Identifier: MIT
// What the Windows window test asks Windows itself (under Wine), not the
// program: a settings value as GetPrivateProfileStringA reads it, and where a
// top-level window's client area lies on the screen.
//
//   win_probe profile <file> <section> <key>   prints the value, or exits 1
//                                                when the key is missing
//   win_probe client <window title>            prints "x y" of the client
//                                                area's top-left corner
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

int Client(const char* title) {
  const int wide_size = MultiByteToWideChar(CP_UTF8, 0, title, -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, title, -1, wide.data(), wide_size);
  HWND window = FindWindowW(nullptr, wide.c_str());
  if (window == nullptr) return 1;
  POINT origin{0, 0};
  if (!ClientToScreen(window, &origin)) return 1;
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
