// SPDX-License-Identifier: MIT
// The GameSpy profile file's REGEDIT4 text against the import the user runs,
// regedit's: a table of tricky files imports to what core reads from them,
// and a value core sets in each imports as set, with the rest of the key as
// it was.
//
// regedit writes the real HKEY_CURRENT_USER, so the files name a key of
// their own below it, removed before each import and at the end. It runs
// silently (/s); on Windows proper it may ask to run elevated.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "core/formats/reg_file.h"
#include "support/reg_import_cases.h"
#include "support/temp_folder.h"

namespace sigil {
namespace {

using testing_support::RegImportCase;
using testing_support::TempFolder;
using testing_support::WriteBytes;

class RegImportAgreementTest : public ::testing::Test {
 protected:
  void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, base_.c_str()); }

  // Imports `text` with regedit into a key that held nothing before.
  void Import(const std::string& text) {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, base_.c_str());
    const std::string file = folder_.path() + "\\import.reg";
    WriteBytes(file, text);
    std::string command = "regedit.exe /s \"" + file + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                                 nullptr, nullptr, &startup, &process))
        << ::GetLastError();
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }

  std::optional<std::string> WindowsString(const char* name) const {
    char data[256] = {};
    DWORD size = sizeof data;
    if (::RegGetValueA(HKEY_CURRENT_USER, key_.c_str(), name, RRF_RT_REG_SZ, nullptr, data,
                       &size) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    return std::string(data);
  }

  bool WindowsHas(const char* name) const {
    return ::RegGetValueA(HKEY_CURRENT_USER, key_.c_str(), name, RRF_RT_ANY, nullptr, nullptr,
                          nullptr) == ERROR_SUCCESS;
  }

  TempFolder folder_;
  const std::string base_ =
      "Software\\Sigilcraft tests\\import-" + std::to_string(::GetCurrentProcessId());
  const std::string key_ = base_ + "\\Profiles\\Clan\\Quake3";
};

TEST_F(RegImportAgreementTest, TrickyFilesImportAsCoreReadsThem) {
  ASSERT_FALSE(folder_.path().empty());
  for (const RegImportCase& c : testing_support::RegImportCases()) {
    SCOPED_TRACE(c.body);
    const std::string text = testing_support::RegImportFile(key_, c.body);
    Import(text);
    EXPECT_EQ(WindowsString("Custom CFG"), c.custom);
    EXPECT_EQ(WindowsHas("Blob"), c.has_blob);

    auto parsed = RegFile::Parse(text);
    ASSERT_TRUE(std::holds_alternative<RegFile>(parsed));
    RegFile& file = std::get<RegFile>(parsed);
    ASSERT_EQ(file.SetString(RegRoot::kCurrentUser, key_, "Custom CFG", "SGC-new.cfg"),
              std::nullopt);
    Import(file.Serialize());
    EXPECT_EQ(WindowsString("Custom CFG"), "SGC-new.cfg");
    EXPECT_EQ(WindowsHas("Blob"), c.has_blob);
  }
}

}  // namespace
}  // namespace sigil
