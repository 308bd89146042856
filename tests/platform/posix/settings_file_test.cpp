// SPDX-License-Identifier: MIT
#include "platform/posix/settings_file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files.h"
#include "support/failure_text.h"
#include "support/posix_non_regular_files.h"
#include "support/posix_process.h"
#include "support/temp_folder.h"

namespace sigil::platform {
namespace {

using ::testing::HasSubstr;
using testing_support::ReadBytes;
using testing_support::RunInChild;
using testing_support::Said;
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

// A settings file that is a pipe, socket, device or folder is neither waited
// on nor replaced: the write is refused and the thing stays what it was.
TEST(SettingsFileTest, WhatIsNotARegularFileIsRefusedAndKept) {
  TempFolder folder;
  for (const testing_support::NonRegularFile& file :
       testing_support::MakeNonRegularFiles(folder, testing_support::WithDevice::kNo)) {
    SCOPED_TRACE(file.kind);
    struct stat before {};
    ASSERT_EQ(::lstat(file.path.c_str(), &before), 0);
    const std::optional<std::string> report = testing_support::ReportWithinSeconds([&] {
      return ReadIniValue(kSection, "Game", file.path) + "|" +
             Said(WriteIniValue(kSection, "Game", "quake", file.path));
    });
    EXPECT_THAT(report.value_or("(waited)"), HasSubstr(file.folder ? "it is a folder, not a file."
                                                                   : "it is not a regular file."));
    EXPECT_EQ(report.value_or("(waited)").front(), '|');  // nothing read from it
    struct stat after {};
    ASSERT_EQ(::lstat(file.path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
}

TEST(SettingsFileTest, MissingFileReadsEmptyAndIsCreatedOnWrite) {
  TempFolder folder;
  const std::string file = folder.File("sgc.ini");
  EXPECT_EQ(ReadIniValue(kSection, "first", file), "");

  EXPECT_EQ(Said(WriteIniValue(kSection, "q3config", "/games/quake3/baseq3", file)), "");
  EXPECT_EQ(Said(WriteIniValue(kSection, "q1config", "", file)), "");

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

  EXPECT_EQ(Said(WriteIniValue(kSection, "first", "no", file)), "");

  EXPECT_EQ(ReadBytes(file), "; written by hand\n[Sigilcraft]\nfirst=no\n\n[Other]\nq3config=x");
  EXPECT_EQ(ModeOf(file), 0640u);
  EXPECT_TRUE(OtherFiles(folder, "sgc.ini").empty());
}

TEST(SettingsFileTest, LongValuesReadBackWhole) {
  TempFolder folder;
  const std::string file = folder.File("sgc.ini");
  const std::string path = "/mnt/games/" + std::string(400, 'x') + "/baseq3";
  ASSERT_EQ(Said(WriteIniValue(kSection, "q3config", path, file)), "");
  EXPECT_EQ(ReadIniValue(kSection, "q3config", file), path);
}

TEST(SettingsFileTest, MissingFoldersAreCreatedPrivate) {
  TempFolder folder;
  const std::string file = folder.File("config/sigilcraft/sgc.ini");
  ASSERT_EQ(Said(WriteIniValue(kSection, "first", "no", file)), "");
  EXPECT_EQ(ReadIniValue(kSection, "first", file), "no");
  EXPECT_EQ(ModeOf(folder.File("config/sigilcraft")), 0700u);
}

TEST(SettingsFileTest, SymbolicLinkKeepsPointingAtItsFile) {
  TempFolder folder;
  const std::string real = folder.File("real.ini");
  const std::string link = folder.File("sgc.ini");
  WriteBytes(real, "[Sigilcraft]\r\n");
  ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);

  ASSERT_EQ(Said(WriteIniValue(kSection, "first", "no", link)), "");

  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), "[Sigilcraft]\r\nfirst=no\r\n");
}

// A link whose file is gone (a settings file kept elsewhere and deleted there)
// gets its file back where it pointed; the link itself is never replaced.
TEST(SettingsFileTest, DanglingLinkIsWrittenAtItsTarget) {
  TempFolder folder;
  ASSERT_EQ(::mkdir(folder.File("kept").c_str(), 0700), 0);
  const std::string link = folder.File("sgc.ini");
  ASSERT_EQ(::symlink("kept/real.ini", link.c_str()), 0);  // relative to the link's folder

  EXPECT_EQ(ReadIniValue(kSection, "first", link), "");
  ASSERT_EQ(Said(WriteIniValue(kSection, "first", "no", link)), "");
  ASSERT_EQ(Said(WriteIniValue(kSection, "q3config", "/q3", link)), "");

  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(folder.File("kept/real.ini")),
            "[Sigilcraft]\r\nfirst=no\r\nq3config=/q3\r\n");
  EXPECT_EQ(ReadIniValue(kSection, "q3config", link), "/q3");
  EXPECT_TRUE(OtherFiles(folder, "sgc.ini") == std::vector<std::string>{"kept"});
}

TEST(SettingsFileTest, LinkThatCannotBeFollowedFailsAndStays) {
  TempFolder folder;
  struct Case {
    const char* what;
    std::string target;
    std::string error;
  };
  const std::string link = folder.File("sgc.ini");
  const Case cases[] = {
      {"target in a missing folder", folder.File("gone/real.ini"),
       "Could not write \"" + folder.File("gone/real.ini") + "\": No such file or directory."},
      {"link to itself", link,
       "Could not read \"" + link + "\": Too many levels of symbolic links."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(::symlink(c.target.c_str(), link.c_str()), 0);

    EXPECT_EQ(Said(WriteIniValue(kSection, "first", "no", link)), c.error);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), c.target);
    ASSERT_EQ(::unlink(link.c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  }
}

// A user may keep the settings read-only to protect them: replacing the file
// by a rename would get past the file's own permission. A file that cannot
// be read cannot be written either, or every other setting in it would go.
TEST(SettingsFileTest, ReadOnlyOrUnreadableFileIsLeftUntouched) {
  const struct {
    mode_t mode;
    std::string read;    // what the read gives
    std::string failed;  // what the write says could not be done
  } cases[] = {
      {0444, "/games/q3", "Could not write"},
      {0222, "", "Could not read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    TempFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);  // the folder stays writable
    const std::string file = folder.File("sgc.ini");
    const std::string old = "[Sigilcraft]\r\nq3config=/games/q3\r\n";
    WriteBytes(file, old);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);

    // Root reads and writes every file, so the check runs in a child
    // without root's rights.
    const std::optional<std::string> report = RunInChild([&] {
      if (!testing_support::BecomeUnprivileged()) return std::string("skip");
      return ReadIniValue(kSection, "q3config", file) + "|" +
             Said(WriteIniValue(kSection, "q1config", "/q1", file));
    });
    ASSERT_TRUE(report);
    if (*report == "skip") GTEST_SKIP() << "this system does not let root give up its rights";

    EXPECT_EQ(*report, c.read + "|" + c.failed + " \"" + file + "\": Permission denied.");
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(ModeOf(file), c.mode);
    EXPECT_TRUE(OtherFiles(folder, "sgc.ini").empty());
  }
}

// A settings file far larger than any settings file is refused unread, as
// the GameSpy profile file is: it is read whole for every key.
TEST(SettingsFileTest, OversizedFileIsRefusedUnread) {
  TempFolder folder;
  const std::string file = folder.File("sgc.ini");
  WriteBytes(file, "[Sigilcraft]\r\nq3config=/games/q3\r\n");
  ASSERT_EQ(::truncate(file.c_str(), kMaxStoredTextFile + 1), 0);

  EXPECT_EQ(ReadIniValue(kSection, "q3config", file), "");
  EXPECT_EQ(
      Said(WriteIniValue(kSection, "q1config", "/q1", file)),
      "Could not read \"" + file + "\": it is larger than 16 MiB, too large for a settings file.");
  EXPECT_EQ(std::filesystem::file_size(file), kMaxStoredTextFile + 1);

  // At the limit it still works.
  ASSERT_EQ(::truncate(file.c_str(), kMaxStoredTextFile), 0);
  EXPECT_EQ(ReadIniValue(kSection, "q3config", file), "/games/q3");
}

// A write never leaves a file its reader would refuse: with a file of exactly
// the limit, a value one byte longer is refused and the file kept; one that
// keeps or shrinks the size is written and reads back.
TEST(SettingsFileTest, WriteThatWouldGrowPastTheLimitIsRefusedAndKept) {
  TempFolder folder;
  const std::string file = folder.File("sgc.ini");
  const std::string head = "[Sigilcraft]\r\ncompact=no\r\n;";
  const std::string full = head + std::string(kMaxStoredTextFile - head.size() - 2, 'x') + "\r\n";
  ASSERT_EQ(full.size(), kMaxStoredTextFile);
  const struct {
    const char* value;
    bool written;
  } cases[] = {{"yes", false}, {"ok", true}, {"n", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    WriteBytes(file, full);
    const std::string said = Said(WriteIniValue(kSection, "compact", c.value, file));
    if (c.written) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(ReadIniValue(kSection, "compact", file), c.value);
      EXPECT_LE(std::filesystem::file_size(file), kMaxStoredTextFile);
    } else {
      EXPECT_EQ(said, "Could not save compact in \"" + file +
                          "\": the file would grow past 16 MiB, more than a settings file may "
                          "hold.");
      EXPECT_TRUE(ReadBytes(file) == full);
      EXPECT_EQ(ReadIniValue(kSection, "compact", file), "no");
    }
  }
}

// A save killed in the middle leaves its temporary file behind; the next
// save removes it, but never one that a running save still holds, nor a file
// of someone else's naming.
TEST(SettingsFileTest, TemporaryLeftByAKilledSaveIsRemovedByTheNext) {
  TempFolder folder;
  const std::string file = folder.File("sgc.ini");
  WriteBytes(file, "[Sigilcraft]\r\nfirst=no\r\n");
  WriteBytes(folder.File(".sgc.ini.keep"), "the user's own");
  const std::string big(4000, 'q');

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    ::signal(SIGXFSZ, SIG_DFL);  // growing a file past the limit kills the process
    const rlimit limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    (void)WriteIniValue(kSection, "q3config", big, file);
    std::_Exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  std::vector<std::string> left = OtherFiles(folder, "sgc.ini");
  std::erase(left, ".sgc.ini.keep");
  ASSERT_EQ(left.size(), 1u);
  const std::string stale = left[0];
  EXPECT_TRUE(stale.starts_with(".sgc.ini.")) << stale;

  {
    // While a save holds it, it is that save's file.
    const int held = ::open(folder.File(stale).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_EQ(Said(WriteIniValue(kSection, "first", "yes", file)), "");
    SystemFiles().RemoveStaleSaveTemporaries(file);
    EXPECT_TRUE(std::filesystem::exists(folder.File(stale)));
    ::close(held);
  }
  // The next start removes it before any write, and nothing else.
  SystemFiles().RemoveStaleSaveTemporaries(file);
  EXPECT_TRUE(OtherFiles(folder, "sgc.ini") == std::vector<std::string>{".sgc.ini.keep"});
  ASSERT_EQ(Said(WriteIniValue(kSection, "q3config", big, file)), "");
  EXPECT_EQ(ReadIniValue(kSection, "q3config", file), big);
  EXPECT_TRUE(OtherFiles(folder, "sgc.ini") == std::vector<std::string>{".sgc.ini.keep"});
}

TEST(SettingsFileTest, FolderInTheFilesPlaceFails) {
  TempFolder folder;
  const std::string file = folder.File("sgc.ini");
  ASSERT_EQ(::mkdir(file.c_str(), 0755), 0);

  EXPECT_EQ(ReadIniValue(kSection, "q3config", file), "");
  EXPECT_EQ(Said(WriteIniValue(kSection, "q3config", "/x", file)),
            "Could not read \"" + file + "\": it is a folder, not a file.");
  EXPECT_TRUE(std::filesystem::is_empty(file));
}

TEST(SettingsFileTest, ValueWithALineBreakIsRefused) {
  TempFolder folder;
  const std::string file = folder.File("sgc.ini");
  WriteBytes(file, "[Sigilcraft]\r\nq3config=/old\r\n");

  const std::string said = Said(WriteIniValue(kSection, "q3config", "/a\nfirst=yes", file));

  EXPECT_THAT(said, HasSubstr("\"" + file + "\""));
  EXPECT_THAT(said, HasSubstr("line break"));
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
    return Said(WriteIniValue(kSection, "q3config", "/a/much/longer/folder/than/before", file));
  });

  ASSERT_TRUE(error);
  EXPECT_EQ(*error, "Could not write \"" + file + "\": File too large.");
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_TRUE(OtherFiles(folder, "sgc.ini").empty());
}

}  // namespace
}  // namespace sigil::platform
