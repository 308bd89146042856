#include "platform/file_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/temp_folder.h"

namespace sigil::platform {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

TEST(Win32FileReaderTest, HandsOverTheWholeFileInBoundedPiecesAndLeavesItAsItWas) {
  TempFolder dir;
  const std::string path = dir.File("big.cfg");
  std::string bytes;
  for (int i = 0; bytes.size() < 300'000; ++i) bytes += "seta line" + std::to_string(i) + "\r\n";
  bytes += std::string("\0tail\x1a", 6);  // a NUL and a DOS end-of-file byte are just bytes
  WriteBytes(path, bytes);

  std::string joined;
  std::size_t largest = 0;
  int pieces = 0;
  const ReadResult result = SystemFileReader().ReadInPieces(path, [&](std::string_view piece) {
    joined += piece;
    largest = std::max(largest, piece.size());
    ++pieces;
    return ReadOn::kContinue;
  });
  EXPECT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(joined, bytes);
  EXPECT_LE(largest, 64u * 1024u);
  EXPECT_GT(pieces, 1);
  EXPECT_EQ(ReadBytes(path), bytes);

  pieces = 0;
  EXPECT_TRUE(SystemFileReader()
                  .ReadInPieces(path,
                                [&](std::string_view) {
                                  ++pieces;
                                  return ReadOn::kStop;
                                })
                  .ok());
  EXPECT_EQ(pieces, 1);
}

TEST(Win32FileReaderTest, NamesTheFileAndTheReasonWhenItCannotRead) {
  TempFolder dir;
  const auto never = [](std::string_view) {
    ADD_FAILURE() << "no bytes expected";
    return ReadOn::kContinue;
  };
  for (const std::string& path : {dir.File("missing.cfg"), dir.path()}) {
    const std::string error = SystemFileReader().ReadInPieces(path, never).error;
    EXPECT_EQ(error.rfind("Could not read \"" + path + "\": ", 0), 0u) << error;
  }
}

}  // namespace
}  // namespace sigil::platform
