// SPDX-License-Identifier: MIT
#include "platform/file_reader.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "support/file_reader_checks.h"
#include "support/temp_folder.h"

namespace sigil::platform {
namespace {

using testing_support::TempFolder;

TEST(Win32FileReaderTest, HandsOverTheWholeFileInBoundedPiecesAndLeavesItAsItWas) {
  TempFolder dir;
  const std::string path = dir.File("big.cfg");
  // A NUL and a DOS end-of-file byte are just bytes.
  const std::string bytes = testing_support::BigConfig(std::string("\0tail\x1a", 6));
  testing_support::WriteBytes(path, bytes);
  testing_support::ExpectReadInBoundedPiecesAndLeftAsItWas(path, bytes);
}

TEST(Win32FileReaderTest, NamesTheFileAndTheReasonWhenItCannotRead) {
  TempFolder dir;
  for (const std::string& path : {dir.File("missing.cfg"), dir.path()}) {
    const std::string error = testing_support::ReadError(path);
    EXPECT_EQ(error.rfind("Could not read \"" + path + "\": ", 0), 0u) << error;
  }
}

// A config that is a device or a pipe would make ReadFile wait for a writer.
TEST(Win32FileReaderTest, RefusesWhatIsNotADiskFile) {
  const HANDLE pipe = ::CreateNamedPipeW(L"\\\\.\\pipe\\sigil-reader-test", PIPE_ACCESS_DUPLEX,
                                         PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  for (const std::string& path :
       {std::string("NUL"), std::string("\\\\.\\pipe\\sigil-reader-test")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(testing_support::ReadError(path),
              "Could not read \"" + path + "\": it is not a regular file.");
  }
  ::CloseHandle(pipe);
}

}  // namespace
}  // namespace sigil::platform
