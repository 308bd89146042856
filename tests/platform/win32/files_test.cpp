// SPDX-License-Identifier: MIT
// The Windows file helpers on Windows paths: name scripts only ever grow by
// one line, the settings file is replaced whole or not at all, and the
// settings live beside the .exe.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "platform/files.h"
#include "platform/win32/name_script_file.h"
#include "platform/win32/settings_file.h"
#include "platform/win32/win32_text.h"
#include "support/failure_text.h"
#include "support/temp_folder.h"

namespace sigil::platform {
namespace {

using ::testing::HasSubstr;
using testing_support::ReadBytes;
using testing_support::Said;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// The two texts differ so that the bytes on disk show which way WriteNameScript went: the "new"
// line lands in a file it had to create, the "old" line in one that was already there, even an
// empty one.
const NameScriptLines kLines{"name \"old\"", "name \"new\" // SGC G2 v6.0"};

// A disk that fills up half-way through: writes part of the bytes, then fails.
DWORD HalfThenDiskFull(HANDLE file, std::string_view bytes) {
  // WriteFile needs somewhere to put the count when it gets no OVERLAPPED, so this stays although
  // nobody reads it.
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size() / 2), &written, nullptr);
  // The half really reaches the file, so callers have something to undo: of 14 bytes, 7 are
  // written. That write itself succeeds, so the reason in the expected messages has to come from
  // this return value.
  return ERROR_DISK_FULL;
}

// On Windows a path built straight from a narrow string is read in the active code page, not as
// UTF-8. Going through the wide form makes the test and the code under test name the same file.
std::filesystem::path Fs(const std::string& utf8) { return WidenUtf8(utf8); }

TEST(Win32NameScriptTest, AddsOneLineAndNeverRewrites) {
  struct Case {
    const char* name;
    // No value means there is no file at all; an empty string means a file of zero bytes. The two
    // give different outcomes and different lines.
    std::optional<std::string> before;
    std::string after;
    AppendOutcome outcome;
  };
  // The added piece has the same shape in every case: CR LF, the line, CR LF. After "seta a 1" the
  // leading CR LF ends the open line, so the two commands cannot run together; after "bind x y"
  // with its own line end it leaves a blank line.
  const Case cases[] = {
      {"new", std::nullopt, "\r\nname \"new\" // SGC G2 v6.0\r\n", AppendOutcome::kCreated},
      {"empty", "", "\r\nname \"old\"\r\n", AppendOutcome::kAppended},
      {"ends in CR LF", "bind x y\r\n", "bind x y\r\n\r\nname \"old\"\r\n",
       AppendOutcome::kAppended},
      {"no final line end", "seta a 1", "seta a 1\r\nname \"old\"\r\n", AppendOutcome::kAppended},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = folder.File("q3config.cfg");
    if (c.before) WriteBytes(path, *c.before);
    const FailureOr<AppendOutcome> result = WriteNameScript(path, kLines);
    // This must hold before value() is called below, since a failed result has no outcome to give.
    ASSERT_EQ(Said(result), "");
    EXPECT_EQ(result.value(), c.outcome);
    EXPECT_EQ(ReadBytes(path), c.after);
  }
}

// The spellings a recorded game folder brings: forward slashes, a doubled
// separator after a folder that ends in one, and names beyond ASCII (UTF-8).
TEST(Win32NameScriptTest, WindowsPathSpellingsReachTheSameFile) {
  TempFolder folder;
  // The name holds U+00E9 and U+2603. The second is missing from the Western code pages, so a
  // detour through narrow Windows text would lose it.
  const std::string game = folder.File("Spi\xC3\xA9le \xE2\x98\x83");
  std::filesystem::create_directory(Fs(game));
  std::string forward = game + "/q3config.cfg";
  for (char& c : forward) c = c == '\\' ? '/' : c;
  // The order counts: the first spelling creates the file, and the other two must then find it.
  for (const std::string& path : {game + "\\q3config.cfg", forward, game + "\\\\q3config.cfg"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Said(WriteNameScript(path, kLines)), "");
  }
  // A spelling taken for some other name would show up here as a second entry.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Fs(game)),
                          std::filesystem::directory_iterator()),
            1);
  std::ifstream in(Fs(game + "\\q3config.cfg"), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // One "new" line followed by two "old" ones shows that the first call created the file and both
  // later calls appended to it.
  EXPECT_EQ(bytes, "\r\nname \"new\" // SGC G2 v6.0\r\n\r\nname \"old\"\r\n\r\nname \"old\"\r\n");
}

TEST(Win32NameScriptTest, AFailedWriteRestoresTheOldLength) {
  TempFolder folder;
  const std::string path = folder.File("config.cfg");
  // The text has no final line end, so a leftover separator would show in the comparison as
  // clearly as a leftover piece of the line.
  const std::string old = "exec autoexec.cfg\r\nbind q quit";
  WriteBytes(path, old);

  EXPECT_EQ(Said(WriteNameScript(path, kLines, HalfThenDiskFull)),
            "Could not write to \"" + path + "\": " + SystemErrorText(ERROR_DISK_FULL) + ".");
  EXPECT_EQ(ReadBytes(path), old);
}

TEST(Win32NameScriptTest, AFailedWriteToANewFileLeavesNoFile) {
  TempFolder folder;
  EXPECT_FALSE(WriteNameScript(folder.File("config.cfg"), kLines, HalfThenDiskFull).ok());
  // The file did not exist before the call, so undoing the write means deleting it; cutting it
  // back to zero bytes would still leave a name here.
  EXPECT_TRUE(TempFolder::Names(folder.path()).empty());
}

TEST(Win32NameScriptTest, AFolderOrAMissingFolderFailsCleanly) {
  TempFolder folder;
  const std::string path = folder.File("q3config.cfg");
  std::filesystem::create_directory(path);
  EXPECT_EQ(Said(WriteNameScript(path, kLines)),
            "Could not open \"" + path + "\": it is a folder, not a file.");
  EXPECT_TRUE(std::filesystem::is_empty(path));

  // A missing parent folder is reported, not created, unlike the settings file's folder. Only the
  // start of the message is compared, as the system's reason follows it.
  EXPECT_THAT(Said(WriteNameScript(folder.File("gone\\q3config.cfg"), kLines)),
              HasSubstr("Could not create \"" + folder.File("gone\\q3config.cfg")));
}

// Only a disk file keeps the line; a device would swallow it while the save
// said it was kept, a pipe would swallow it or hold the save.
TEST(Win32NameScriptTest, WhatIsNotADiskFileIsRefused) {
  // The pipe has to exist, and stay open through the loop, or its name would fail as not found
  // instead of as the wrong kind of file.
  const HANDLE pipe = ::CreateNamedPipeW(L"\\\\.\\pipe\\sigil-script-test", PIPE_ACCESS_DUPLEX,
                                         PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  for (const std::string& path :
       {std::string("NUL"), std::string("CON"), std::string("\\\\.\\pipe\\sigil-script-test")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Said(WriteNameScript(path, kLines)),
              "Could not write to \"" + path + "\": it is not a regular file.");
  }
  ::CloseHandle(pipe);
}

// Readers may keep the file open meanwhile; another writer may not, so no
// two saves interleave their bytes.
TEST(Win32NameScriptTest, SharesTheFileWithReadersButNotWithWriters) {
  TempFolder folder;
  const std::string path = folder.File("config.cfg");
  WriteBytes(path, "old");
  const std::wstring wide = WidenUtf8(path);
  // The test's own handles share everything, so a refusal can only come from the sharing that
  // WriteNameScript asks for.
  const DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

  HANDLE reader = ::CreateFileW(wide.c_str(), GENERIC_READ, share_all, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WriteNameScript(path, kLines).value(), AppendOutcome::kAppended);
  ::CloseHandle(reader);

  HANDLE writer = ::CreateFileW(wide.c_str(), GENERIC_WRITE, share_all, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  // The text is kept and the writer closed before anything is checked, so the test's own handle is
  // gone when the file is read back.
  const std::string said = Said(WriteNameScript(path, kLines));
  ::CloseHandle(writer);
  EXPECT_THAT(said, HasSubstr("Could not open \"" + path +
                              "\": " + SystemErrorText(ERROR_SHARING_VIOLATION)));
  // The single added line is from the save made beside the reader; the refused save added nothing.
  EXPECT_EQ(ReadBytes(path), "old\r\nname \"old\"\r\n");
}

TEST(Win32SettingsFileTest, CreatesFolderAndFileAndReadsBack) {
  TempFolder folder;
  // The subfolder does not exist yet, so the first write has to make both it and the file.
  const std::string file = folder.File("Sigilcraft\\sgc.ini");
  ASSERT_EQ(Said(WriteIniValue(kSettingsSection, "q3config", "C:\\Games\\Quake3\\baseq3", file)),
            "");
  ASSERT_EQ(Said(WriteIniValue(kSettingsSection, "q1config", "", file)), "");
  // The second key joins the existing section after the first, and an empty value is stored as a
  // bare "q1config=" instead of dropping the key.
  EXPECT_EQ(ReadBytes(file), "[Sigilcraft]\r\nq3config=C:\\Games\\Quake3\\baseq3\r\nq1config=\r\n");
  // Key names match whatever their case: the file holds "q3config".
  EXPECT_EQ(ReadIniValue(kSettingsSection, "Q3CONFIG", file), "C:\\Games\\Quake3\\baseq3");
  // A missing key and a missing file both read as empty, so a caller cannot tell either from a
  // value stored empty.
  EXPECT_EQ(ReadIniValue(kSettingsSection, "first", file), "");
  EXPECT_EQ(ReadIniValue(kSettingsSection, "q3config", folder.File("missing.ini")), "");
}

TEST(Win32SettingsFileTest, AFailedWriteLeavesTheOldFileAndNoOther) {
  TempFolder folder;
  const std::string file = folder.File("sgc.ini");
  const std::string old = "; mine\r\n[Sigilcraft]\r\nfirst=yes\r\n";
  WriteBytes(file, old);

  EXPECT_EQ(Said(WriteIniValue(kSettingsSection, "first", "no", file, HalfThenDiskFull)),
            "Could not write \"" + file + "\": " + SystemErrorText(ERROR_DISK_FULL) + ".");
  EXPECT_EQ(ReadBytes(file), old);
  // The half-written bytes went to a file other than sgc.ini, and this checks that it was removed
  // after the failure.
  EXPECT_EQ(TempFolder::Names(folder.path()), std::set<std::string>{"sgc.ini"});
}

TEST(Win32SettingsFileTest, AReadOnlyFileIsNotReplaced) {
  TempFolder folder;
  const std::string file = folder.File("sgc.ini");
  WriteBytes(file, "[Sigilcraft]\r\nfirst=yes\r\n");
  ASSERT_TRUE(::SetFileAttributesW(WidenUtf8(file).c_str(), FILE_ATTRIBUTE_READONLY));

  // The result is held while the read-only mark is taken off again, because Windows will not
  // delete a read-only file and the folder has to be cleared afterwards.
  const std::string said = Said(WriteIniValue(kSettingsSection, "first", "no", file));

  ::SetFileAttributesW(WidenUtf8(file).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_THAT(said, HasSubstr("Could not write \"" + file + "\": "));
  EXPECT_EQ(ReadBytes(file), "[Sigilcraft]\r\nfirst=yes\r\n");
  EXPECT_EQ(TempFolder::Names(folder.path()), std::set<std::string>{"sgc.ini"});
}

// A settings file far larger than any settings file is refused unread: it is
// read whole for every key.
TEST(Win32SettingsFileTest, OversizedFileIsRefusedUnread) {
  TempFolder folder;
  const std::string file = folder.File("sgc.ini");
  WriteBytes(file, "[Sigilcraft]\r\nq3config=C:\\q3\r\n");
  // Growing the file pads it with zero bytes and keeps the settings at the front, so the key could
  // still be found if the file were read. One byte over 16 MiB is 16777217 bytes.
  std::filesystem::resize_file(Fs(file), kMaxStoredTextFile + 1);

  // Reading has no way to report the refusal and gives an empty value; only the write below names
  // the reason.
  EXPECT_EQ(ReadIniValue(kSettingsSection, "q3config", file), "");
  EXPECT_EQ(
      Said(WriteIniValue(kSettingsSection, "q1config", "C:\\q1", file)),
      "Could not read \"" + file + "\": it is larger than 16 MiB, too large for a settings file.");
  // The size is unchanged, so the refused write did not put a fresh file holding only the new key
  // in place of the old one.
  EXPECT_EQ(std::filesystem::file_size(Fs(file)), kMaxStoredTextFile + 1);

  // At the limit it still works.
  std::filesystem::resize_file(Fs(file), kMaxStoredTextFile);
  EXPECT_EQ(ReadIniValue(kSettingsSection, "q3config", file), "C:\\q3");
}

// A save killed before its rename leaves its new file; the next start removes
// it, but not one a running save holds open, nor a name of another kind.
TEST(Win32SettingsFileTest, NewFilesOfKilledSavesAreRemovedButNotAHeldOne) {
  TempFolder dir;
  const std::string file = dir.File("sgc.ini");
  WriteBytes(file, "[Sigilcraft]\r\nfirst=no\r\n");
  // Digits between the settings name and ".tmp" mark a save's own file; "user" in that place, as
  // in the next one, does not match and is left alone.
  WriteBytes(dir.File(".sgc.ini.123456.tmp"), "killed");
  WriteBytes(dir.File(".sgc.ini.user.tmp"), "someone else's");
  const std::string held = dir.File(".sgc.ini.777.tmp");
  // A share mode of 0 stands in for a save in progress: while this handle is open, no one else can
  // open the file, not even to delete it.
  const HANDLE running = ::CreateFileW(WidenUtf8(held).c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                       CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(running, INVALID_HANDLE_VALUE);
  SystemFiles().RemoveStaleSaveTemporaries(file);
  EXPECT_EQ(TempFolder::Names(dir.path()),
            (std::set<std::string>{"sgc.ini", ".sgc.ini.user.tmp", ".sgc.ini.777.tmp"}));
  ::CloseHandle(running);
  // With the handle closed the same name is now removed, so what spared it was being held open,
  // not its number.
  SystemFiles().RemoveStaleSaveTemporaries(file);
  EXPECT_EQ(TempFolder::Names(dir.path()), (std::set<std::string>{"sgc.ini", ".sgc.ini.user.tmp"}));
}

// A device or a pipe in the settings file's place is refused unread.
TEST(Win32SettingsFileTest, WhatIsNotADiskFileIsRefused) {
  const HANDLE pipe = ::CreateNamedPipeW(L"\\\\.\\pipe\\sigil-settings-test", PIPE_ACCESS_DUPLEX,
                                         PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  for (const std::string& path :
       {std::string("NUL"), std::string("\\\\.\\pipe\\sigil-settings-test")}) {
    SCOPED_TRACE(path);
    // The message says "read" although this is a write, because the existing contents are read
    // first and the refusal comes at that step.
    EXPECT_EQ(Said(WriteIniValue("Sigilcraft", "first", "no", path)),
              "Could not read \"" + path + "\": it is not a regular file.");
  }
  ::CloseHandle(pipe);
}

TEST(Win32SettingsLocationTest, SettingsLiveBesideTheProgram) {
  struct Case {
    std::string program, settings;
  };
  // Everything after the last separator of either kind is replaced, and the join is always a
  // backslash: "D:/Portable/sigilcraft.exe" gives "D:/Portable\sgc.ini". A program in the drive's
  // root still gets just one backslash.
  const Case cases[] = {
      {"C:\\Games\\Sigilcraft\\sigilcraft.exe", "C:\\Games\\Sigilcraft\\sgc.ini"},
      {"C:\\sigilcraft.exe", "C:\\sgc.ini"},
      {"\\\\server\\share\\tools\\sigilcraft.exe", "\\\\server\\share\\tools\\sgc.ini"},
      {"D:/Portable/sigilcraft.exe", "D:/Portable\\sgc.ini"},
      {"C:\\Spi\xC3\xA9le\\sigilcraft.exe", "C:\\Spi\xC3\xA9le\\sgc.ini"},
  };
  for (const Case& c : cases) EXPECT_EQ(SettingsFileBeside(c.program), c.settings) << c.program;

  // This run's: beside the test program itself.
  const std::string settings = SystemFiles().SettingsFile();
  ASSERT_TRUE(settings.ends_with("\\sgc.ini")) << settings;
  const std::filesystem::path folder = Fs(settings).parent_path();
  // This ties the test to the name of its own executable; building it under another name makes the
  // check fail.
  EXPECT_TRUE(std::filesystem::exists(folder / "platform_tests.exe")) << settings;
}

}  // namespace
}  // namespace sigil::platform
