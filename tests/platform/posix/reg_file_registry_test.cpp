// SPDX-License-Identifier: MIT
#include "platform/posix/reg_file_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <variant>

#include "platform/posix/file_util.h"
#include "support/failure_text.h"
#include "support/posix_non_regular_files.h"
#include "support/posix_process.h"
#include "support/temp_folder.h"

namespace sigil::platform {
namespace {

using sigil::testing_support::FileSizeLimit;
using sigil::testing_support::ReadBytes;
using sigil::testing_support::Said;
using sigil::testing_support::TempFolder;
using sigil::testing_support::WriteBytes;
using ::testing::HasSubstr;

// Exercises the registry kept in a REGEDIT4 text file: where it lives, what its bytes look like,
// and what survives when a save goes wrong. Saves go through CreateRegKey and SetRegValue, whose
// failures Said turns into text, with empty text meaning success. Most tests then compare the
// file's bytes, type or folder contents with those from before, or read back through a second
// RegFileRegistry on the same path. The last two tests fork real processes, since a killed writer
// and competing writers cannot be shown within one.
constexpr RegRoot kCu = RegRoot::kCurrentUser;
const std::string kKey = "Software\\GameSpy\\GameSpy 3D\\Profiles\\Clan\\Quake3";

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
 public:
  // A null value unsets the variable for the scope, which differs from setting it to an empty
  // string.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The text is copied into a string because the pointer from getenv may no longer hold the old
    // value after setenv or unsetenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Not copied, so the name must outlive this object; the string literals used here do.
  const char* name_;
  // Holds nothing if the variable was not set before, in which case the destructor unsets it
  // again.
  std::optional<std::string> old_;
};

// A missing file is parsed as empty text. If parsing fails, the test is marked as failed and an
// empty RegFile is returned, so the caller can carry on without throwing from std::get.
RegFile ParseFile(const std::string& path) {
  auto parsed = RegFile::Parse(ReadBytes(path).value_or(""));
  EXPECT_TRUE(std::holds_alternative<RegFile>(parsed)) << path;
  return std::holds_alternative<RegFile>(parsed) ? std::get<RegFile>(parsed) : RegFile();
}

TEST(RegFileRegistryTest, StoreLivesInTheUsersDataFolder) {
  TempFolder dir;
  {
    ScopedEnv data("XDG_DATA_HOME", dir.path().c_str());
    EXPECT_EQ(DefaultRegFilePath(), dir.File("sigilcraft/gamespy.reg"));
  }
  {
    // A relative data folder is passed over, and the path is built from HOME instead.
    ScopedEnv data("XDG_DATA_HOME", "relative/ignored");
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(DefaultRegFilePath(), "/home/someone/.local/share/sigilcraft/gamespy.reg");
  }
  {
    // With neither variable set there is no path at all. MakeUserRegistry still returns an object,
    // and the reason comes out at the first write.
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(DefaultRegFilePath(), std::nullopt);
    auto registry = MakeUserRegistry();
    EXPECT_EQ(Said(registry->CreateRegKey(kCu, kKey)),
              "Could not write the GameSpy profile file: no home folder is set (HOME), so there "
              "is no place for it.");
  }
}

TEST(RegFileRegistryTest, KeysAndValuesRoundTripThroughTheFile) {
  TempFolder dir;
  ScopedEnv data("XDG_DATA_HOME", dir.path().c_str());
  auto registry = MakeUserRegistry();
  const std::string file = dir.File("sigilcraft/gamespy.reg");
  // Nothing has been saved yet, so a missing store reads as a missing value.
  EXPECT_EQ(registry->QueryRegValue(kCu, kKey, "Custom CFG"), std::nullopt);

  ASSERT_EQ(Said(registry->CreateRegKey(kCu, kKey)), "");
  ASSERT_EQ(Said(registry->SetRegValue(kCu, kKey, "Custom CFG", "SGC-myname.cfg")), "");
  ASSERT_EQ(Said(registry->SetRegValue(kCu, kKey, "Custom CFG", "SGC-other.cfg")), "");

  // A second program reads what the first wrote.
  RegFileRegistry reader(file);
  EXPECT_EQ(reader.QueryRegValue(kCu, kKey, "Custom CFG"), "SGC-other.cfg");
  const std::string bytes = ReadBytes(file).value_or("");
  EXPECT_TRUE(bytes.starts_with("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n"));
  EXPECT_NE(bytes.find("\r\n\"Custom CFG\"=\"SGC-other.cfg\"\r\n"), std::string::npos);
  // Setting a value again replaces its line; the first text must not remain in the file.
  EXPECT_EQ(bytes.find("SGC-myname.cfg"), std::string::npos);

  struct stat st {};
  ASSERT_EQ(::stat(dir.File("sigilcraft").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The lock file stays beside the store after a save, while no temporary file does.
  EXPECT_EQ(dir.Names(dir.File("sigilcraft")),
            (std::set<std::string>{"gamespy.reg", "gamespy.reg.lock"}));
}

TEST(RegFileRegistryTest, AFileOfAnotherKindIsLeftAlone) {
  TempFolder dir;
  const std::string file = dir.File("gamespy.reg");
  const std::string other =
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\X]\r\n";
  WriteBytes(file, other);
  RegFileRegistry registry(file);
  EXPECT_EQ(Said(registry.CreateRegKey(kCu, kKey)),
            "Could not write \"" + file +
                "\": it is not a REGEDIT4 registry file (line 1: the file does not begin with the "
                "line REGEDIT4), so it was left as it was.");
  EXPECT_EQ(ReadBytes(file), other);
}

TEST(RegFileRegistryTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  TempFolder dir;
  const std::string file = dir.File("gamespy.reg");
  RegFileRegistry registry(file);
  ASSERT_EQ(Said(registry.CreateRegKey(kCu, kKey)), "");
  ASSERT_EQ(Said(registry.SetRegValue(kCu, kKey, "Custom CFG", "SGC-old.cfg")), "");
  const std::string before = ReadBytes(file).value_or("");
  const auto names_before = dir.Names(dir.path());

  std::string said;
  {
    // Ten bytes above the present size is too little: the new value has 208 characters against 11
    // in SGC-old.cfg, so the text grows by 197. The limit is confined to this block so that it
    // covers the save alone.
    FileSizeLimit full_disk(before.size() + 10);
    said = Said(
        registry.SetRegValue(kCu, kKey, "Custom CFG", "SGC-" + std::string(200, 'x') + ".cfg"));
  }
  EXPECT_EQ(said, "Could not write \"" + file + "\": File too large.");  // EFBIG
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_EQ(dir.Names(dir.path()), names_before);  // no temporary file left behind
}

TEST(RegFileRegistryTest, AReadFailureWritesNothing) {
  TempFolder dir;
  const std::string file = dir.File("gamespy.reg");
  std::filesystem::create_directory(file);  // something that cannot be read as a file
  RegFileRegistry registry(file);
  EXPECT_EQ(Said(registry.CreateRegKey(kCu, kKey)),
            "Could not read \"" + file + "\": it is a folder, not a file.");
  EXPECT_TRUE(std::filesystem::is_directory(file));
  // A query has no way to give a reason, so an unreadable store looks the same as a missing value.
  EXPECT_EQ(registry.QueryRegValue(kCu, kKey, "Custom CFG"), std::nullopt);
}

TEST(RegFileRegistryTest, AStoreThatIsNotARegularFileIsRefusedAndKept) {
  TempFolder dir;
  for (const testing_support::NonRegularFile& file :
       testing_support::MakeNonRegularFiles(dir, testing_support::WithDevice::kNo)) {
    SCOPED_TRACE(file.kind);
    struct stat before {};
    // lstat looks at the entry itself, not at what a link names. The same mode and inode
    // afterwards show that it was not swapped for a new file.
    ASSERT_EQ(::lstat(file.path.c_str(), &before), 0);
    const std::optional<std::string> report = testing_support::ReportWithinSeconds([&] {
      RegFileRegistry registry(file.path);
      return Said(registry.CreateRegKey(kCu, kKey));
    });
    // No report in time becomes "(waited)", which matches neither message, so a blocked open fails
    // the test instead of hanging it.
    EXPECT_THAT(report.value_or("(waited)"), HasSubstr(file.folder ? "it is a folder, not a file."
                                                                   : "it is not a regular file."));
    struct stat after {};
    ASSERT_EQ(::lstat(file.path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
}

TEST(RegFileRegistryTest, AnOversizedStoreIsRefusedUnread) {
  TempFolder dir;
  const std::string file = dir.File("gamespy.reg");
  WriteBytes(file, "REGEDIT4\r\n");
  // Extends the file to one byte past the limit without writing 16 MiB of data. The first line is
  // a valid header, so size is the only ground for refusal.
  ASSERT_EQ(::truncate(file.c_str(), kMaxStoredTextFile + 1), 0);
  RegFileRegistry registry(file);
  EXPECT_EQ(Said(registry.CreateRegKey(kCu, kKey)),
            "Could not read \"" + file +
                "\": it is larger than 16 MiB, too large for a GameSpy profile file.");
  EXPECT_EQ(std::filesystem::file_size(file), kMaxStoredTextFile + 1);
}

TEST(RegFileRegistryTest, ALinkedStoreIsUpdatedWhereItLives) {
  TempFolder dir;
  std::filesystem::create_directory(dir.File("prefix"));
  const std::string real = dir.File("prefix/user.reg");
  WriteBytes(real,
             "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine]\r\n\"Version\"=\"win98\"\r\n");
  const std::string link = dir.File("gamespy.reg");
  std::filesystem::create_symlink(real, link);
  RegFileRegistry registry(link);
  ASSERT_EQ(Said(registry.CreateRegKey(kCu, kKey)), "");
  ASSERT_EQ(Said(registry.SetRegValue(kCu, kKey, "Custom CFG", "SGC-x.cfg")), "");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  // Reading by the real path shows that the save went to the link's target, and the Wine value
  // shows that older content was kept.
  RegFileRegistry direct(real);
  EXPECT_EQ(direct.QueryRegValue(kCu, kKey, "Custom CFG"), "SGC-x.cfg");
  EXPECT_EQ(direct.QueryRegValue(kCu, "Software\\Wine", "Version"), "win98");
}

// A program killed in the middle of writing leaves the old file whole. The
// kill comes from the file size limit, so it lands inside the write itself.
TEST(RegFileRegistryTest, KillingTheWriterMidWriteLeavesTheOldFile) {
  TempFolder dir;
  const std::string file = dir.File("gamespy.reg");
  {
    RegFile big;
    ASSERT_EQ(big.CreateKey(kCu, "Software\\Big"), std::nullopt);
    // 500 values of 40 characters make at least 20,000 bytes, so a limit of half the file's size
    // is reached well inside the write.
    for (int i = 0; i < 500; ++i) {
      ASSERT_EQ(big.SetString(kCu, "Software\\Big", "v" + std::to_string(i), std::string(40, 'b')),
                std::nullopt);
    }
    ASSERT_EQ(big.CreateKey(kCu, kKey), std::nullopt);
    ASSERT_EQ(big.SetString(kCu, kKey, "Custom CFG", "SGC-old.cfg"), std::nullopt);
    WriteBytes(file, big.Serialize());
  }
  const std::string before = ReadBytes(file).value_or("");

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    std::signal(SIGXFSZ, SIG_DFL);  // growing a file past the limit kills the process
    rlimit half{before.size() / 2, before.size() / 2};
    ::setrlimit(RLIMIT_FSIZE, &half);
    RegFileRegistry writer(file);
    (void)writer.SetRegValue(kCu, kKey, "Custom CFG", "SGC-new.cfg");
    // Reached only if the save was not killed. _Exit ends the child without running the
    // destructors of its copy of the test, such as that of the TempFolder shared with the parent.
    std::_Exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Proves that the limit stopped the child; without this, an unchanged file could simply mean
  // that nothing was written.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;

  EXPECT_EQ(ReadBytes(file), before);
  RegFileRegistry reader(file);
  EXPECT_EQ(reader.QueryRegValue(kCu, kKey, "Custom CFG"), "SGC-old.cfg");
  // The next save works and replaces the value.
  ASSERT_EQ(Said(reader.SetRegValue(kCu, kKey, "Custom CFG", "SGC-new.cfg")), "");
  // The dead writer must not leave a lock that blocks this save.
  EXPECT_EQ(reader.QueryRegValue(kCu, kKey, "Custom CFG"), "SGC-new.cfg");
}

// Two programs saving at once: neither loses the other's change.
TEST(RegFileRegistryTest, ConcurrentWritersKeepEachOthersChanges) {
  TempFolder dir;
  const std::string file = dir.File("gamespy.reg");
  constexpr int kWriters = 2;
  constexpr int kSaves = 25;
  pid_t children[kWriters];
  for (int w = 0; w < kWriters; ++w) {
    // All children are started before the first is waited for, so their saves can overlap. Each
    // has its own key, so a lost change shows up as a missing value.
    children[w] = ::fork();
    ASSERT_GE(children[w], 0);
    if (children[w] == 0) {
      RegFileRegistry writer(file);
      const std::string key = "Software\\Writer" + std::to_string(w);
      bool good = !writer.CreateRegKey(kCu, key);
      for (int i = 0; i < kSaves; ++i) {
        const std::string name = "v" + std::to_string(i);
        // The call stands before "&& good", so the remaining saves still run after one has failed.
        good = !writer.SetRegValue(kCu, key, name, std::to_string(i)) && good;
      }
      // The exit status carries the result, since a failed expectation recorded in the child would
      // not reach the parent.
      std::_Exit(good ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const RegFile result = ParseFile(file);
  for (int w = 0; w < kWriters; ++w) {
    // All 2 x 25 values must be there. A writer that saved over a stale copy of the file would
    // have dropped some of the other's.
    for (int i = 0; i < kSaves; ++i) {
      EXPECT_TRUE(
          result.Value(kCu, "Software\\Writer" + std::to_string(w), "v" + std::to_string(i)))
          << w << " " << i;
    }
  }
}

}  // namespace
}  // namespace sigil::platform
