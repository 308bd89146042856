// SPDX-License-Identifier: MIT
// The picture writer on a disk that fills up mid-write, which only a POSIX
// file-size limit can stage for a test.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/qt/bmp_picture_writer.h"
#include "support/posix_process.h"
#include "support/temp_folder.h"

namespace sigil::platform {
namespace {

using sigil::testing_support::FileSizeLimit;
using sigil::testing_support::ReadBytes;
using sigil::testing_support::TempFolder;

Canvas Filled(std::uint32_t colour) {
  return {kExportWidth, kExportHeight,
          std::vector<std::uint32_t>(kExportWidth * kExportHeight, colour)};
}

TEST(BmpPictureWriterTest, AFailedWriteLeavesTheOldPicture) {
  TempFolder dir;
  const std::string path = dir.File("name.bmp");
  BmpPictureWriter writer;
  ASSERT_FALSE(writer.SaveBmp(path, Filled(0xFF102030u)));
  const std::optional<std::string> before = ReadBytes(path);

  std::optional<Failure> failure;
  {
    FileSizeLimit full_disk(4096);
    failure = writer.SaveBmp(path, Filled(0xFFFFFFFFu));
  }
  ASSERT_TRUE(failure);
  EXPECT_FALSE(failure->reason.empty());
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(dir.Names(dir.path()), std::set<std::string>{"name.bmp"});
}

}  // namespace
}  // namespace sigil::platform
