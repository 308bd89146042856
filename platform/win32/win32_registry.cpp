// SPDX-License-Identifier: MIT
#include "platform/win32/win32_registry.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/win32/win32_text.h"

#include <cstring>
#include <string>
#include <vector>

namespace sigil::platform {
namespace {

// KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_ENUMERATE_SUB_KEYS
// | KEY_NOTIFY | KEY_CREATE_LINK, as GameSpy's keys are opened for writing.
constexpr REGSAM kWriteAccess = 0x3F;
// The most a query accepts: 1024 UTF-16 units, or 2048 bytes, including a stored terminating zero.
constexpr DWORD kMaxValueBytes = 1024 * sizeof(wchar_t);

// Any root but kCurrentUser falls to HKEY_LOCAL_MACHINE.
HKEY RootHandle(RegRoot root) {
  return root == RegRoot::kCurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// Closes a key when it goes out of scope, whatever happened in between.
class KeyHandle {
 public:
  KeyHandle() = default;
  // Not copyable, since two owners would close the same key twice.
  KeyHandle(const KeyHandle&) = delete;
  KeyHandle& operator=(const KeyHandle&) = delete;
  ~KeyHandle() {
    if (key_) ::RegCloseKey(key_);
  }
  // Lets the open and create calls fill in the key. Use it only on an empty handle: a key already
  // held would be overwritten and never closed.
  HKEY* out() { return &key_; }
  [[nodiscard]] HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

constexpr const char* kStore = "the Windows registry";

std::optional<Failure> Win32Registry::CreateRegKey(RegRoot root, const std::string& path) {
  if (auto problem = CheckRegKeyPath(path)) return ThingFailure("write", kStore, *problem);
  KeyHandle key;
  DWORD disposition = 0;
  // Opens the key when it exists and creates it, with missing parents, when it does not. Both are
  // success, so the disposition is not looked at.
  const LONG result =
      ::RegCreateKeyExW(RootHandle(root), WidenCp1252(path).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, kWriteAccess, nullptr, key.out(), &disposition);
  if (result != ERROR_SUCCESS) {
    return ThingFailure("create the key in", kStore,
                        SystemErrorText(static_cast<unsigned long>(result)));
  }
  return std::nullopt;
}

std::optional<Failure> Win32Registry::SetRegValue(RegRoot root, const std::string& path,
                                                  const std::string& name,
                                                  const std::string& value) {
  if (auto problem = CheckRegValueName(name)) return ThingFailure("write", kStore, *problem);
  if (auto problem = CheckRegStringData(value)) return ThingFailure("write", kStore, *problem);
  KeyHandle key;
  // Opening does not create: the key must exist already, for instance through CreateRegKey, or
  // this fails.
  LONG result =
      ::RegOpenKeyExW(RootHandle(root), WidenCp1252(path).c_str(), 0, kWriteAccess, key.out());
  if (result != ERROR_SUCCESS) {
    return ThingFailure("open the key in", kStore,
                        SystemErrorText(static_cast<unsigned long>(result)));
  }
  // The registry wants the size in bytes, not characters: "abc" takes (3 + 1) * 2 = 8.
  const std::wstring data = WidenCp1252(value);
  // REG_SZ: the text and its terminating zero.
  const DWORD size = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
  result = ::RegSetValueExW(key.get(), WidenCp1252(name).c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(data.c_str()), size);
  if (result != ERROR_SUCCESS) {
    return ThingFailure("set the value in", kStore,
                        SystemErrorText(static_cast<unsigned long>(result)));
  }
  return std::nullopt;
}

std::optional<std::string> Win32Registry::QueryRegValue(RegRoot root, const std::string& path,
                                                        const std::string& name) {
  // Reading needs no more than query rights; asking for more fails for users
  // without administrator rights on HKEY_LOCAL_MACHINE.
  KeyHandle key;
  if (::RegOpenKeyExW(RootHandle(root), WidenCp1252(path).c_str(), 0, KEY_QUERY_VALUE, key.out()) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The spare wchar_t lies beyond the size given to the query, so a zero follows even the longest
  // value stored without one.
  std::vector<BYTE> buffer(kMaxValueBytes + sizeof(wchar_t), 0);
  DWORD type = 0;
  // Goes in as the room available and comes back as the bytes stored.
  DWORD size = kMaxValueBytes;
  // A value longer than the limit fails here too, and so looks the same to the caller as a missing
  // one.
  if (::RegQueryValueExW(key.get(), WidenCp1252(name).c_str(), nullptr, &type, buffer.data(),
                         &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  switch (type) {
    case REG_SZ: {
      // The stored size may or may not count a terminating zero.
      const auto* text = reinterpret_cast<const wchar_t*>(buffer.data());
      // Division drops an odd last byte. "abc" stored with its zero is 8 bytes, so count starts at
      // 4 and the loop takes it to 3.
      std::size_t count = size / sizeof(wchar_t);
      while (count > 0 && text[count - 1] == L'\0') --count;
      return NarrowCp1252(std::wstring_view(text, count));
    }
    case REG_DWORD: {
      DWORD number = 0;
      // Too few bytes for a number give the empty text, not nullopt: the value exists but has no
      // usable content.
      if (size < sizeof number) return std::string();
      std::memcpy(&number, buffer.data(), sizeof number);
      return std::to_string(number);
    }
    default:
      // Other types also count as present but empty.
      return std::string();
  }
}

std::unique_ptr<Registry> MakeUserRegistry() { return std::make_unique<Win32Registry>(); }

}  // namespace sigil::platform
