// SPDX-License-Identifier: MIT
#include "platform/file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "support/temp_folder.h"

namespace sigil::platform {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

TEST(FileReaderTest, HandsOverTheWholeFileInBoundedPiecesAndLeavesItAsItWas) {
  TempFolder dir;
  const std::string path = dir.File("big.cfg");
  std::string bytes;
  for (int i = 0; bytes.size() < 300'000; ++i) bytes += "seta line" + std::to_string(i) + "\r\n";
  bytes += std::string("\0tail", 5);
  WriteBytes(path, bytes);
  ::chmod(path.c_str(), 0444);

  std::string joined;
  std::size_t largest = 0;
  const ReadResult result = SystemFileReader().ReadInPieces(path, [&](std::string_view piece) {
    joined += piece;
    largest = std::max(largest, piece.size());
    return ReadOn::kContinue;
  });
  EXPECT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(joined, bytes);
  EXPECT_LE(largest, 64u * 1024u);
  EXPECT_EQ(ReadBytes(path), bytes);
}

TEST(FileReaderTest, StopsWhenTold) {
  TempFolder dir;
  const std::string path = dir.File("c.cfg");
  WriteBytes(path, std::string(200'000, 'x'));
  int pieces = 0;
  EXPECT_TRUE(SystemFileReader()
                  .ReadInPieces(path,
                                [&](std::string_view) {
                                  ++pieces;
                                  return ReadOn::kStop;
                                })
                  .ok());
  EXPECT_EQ(pieces, 1);
}

TEST(FileReaderTest, NamesTheFileAndTheReasonWhenItCannotRead) {
  TempFolder dir;
  const auto never = [](std::string_view) {
    ADD_FAILURE() << "no bytes expected";
    return ReadOn::kContinue;
  };
  const std::string missing = dir.File("missing.cfg");
  EXPECT_EQ(SystemFileReader().ReadInPieces(missing, never).error,
            "Could not read \"" + missing + "\": No such file or directory.");
  EXPECT_EQ(SystemFileReader().ReadInPieces(dir.path(), never).error,
            "Could not read \"" + dir.path() + "\": Is a directory.");
}

}  // namespace
}  // namespace sigil::platform
