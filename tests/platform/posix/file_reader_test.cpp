// SPDX-License-Identifier: MIT
#include "platform/file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/file_reader_checks.h"
#include "support/posix_non_regular_files.h"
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
            "Could not read \"" + dir.path() + "\": it is a folder, not a file.");
}

// A config picked by mistake or planted in a game folder: the open must not
// wait on a pipe with no writer, and nothing but a regular file is read.
TEST(FileReaderTest, RefusesWhatIsNotARegularFileWithoutWaitingOnIt) {
  TempFolder dir;
  for (const testing_support::NonRegularFile& file : testing_support::MakeNonRegularFiles(dir)) {
    SCOPED_TRACE(file.kind);
    const std::optional<std::string> error =
        testing_support::ReportWithinSeconds([&] { return testing_support::ReadError(file.path); });
    EXPECT_EQ(error,
              "Could not read \"" + file.path + "\": " +
                  (file.folder ? "it is a folder, not a file." : "it is not a regular file."));
  }
}

}  // namespace
}  // namespace sigil::platform
