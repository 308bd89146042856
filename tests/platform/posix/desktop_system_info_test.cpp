// SPDX-License-Identifier: MIT
#include "platform/posix/desktop_system_info.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "support/temp_folder.h"

namespace sigil::platform {
namespace {

using sigil::testing_support::ReadBytes;
using sigil::testing_support::TempFolder;
using sigil::testing_support::WriteBytes;

// Checks which system information program is chosen and how it is started. The first test looks
// only at the order of candidates for a given desktop string; the others pass a candidate list and
// the folders to search to DesktopSystemInfo and call Start. A shell script in a temporary folder
// plays the installed tool and reports its arguments through a marker file.
std::vector<std::string> Names(const std::vector<SystemInfoProgram>& programs) {
  std::vector<std::string> names;
  for (const auto& p : programs) names.push_back(p.program);
  return names;
}

TEST(DesktopSystemInfoTest, TheRunningDesktopsOwnToolComesFirst) {
  EXPECT_EQ(Names(DesktopSystemInfoPrograms("KDE")),
            (std::vector<std::string>{"kinfocenter", "hardinfo2", "hardinfo",
                                      "gnome-control-center", "xfce4-about"}));
  EXPECT_EQ(Names(DesktopSystemInfoPrograms("ubuntu:GNOME")).front(), "gnome-control-center");
  EXPECT_EQ(Names(DesktopSystemInfoPrograms("")).front(), "hardinfo2");
}

TEST(DesktopSystemInfoTest, StartsTheFirstInstalledProgramWithItsArguments) {
  TempFolder dir;
  const std::string marker = dir.File("started");
  const std::string tool = dir.File("fake-info");
  // Arguments arrive one by one, never re-split by a shell.
  WriteBytes(tool, "#!/bin/sh\nprintf '%s|' \"$@\" > '" + marker + ".tmp'\nmv '" + marker +
                       ".tmp' '" + marker + "'\n");
  ::chmod(tool.c_str(), 0755);

  // The first entry is not in the searched folder, so Start has to pass over it.
  DesktopSystemInfo info({{"not-installed-anywhere", {}}, {"fake-info", {"a b", "$(x);"}}},
                         {dir.path()});
  ASSERT_TRUE(info.Start());
  // Start may return before the script is done, so the marker is polled for up to 200 x 20 ms,
  // about 4 seconds. The script renames the marker into place when complete, so a marker that
  // exists is whole.
  for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(ReadBytes(marker), "a b|$(x);|");
}

TEST(DesktopSystemInfoTest, NoInstalledProgramMeansUnavailable) {
  TempFolder dir;
  DesktopSystemInfo info(DesktopSystemInfoPrograms("KDE"), {dir.path()});
  EXPECT_FALSE(info.Start());
}

}  // namespace
}  // namespace sigil::platform
