#include "platform/posix/settings_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/posix_process.h"
#include "support/temp_folder.h"

namespace sigil::platform {
namespace {

using ::testing::HasSubstr;
using testing_support::ReadBytes;
using testing_support::RunInChild;
using testing_support::TempFolder;
using testing_support::WriteBytes;

constexpr const char* kSection = "Sigilcraft";

// Names in the folder other than the given file: leftovers of a write.
std::vector<std::string> OtherFiles(const TempFolder& folder, const std::string& name) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().filename() != name) names.push_back(entry.path().filename());
  }
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(SettingsFileTest, MissingFileReadsEmptyAndIsCreatedOnWrite) {
  TempFolder folder;
  const std::string file = folder.File("sgc.ini");
  EXPECT_EQ(ReadIniValue(kSection, "first", file), "");

  EXPECT_TRUE(WriteIniValue(kSection, "q3config", "/games/quake3/baseq3", file).ok());
  EXPECT_TRUE(WriteIniValue(kSection, "q1config", "", file).ok());

  EXPECT_EQ(ReadBytes(file), "[Sigilcraft]\r\nq3config=/games/quake3/baseq3\r\nq1config=\r\n");
  EXPECT_EQ(ReadIniValue(kSection, "q3config", file), "/games/quake3/baseq3");
  EXPECT_EQ(ReadIniValue(kSection, "Q1CONFIG", file), "");
  EXPECT_TRUE(OtherFiles(folder, "sgc.ini").empty());
}

TEST(SettingsFileTest, WriteKeepsOtherBytesAndThePermissions) {
  TempFolder folder;
  const std::string file = folder.File("sgc.ini");
  WriteBytes(file, "; written by hand\n[Sigilcraft]\nfirst = yes\n\n[Other]\nq3config=x");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);

  EXPECT_TRUE(WriteIniValue(kSection, "first", "no", file).ok());

  EXPECT_EQ(ReadBytes(file), "; written by hand\n[Sigilcraft]\nfirst=no\n\n[Other]\nq3config=x");
  EXPECT_EQ(ModeOf(file), 0640u);
  EXPECT_TRUE(OtherFiles(folder, "sgc.ini").empty());
}

TEST(SettingsFileTest, LongValuesReadBackWhole) {
  TempFolder folder;
  const std::string file = folder.File("sgc.ini");
  const std::string path = "/mnt/games/" + std::string(400, 'x') + "/baseq3";
  ASSERT_TRUE(WriteIniValue(kSection, "q3config", path, file).ok());
  EXPECT_EQ(ReadIniValue(kSection, "q3config", file), path);
}

TEST(SettingsFileTest, MissingFoldersAreCreatedPrivate) {
  TempFolder folder;
  const std::string file = folder.File("config/sigilcraft/sgc.ini");
  ASSERT_TRUE(WriteIniValue(kSection, "first", "no", file).ok());
  EXPECT_EQ(ReadIniValue(kSection, "first", file), "no");
  EXPECT_EQ(ModeOf(folder.File("config/sigilcraft")), 0700u);
}

TEST(SettingsFileTest, SymbolicLinkKeepsPointingAtItsFile) {
  TempFolder folder;
  const std::string real = folder.File("real.ini");
  const std::string link = folder.File("sgc.ini");
  WriteBytes(real, "[Sigilcraft]\r\n");
  ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);

  ASSERT_TRUE(WriteIniValue(kSection, "first", "no", link).ok());

  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), "[Sigilcraft]\r\nfirst=no\r\n");
}

TEST(SettingsFileTest, FolderInTheFilesPlaceFails) {
  TempFolder folder;
  const std::string file = folder.File("sgc.ini");
  ASSERT_EQ(::mkdir(file.c_str(), 0755), 0);

  EXPECT_EQ(ReadIniValue(kSection, "q3config", file), "");
  const WriteResult result = WriteIniValue(kSection, "q3config", "/x", file);
  EXPECT_EQ(result.error, "\"" + file + "\" is a folder, not a file.");
  EXPECT_TRUE(std::filesystem::is_empty(file));
}

TEST(SettingsFileTest, ValueWithALineBreakIsRefused) {
  TempFolder folder;
  const std::string file = folder.File("sgc.ini");
  WriteBytes(file, "[Sigilcraft]\r\nq3config=/old\r\n");

  const WriteResult result = WriteIniValue(kSection, "q3config", "/a\nfirst=yes", file);

  EXPECT_THAT(result.error, HasSubstr("\"" + file + "\""));
  EXPECT_THAT(result.error, HasSubstr("line break"));
  EXPECT_EQ(ReadBytes(file), "[Sigilcraft]\r\nq3config=/old\r\n");
}

TEST(SettingsFileTest, FailedWriteLeavesTheOldFileWholeAndNoLeftovers) {
  TempFolder folder;
  const std::string file = folder.File("sgc.ini");
  const std::string old = "[Sigilcraft]\r\nfirst=yes\r\nq3config=/old\r\n";
  WriteBytes(file, old);

  // A file-size limit below the new text's length stops the write midway.
  const std::optional<std::string> error = RunInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit rl{10, 10};
    ::setrlimit(RLIMIT_FSIZE, &rl);
    return WriteIniValue(kSection, "q3config", "/a/much/longer/folder/than/before", file).error;
  });

  ASSERT_TRUE(error);
  EXPECT_EQ(*error, "Could not write \"" + file + "\": File too large.");
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_TRUE(OtherFiles(folder, "sgc.ini").empty());
}

TEST(SettingsFileTest, UnreadableFileIsLeftUntouched) {
  TempFolder folder;
  ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);  // writable for the child
  const std::string file = folder.File("sgc.ini");
  const std::string old = "[Sigilcraft]\r\nq3config=/games/q3\r\n";
  WriteBytes(file, old);
  ASSERT_EQ(::chmod(file.c_str(), 0222), 0);

  // Root reads every file, so the check runs in a child without root's rights.
  const std::optional<std::string> report = RunInChild([&] {
    if (!testing_support::BecomeUnprivileged()) return std::string("skip");
    return ReadIniValue(kSection, "q3config", file) + "|" +
           WriteIniValue(kSection, "q1config", "/q1", file).error;
  });
  ASSERT_TRUE(report);
  if (*report == "skip") GTEST_SKIP() << "this system does not let root give up its rights";

  EXPECT_EQ(*report, "|Could not read \"" + file + "\": Permission denied.");
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_TRUE(OtherFiles(folder, "sgc.ini").empty());
}

}  // namespace
}  // namespace sigil::platform
