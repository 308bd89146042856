// SPDX-License-Identifier: MIT
// Finding Windows' System Information program through the registry entries
// its installer writes, read through advapi32.

#include "platform/win32/msinfo_system_info.h"

#include <gtest/gtest.h>

#include "platform/win32/scratch_registry.h"
#include "platform/win32/win32_registry.h"
#include "support/temp_folder.h"

namespace sigil::platform {
namespace {

using testing_support::TempFolder;
using testing_support::WriteBytes;

constexpr const char* kMsinfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kLocation = "SOFTWARE\\Microsoft\\Shared Tools Location";

class MsinfoTest : public ::testing::Test {
 protected:
  void Set(const std::string& key, const std::string& name, const std::string& value) {
    ASSERT_FALSE(registry.CreateRegKey(RegRoot::kLocalMachine, key));
    ASSERT_FALSE(registry.SetRegValue(RegRoot::kLocalMachine, key, name, value));
  }

  testing_support::ScratchRegistryRoots roots;
  Win32Registry registry;
  TempFolder folder;
};

TEST_F(MsinfoTest, WithNeitherEntryThereIsNoProgram) {
  EXPECT_EQ(FindSystemInfoProgram(registry), std::nullopt);
  EXPECT_FALSE(MsinfoSystemInfo().Start());
}

TEST_F(MsinfoTest, TheProgramsOwnEntryComesFirst) {
  WriteBytes(folder.File("MSINFO32.EXE"), "");
  Set(kLocation, "MSINFO", folder.path());
  Set(kMsinfo, "PATH", "C:\\Program Files\\Tools\\msinfo32.exe");
  EXPECT_EQ(FindSystemInfoProgram(registry), "C:\\Program Files\\Tools\\msinfo32.exe");
}

TEST_F(MsinfoTest, TheFolderEntryCountsOnlyWhenTheProgramIsThere) {
  Set(kMsinfo, "PATH", "");  // set but empty: no program
  Set(kLocation, "MSINFO", folder.path());
  EXPECT_EQ(FindSystemInfoProgram(registry), std::nullopt);
  EXPECT_FALSE(MsinfoSystemInfo().Start());

  WriteBytes(folder.File("MSINFO32.EXE"), "");
  EXPECT_EQ(FindSystemInfoProgram(registry), folder.path() + "\\MSINFO32.EXE");
}

TEST_F(MsinfoTest, TheFoundProgramIsStarted) {
  char system[MAX_PATH];
  const UINT n = ::GetSystemDirectoryA(system, MAX_PATH);
  ASSERT_GT(n, 0u);
  Set(kMsinfo, "PATH", std::string(system, n) + "\\hostname.exe");
  EXPECT_TRUE(MsinfoSystemInfo().Start());

  Set(kMsinfo, "PATH", folder.File("missing.exe"));
  EXPECT_FALSE(MsinfoSystemInfo().Start());
}

}  // namespace
}  // namespace sigil::platform
