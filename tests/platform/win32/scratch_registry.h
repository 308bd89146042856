// SPDX-License-Identifier: MIT
#pragma once

// Points this process's HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE at two fresh
// keys (RegOverridePredefKey) while alive, so the registry tests go through
// advapi32 for real without touching the user's own keys, on Windows as under
// Wine. The keys are deleted afterwards.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace sigil::testing_support {

class ScratchRegistryRoots {
 public:
  ScratchRegistryRoots() {
    base_ = L"Software\\Sigilcraft tests\\" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
            std::to_wstring(::GetTickCount64());
    user_ = Create(base_ + L"\\HKCU");
    machine_ = Create(base_ + L"\\HKLM");
    EXPECT_EQ(::RegOverridePredefKey(HKEY_CURRENT_USER, user_), ERROR_SUCCESS);
    EXPECT_EQ(::RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine_), ERROR_SUCCESS);
  }
  ~ScratchRegistryRoots() {
    ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    ::RegCloseKey(user_);
    ::RegCloseKey(machine_);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str());
  }
  ScratchRegistryRoots(const ScratchRegistryRoots&) = delete;
  ScratchRegistryRoots& operator=(const ScratchRegistryRoots&) = delete;

 private:
  static HKEY Create(const std::wstring& path) {
    HKEY key = nullptr;
    EXPECT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr,
                                REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }

  std::wstring base_;
  HKEY user_ = nullptr;
  HKEY machine_ = nullptr;
};

}  // namespace sigil::testing_support
