// SPDX-License-Identifier: MIT
#include "platform/posix/settings_location.h"

#include <gtest/gtest.h>

#include <ostream>

#include <set>

namespace sigil::platform {
namespace {

// Checks ChooseSettingsFile against a table of folder layouts given as plain data. Each row names
// the program's folder, an XDG value and two sets of paths, which the test turns into the two
// callbacks in the facts before comparing the returned path as a whole. In the rows, the settings
// file sits beside the program when that folder is writable and no share/sigilcraft folder is
// listed next to it. Otherwise it goes under the XDG folder, or under ~/.config when the XDG value
// is empty or relative.
struct PlaceCase {
  const char* what;
  std::string program_folder;
  std::string xdg_config_home;
  std::set<std::string> folders;           // folders that exist
  std::set<std::string> writable_folders;  // folders the user may write
  std::string expected;
  // Without this, GoogleTest would print a failing row as raw bytes instead of its name.
  friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }
};

// Holds no state: it only ties PlaceCase to TEST_P, so that each row runs as a test of its own.
class SettingsLocationTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(SettingsLocationTest, ChoosesTheFile) {
  const PlaceCase& c = GetParam();
  SettingsPlaceFacts facts;
  facts.program_folder = c.program_folder;
  facts.xdg_config_home = c.xdg_config_home;
  // The same for every row, so the fallback is /home/ann/.config wherever the XDG value is not
  // used.
  facts.home = "/home/ann";
  // Paths are matched as exact strings, so a query with a trailing slash or a leftover ".." would
  // not be found in the set.
  facts.is_folder = [&](const std::string& path) { return c.folders.contains(path); };
  // Answered from its own set: a folder can be writable without being listed in `folders`, as in
  // BuildFolder.
  facts.can_write_folder = [&](const std::string& path) {
    return c.writable_folders.contains(path);
  };
  EXPECT_EQ(ChooseSettingsFile(facts), c.expected);
}

// InstalledAndRunByRoot and BinFolderWithoutSharedData are a pair: both programs sit in a writable
// bin folder, but only the first has share/sigilcraft beside it, and that alone sends its file to
// ~/.config. UnpackedFolder shows that a valid XDG value does not win over a writable program
// folder.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsLocationTest,
                         testing::Values(PlaceCase{"BuildFolder",
                                                   "/home/ann/src/sigilcraft/build/bin",
                                                   "",
                                                   {},
                                                   {"/home/ann/src/sigilcraft/build/bin"},
                                                   "/home/ann/src/sigilcraft/build/bin/sgc.ini"},
                                         PlaceCase{"UnpackedFolder",
                                                   "/home/ann/Sigilcraft G2",
                                                   "/home/ann/.cfg",
                                                   {},
                                                   {"/home/ann/Sigilcraft G2"},
                                                   "/home/ann/Sigilcraft G2/sgc.ini"},
                                         PlaceCase{"InstalledForEveryone",
                                                   "/usr/bin",
                                                   "",
                                                   {"/usr/share/sigilcraft"},
                                                   {},
                                                   "/home/ann/.config/sigilcraft/sgc.ini"},
                                         PlaceCase{"InstalledAndRunByRoot",
                                                   "/usr/bin",
                                                   "",
                                                   {"/usr/share/sigilcraft"},
                                                   {"/usr/bin"},
                                                   "/home/ann/.config/sigilcraft/sgc.ini"},
                                         PlaceCase{"InstalledIntoTheHomeFolder",
                                                   "/home/ann/.local/bin",
                                                   "/home/ann/conf",
                                                   {"/home/ann/.local/share/sigilcraft"},
                                                   {"/home/ann/.local/bin"},
                                                   "/home/ann/conf/sigilcraft/sgc.ini"},
                                         PlaceCase{"ReadOnlyUnpackedFolder",
                                                   "/media/cd/sigilcraft",
                                                   "",
                                                   {},
                                                   {},
                                                   "/home/ann/.config/sigilcraft/sgc.ini"},
                                         PlaceCase{"RelativeXdgValueIgnored",
                                                   "/opt/sigilcraft/bin",
                                                   "conf",
                                                   {"/opt/sigilcraft/share/sigilcraft"},
                                                   {},
                                                   "/home/ann/.config/sigilcraft/sgc.ini"},
                                         PlaceCase{"BinFolderWithoutSharedData",
                                                   "/home/ann/sgc/bin",
                                                   "",
                                                   {},
                                                   {"/home/ann/sgc/bin"},
                                                   "/home/ann/sgc/bin/sgc.ini"}),
                         [](const testing::TestParamInfo<PlaceCase>& info) {
                           // Becomes the end of the test's name, where GoogleTest takes only
                           // letters, digits and underscores and no duplicates, so `what` must be
                           // a unique single word.
                           return info.param.what;
                         });

}  // namespace
}  // namespace sigil::platform
