// SPDX-License-Identifier: MIT
#include "platform/file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/file_reader_checks.h"
#include "support/temp_folder.h"

namespace sigil::platform {
namespace {

using testing_support::TempFolder;

TEST(FileReaderTest, HandsOverTheWholeFileInBoundedPiecesAndLeavesItAsItWas) {
  TempFolder dir;
  const std::string path = dir.File("big.cfg");
  const std::string bytes = testing_support::BigConfig(std::string("\0tail", 5));
  testing_support::WriteBytes(path, bytes);
  ::chmod(path.c_str(), 0444);  // read-only is enough
  testing_support::ExpectReadInBoundedPiecesAndLeftAsItWas(path, bytes);
}

TEST(FileReaderTest, NamesTheFileAndTheReasonWhenItCannotRead) {
  TempFolder dir;
  const std::string missing = dir.File("missing.cfg");
  EXPECT_EQ(testing_support::ReadError(missing),
            "Could not read \"" + missing + "\": No such file or directory.");
  EXPECT_EQ(testing_support::ReadError(dir.path()),
            "Could not read \"" + dir.path() + "\": Is a directory.");
}

}  // namespace
}  // namespace sigil::platform
