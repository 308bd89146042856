// SPDX-License-Identifier: MIT
// The GameSpy command and the registry backend against advapi32 itself, read
// back through the ANSI functions GameSpy 3D uses.

#include "platform/win32/win32_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/gamespy_command.h"
#include "app/gamespy_fakes.h"
#include "platform/win32/scratch_registry.h"

namespace sigil::platform {
namespace {

using ::testing::_;
using ::testing::Contains;
using ::testing::ElementsAre;
using testing::EventLog;

const std::string kProfiles = "Software\\GameSpy\\GameSpy 3D\\Profiles";
const std::string kSaved = "message [Sigilcraft G2] Name saved to GameSpy!";

struct AnsiValue {
  DWORD type = 0;
  std::string bytes;  // as stored, with any terminating zero
  friend bool operator==(const AnsiValue&, const AnsiValue&) = default;
};

// One value read with RegQueryValueExA, or type 0 when the key or value is missing.
AnsiValue ReadAnsi(const std::string& path, const char* name) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return {};
  }
  char buffer[1024] = {};
  DWORD type = 0;
  DWORD size = sizeof buffer;
  const LONG result =
      ::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  ::RegCloseKey(key);
  if (result != ERROR_SUCCESS) return {};
  return {type, std::string(buffer, size)};
}

std::set<std::string> SubkeysOf(const std::string& path) {
  std::set<std::string> names;
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, &key) !=
      ERROR_SUCCESS) {
    return names;
  }
  char name[256];
  for (DWORD i = 0;; ++i) {
    DWORD size = sizeof name;
    if (::RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
      break;
    }
    names.insert(std::string(name, size));
  }
  ::RegCloseKey(key);
  return names;
}

class Win32RegistryTest : public ::testing::Test {
 protected:
  // The GameSpy command with its answers, on the real registry.
  EventLog Save(GameFolder game, std::string profile, std::string file) {
    log.clear();
    input.answers = {std::move(profile), std::move(file)};
    app::SaveNameInGameSpy(game, {input, messages, registry, scripts});
    return log;
  }

  testing_support::ScratchRegistryRoots roots;
  Win32Registry registry;
  EventLog log;
  testing::FakeMessages messages{log};
  testing::ScriptedInputBox input{log};
  testing::FakeScriptSaver scripts{log, messages};

  Win32RegistryTest() {
    scripts.quake3_folder = "C:\\Games\\Quake3\\baseq3";
    scripts.quake_folder = "C:\\Quake\\id1";
  }
};

TEST_F(Win32RegistryTest, AProfileIsStoredAsGameSpyReadsIt) {
  const EventLog events = Save(GameFolder::kQuake3, "Clan", "myname");

  EXPECT_THAT(events, ElementsAre(_, _, "folder q3config", kSaved,
                                  "quicksave C:\\Games\\Quake3\\baseq3\\SGC-myname.cfg"));
  // REG_SZ, the name and one terminating zero: 15 bytes.
  EXPECT_EQ(ReadAnsi(kProfiles + "\\Clan\\Quake3", "Custom CFG"),
            (AnsiValue{REG_SZ, std::string("SGC-myname.cfg\0", 15)}));
  EXPECT_EQ(
      registry.QueryRegValue(RegRoot::kCurrentUser, kProfiles + "\\Clan\\Quake3", "Custom CFG"),
      "SGC-myname.cfg");

  Save(GameFolder::kQuake, "Clan", "other");
  EXPECT_EQ(ReadAnsi(kProfiles + "\\Clan\\QuakeWorld", "Custom CFG").bytes,
            std::string("SGC-other.cfg\0", 14));
  EXPECT_EQ(SubkeysOf(kProfiles + "\\Clan"), (std::set<std::string>{"Quake3", "QuakeWorld"}));
}

TEST_F(Win32RegistryTest, ASecondSaveReplacesTheValueAndKeepsTheKeysOthers) {
  const std::string key = kProfiles + "\\Clan\\Quake3";
  Save(GameFolder::kQuake3, "Clan", "first");
  HKEY open = nullptr;
  ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_SET_VALUE, &open),
            ERROR_SUCCESS);
  ::RegSetValueExA(open, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>("keep me"), 8);
  ::RegCloseKey(open);

  EXPECT_THAT(Save(GameFolder::kQuake3, "Clan", "second"), Contains(kSaved));

  EXPECT_EQ(ReadAnsi(key, "Custom CFG").bytes, std::string("SGC-second.cfg\0", 15));
  EXPECT_EQ(ReadAnsi(key, "Name").bytes, std::string("keep me\0", 8));
}

TEST_F(Win32RegistryTest, ABackslashInTheProfileNestsKeys) {
  Save(GameFolder::kQuake3, "Clan\\Team", "x");
  EXPECT_EQ(SubkeysOf(kProfiles), std::set<std::string>{"Clan"});
  EXPECT_EQ(SubkeysOf(kProfiles + "\\Clan"), std::set<std::string>{"Team"});
  EXPECT_EQ(ReadAnsi(kProfiles + "\\Clan\\Team\\Quake3", "Custom CFG").bytes,
            std::string("SGC-x.cfg\0", 10));
}

// Registry punctuation and text beyond ASCII name one key each, spelled in
// the ANSI code page (the answers arrive as UTF-8).
TEST_F(Win32RegistryTest, HostileProfileNamesStayInTheirOwnKey) {
  struct Case {
    std::string typed, stored;
  };
  const Case cases[] = {{"a]b", "a]b"},
                        {"]\"x\"=\"y\" [HKEY_LOCAL_MACHINE", "]\"x\"=\"y\" [HKEY_LOCAL_MACHINE"},
                        {"[-HKEY_CURRENT_USER]", "[-HKEY_CURRENT_USER]"},
                        {"@=\"z\"", "@=\"z\""},
                        {"; comment", "; comment"},
                        {"-", "-"},
                        {"[x] \"y\"=z", "[x] \"y\"=z"},
                        {"Zo\xC3\xAB", "Zo\xEB"}};
  std::set<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_THAT(Save(GameFolder::kQuake3, c.typed, "x"), Contains(kSaved));
    EXPECT_EQ(ReadAnsi(kProfiles + "\\" + c.stored + "\\Quake3", "Custom CFG").bytes,
              std::string("SGC-x.cfg\0", 10));
    expected.insert(c.stored);
  }
  EXPECT_EQ(SubkeysOf(kProfiles), expected);
  EXPECT_EQ(SubkeysOf("Software"), std::set<std::string>{"GameSpy"});
}

// A non-volatile key cannot live under a volatile one: the registry refuses
// the profile's key, and the command says so instead of reporting success.
TEST_F(Win32RegistryTest, ARefusedKeyIsReportedAsTheCommandsMessage) {
  HKEY profiles = nullptr;
  ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kProfiles.c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &profiles, nullptr),
            ERROR_SUCCESS);
  ::RegCloseKey(profiles);
  const EventLog events = Save(GameFolder::kQuake, "Clan", "myname");

  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.end()[-2], "quicksave C:\\Quake\\id1\\SGC-myname.cfg");
  EXPECT_TRUE(events.back().starts_with(
      "message [Sigilcraft G2] Name not saved to GameSpy!\rCould not create the key in the "
      "Windows registry: "))
      << events.back();
  EXPECT_EQ(SubkeysOf(kProfiles), std::set<std::string>{});
}

TEST_F(Win32RegistryTest, QueryGivesStringsNumbersAndNothingElse) {
  const std::string key = "Software\\Values";
  ASSERT_FALSE(registry.CreateRegKey(RegRoot::kLocalMachine, key));
  HKEY open = nullptr;
  ASSERT_EQ(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_SET_VALUE, &open),
            ERROR_SUCCESS);
  const DWORD number = 4000000000u;
  ::RegSetValueExA(open, "number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
  ::RegSetValueExA(open, "expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>("%x%"), 4);
  // Stored without its terminating zero, as some installers write strings.
  ::RegSetValueExA(open, "bare", 0, REG_SZ, reinterpret_cast<const BYTE*>("C:\\Tools"), 8);
  ::RegCloseKey(open);

  EXPECT_EQ(registry.QueryRegValue(RegRoot::kLocalMachine, key, "number"), "4000000000");
  EXPECT_EQ(registry.QueryRegValue(RegRoot::kLocalMachine, key, "expand"), "");
  EXPECT_EQ(registry.QueryRegValue(RegRoot::kLocalMachine, key, "bare"), "C:\\Tools");
  EXPECT_EQ(registry.QueryRegValue(RegRoot::kLocalMachine, key, "missing"), std::nullopt);
  EXPECT_EQ(registry.QueryRegValue(RegRoot::kLocalMachine, "Software\\Missing", "x"), std::nullopt);
  // The roots stay apart.
  EXPECT_EQ(registry.QueryRegValue(RegRoot::kCurrentUser, key, "number"), std::nullopt);
}

}  // namespace
}  // namespace sigil::platform
