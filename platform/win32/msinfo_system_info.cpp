// SPDX-License-Identifier: MIT
#include "platform/win32/msinfo_system_info.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_text.h"

namespace sigil::platform {
namespace {

bool FileExists(const std::string& cp1252_path) {
  const DWORD attributes = ::GetFileAttributesW(WidenCp1252(cp1252_path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Starts the program itself, with a normal, focused window and no arguments,
// without waiting for it; no command interpreter is involved.
bool StartProgram(const std::string& cp1252_path) {
  const std::wstring program = WidenCp1252(cp1252_path);
  std::wstring command_line = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
    return false;
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return true;
}

}  // namespace

std::optional<std::string> FindSystemInfoProgram(Registry& registry) {
  if (auto path = registry.QueryRegValue(RegRoot::kLocalMachine,
                                         "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH");
      path && !path->empty()) {
    return path;
  }
  if (auto folder = registry.QueryRegValue(
          RegRoot::kLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO")) {
    std::string program = *folder + "\\MSINFO32.EXE";
    if (FileExists(program)) return program;
  }
  return std::nullopt;
}

bool MsinfoSystemInfo::Start() {
  Win32Registry registry;
  const std::optional<std::string> program = FindSystemInfoProgram(registry);
  return program && StartProgram(*program);
}

std::unique_ptr<SystemInfo> MakeSystemInfo() { return std::make_unique<MsinfoSystemInfo>(); }

}  // namespace sigil::platform
