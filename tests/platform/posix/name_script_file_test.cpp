// SPDX-License-Identifier: MIT
#include "platform/posix/name_script_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ostream>

#include "support/failure_text.h"
#include "support/posix_non_regular_files.h"
#include "support/posix_process.h"
#include "support/temp_folder.h"

namespace sigil::platform {
namespace {

using ::testing::HasSubstr;
using testing_support::MakeNonRegularFiles;
using testing_support::NonRegularFile;
using testing_support::ReadBytes;
using testing_support::ReportWithinSeconds;
using testing_support::RunInChild;
using testing_support::Said;
using testing_support::TempFolder;
using testing_support::WriteBytes;

const NameScriptLines kLines{"name \"old\"", "name \"new\" // SGC G2 v6.0"};

struct AppendCase {
  const char* what;
  std::optional<std::string> before;  // nothing: no file
  AppendOutcome outcome;
  std::string after;
  friend void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.what; }
};

class WriteNameScriptTest : public testing::TestWithParam<AppendCase> {};

TEST_P(WriteNameScriptTest, AddsCrLfLineCrLfAfterTheOldBytes) {
  const AppendCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder.File("q3config.cfg");
  if (c.before) WriteBytes(path, *c.before);

  const FailureOr<AppendOutcome> result = WriteNameScript(path, kLines);

  ASSERT_EQ(Said(result), "");
  EXPECT_EQ(result.value(), c.outcome);
  EXPECT_EQ(ReadBytes(path), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteNameScriptTest,
    testing::Values(AppendCase{"FreshFile", std::nullopt, AppendOutcome::kCreated,
                               "\r\nname \"new\" // SGC G2 v6.0\r\n"},
                    AppendCase{"EndsInCrLf", "bind x y\r\n", AppendOutcome::kAppended,
                               "bind x y\r\n\r\nname \"old\"\r\n"},
                    AppendCase{"NoFinalLineEnd", "bind x y", AppendOutcome::kAppended,
                               "bind x y\r\nname \"old\"\r\n"},
                    AppendCase{"EmptyFileCountsAsExisting", "", AppendOutcome::kAppended,
                               "\r\nname \"old\"\r\n"},
                    AppendCase{"BinaryBytesKept", std::string("\0\xff\x81\r", 4),
                               AppendOutcome::kAppended,
                               std::string("\0\xff\x81\r", 4) + "\r\nname \"old\"\r\n"}),
    [](const testing::TestParamInfo<AppendCase>& info) { return info.param.what; });

TEST(WriteNameScriptTest, TwoSavesInARowLeaveBothLines) {
  TempFolder folder;
  const std::string path = folder.File("me.cfg");
  EXPECT_EQ(WriteNameScript(path, kLines).value(), AppendOutcome::kCreated);
  EXPECT_EQ(WriteNameScript(path, kLines).value(), AppendOutcome::kAppended);
  EXPECT_EQ(ReadBytes(path), "\r\nname \"new\" // SGC G2 v6.0\r\n\r\nname \"old\"\r\n");
}

// Runs the save in a child whose file-size limit lets only `room` more bytes
// in, so the write is cut short midway, as on a disk that fills up. What the
// user would be told: the empty text after a save.
std::string SaveUnderSizeLimit(const std::string& path, rlim_t limit) {
  const std::optional<std::string> report = RunInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing
    const rlimit rl{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) return std::string("setrlimit failed");
    return Said(WriteNameScript(path, kLines));
  });
  return report.value_or("child crashed");
}

TEST(WriteNameScriptTest, FileSizeLimitMidWriteRestoresTheOldLength) {
  TempFolder folder;
  const std::string path = folder.File("config.cfg");
  const std::string old = "exec autoexec.cfg\r\nbind q quit";
  WriteBytes(path, old);

  EXPECT_EQ(SaveUnderSizeLimit(path, old.size() + 5),
            "Could not write to \"" + path + "\": File too large.");
  EXPECT_EQ(ReadBytes(path), old);
}

TEST(WriteNameScriptTest, FileSizeLimitOnANewFileLeavesNoFile) {
  TempFolder folder;
  const std::string path = folder.File("config.cfg");

  EXPECT_THAT(SaveUnderSizeLimit(path, 5), HasSubstr("File too large"));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(WriteNameScriptTest, FolderInTheFilesPlaceFailsCleanly) {
  TempFolder folder;
  const std::string path = folder.File("q3config.cfg");
  ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);

  EXPECT_EQ(Said(WriteNameScript(path, kLines)),
            "Could not open \"" + path + "\": it is a folder, not a file.");
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_TRUE(std::filesystem::is_empty(path));
}

// Only a regular file keeps the line; a device would swallow it while the
// save said it was kept. The file a link names is what counts.
TEST(WriteNameScriptTest, WhatIsNotARegularFileIsRefused) {
  TempFolder folder;
  std::vector<std::string> paths;
  for (const char* device : {"/dev/null", "/dev/zero", "/dev/full"}) {
    paths.push_back(device);
    const std::string link = folder.File(std::string("link-to-") + (device + 5) + ".cfg");
    ASSERT_EQ(::symlink(device, link.c_str()), 0);
    paths.push_back(link);
  }
  for (const NonRegularFile& file : MakeNonRegularFiles(folder)) {
    if (!file.folder) paths.push_back(file.path);
  }
  for (const std::string& path : paths) {
    EXPECT_EQ(ReportWithinSeconds([&] { return Said(WriteNameScript(path, kLines)); }),
              "Could not write to \"" + path + "\": it is not a regular file.");
  }
}

TEST(WriteNameScriptTest, MissingFolderFailsWithTheReason) {
  TempFolder folder;
  const std::string path = folder.File("gone/q3config.cfg");

  EXPECT_EQ(Said(WriteNameScript(path, kLines)),
            "Could not create \"" + path + "\": No such file or directory.");
}

// A config that is a link whose file is gone is created where the link
// points, as a missing config is; the link stays a link.
TEST(WriteNameScriptTest, DanglingLinkCreatesItsTarget) {
  TempFolder folder;
  ASSERT_EQ(::mkdir(folder.File("game").c_str(), 0755), 0);
  const std::string link = folder.File("q3config.cfg");
  ASSERT_EQ(::symlink("game/q3config.cfg", link.c_str()), 0);

  const FailureOr<AppendOutcome> result = WriteNameScript(link, kLines);

  ASSERT_EQ(Said(result), "");
  EXPECT_EQ(result.value(), AppendOutcome::kCreated);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(folder.File("game/q3config.cfg")), "\r\n" + kLines.for_new_file + "\r\n");
}

TEST(WriteNameScriptTest, DanglingLinkIntoAMissingFolderSaysSo) {
  TempFolder folder;
  const std::string link = folder.File("q3config.cfg");
  const std::string target = folder.File("gone/q3config.cfg");
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);

  EXPECT_EQ(Said(WriteNameScript(link, kLines)),
            "Could not create \"" + target + "\": No such file or directory.");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// A file its owner may write but not read. Root reads every file, so the save
// runs in a child that has given up root's rights first.
TEST(WriteNameScriptTest, UnreadableFileIsLeftUntouched) {
  TempFolder folder;
  ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);  // reachable for the child
  const std::string path = folder.File("q3config.cfg");
  WriteBytes(path, "seta name x\r\n");
  ASSERT_EQ(::chmod(path.c_str(), 0222), 0);

  const std::optional<std::string> report = RunInChild([&] {
    if (!testing_support::BecomeUnprivileged()) return std::string("skip");
    const FailureOr<AppendOutcome> result = WriteNameScript(path, kLines);
    return result.ok() ? std::string("written") : Said(result);
  });
  ASSERT_TRUE(report);
  if (*report == "skip") GTEST_SKIP() << "this system does not let root give up its rights";

  EXPECT_EQ(*report, "Could not open \"" + path + "\": Permission denied.");
  EXPECT_EQ(ReadBytes(path), "seta name x\r\n");
}

}  // namespace
}  // namespace sigil::platform
