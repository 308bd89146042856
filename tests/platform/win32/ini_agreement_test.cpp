// SPDX-License-Identifier: MIT
// The settings file's text format against Windows' own private-profile
// functions: core's INI rules read a table of tricky files as
// GetPrivateProfileStringA does, a value core writes reads back through
// GetPrivateProfileStringA, and a value WritePrivateProfileStringA writes
// reads back through core.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/formats/ini_text.h"
#include "platform/win32/file_util.h"
#include "support/temp_folder.h"

namespace sigil {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// What GetPrivateProfileStringA gives for the key, with an empty default and
// a buffer of `buffer` bytes.
std::string WindowsReads(const std::string& file, const std::string& section,
                         const std::string& key, DWORD buffer = 4096) {
  std::string value(buffer, '\0');
  const DWORD n = ::GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value.data(), buffer,
                                             file.c_str());
  value.resize(n);
  return value;
}

struct ReadCase {
  const char* name;
  std::string file;
  std::string expected;  // what both read
  std::string section = "Sigilcraft";
  std::string key = "q3config";
};

TEST(IniAgreementTest, CoreReadsTrickyFilesAsWindowsDoes) {
  const ReadCase cases[] = {
      {"plain", "[Sigilcraft]\r\nq3config=C:\\q3\r\n", "C:\\q3"},
      {"blanks and tabs around", "  [Sigilcraft]  \r\n \t q3config \t = \t C:\\q3 x \t \r\n",
       "C:\\q3 x"},
      {"blank lines", "\r\n\r\n[Sigilcraft]\r\n\r\n   \r\nq3config=a\r\n\r\n", "a"},
      {"double quotes", "[Sigilcraft]\r\nq3config=\" C:\\q3 \"\r\n", " C:\\q3 "},
      {"single quotes", "[Sigilcraft]\r\nq3config=' a '\r\n", " a "},
      {"unmatched quotes", "[Sigilcraft]\r\nq3config=\"a'\r\n", "\"a'"},
      {"one quote", "[Sigilcraft]\r\nq3config=\"a\r\n", "\"a"},
      {"a lone quote", "[Sigilcraft]\r\nq3config=\"\r\n", "\""},
      {"two pairs, one stripped", "[Sigilcraft]\r\nq3config=\"\"a\"\"\r\n", "\"a\""},
      {"inner quotes", "[Sigilcraft]\r\nq3config=a \"b\" c\r\n", "a \"b\" c"},
      {"duplicate keys: the first", "[Sigilcraft]\r\nq3config=first\r\nq3config=second\r\n",
       "first"},
      {"duplicate sections not merged",
       "[Sigilcraft]\r\nq1config=x\r\n[Other]\r\n[Sigilcraft]\r\nq3config=second\r\n", ""},
      {"duplicate sections: the first",
       "[Sigilcraft]\r\nq3config=first\r\n[Sigilcraft]\r\nq3config=second\r\n", "first"},
      {"case of names", "[SIGILCRAFT]\r\nQ3Config=x\r\n", "x"},
      {"lone CR file", "[Sigilcraft]\rq1config=y\rq3config=x\r", "x"},
      {"lone CR inside a CR LF file", "[Sigilcraft]\r\nq3config=a\rb\r\n", "a"},
      {"LF file", "[Sigilcraft]\nq3config=x\n", "x"},
      {"CR CR LF", "[Sigilcraft]\r\r\nq3config=x\r\r\n", "x"},
      {"UTF-8 mark, ASCII value", "\xEF\xBB\xBF[Sigilcraft]\r\nq3config=C:\\q3\r\n", "C:\\q3"},
      {"ANSI bytes", "[Sigilcraft]\r\nq3config=C:\\Spi\xE9le\r\n", "C:\\Spi\xE9le"},
      {"comment", "[Sigilcraft]\r\n;q3config=x\r\n", ""},
      {"# is no comment sign", "[Sigilcraft]\r\n#q3config=x\r\n", "x", "Sigilcraft", "#q3config"},
      {"no equals sign", "[Sigilcraft]\r\nq3config\r\n", ""},
      {"no equals sign hides a later key", "[Sigilcraft]\r\nq3config\r\nq3config=x\r\n", ""},
      {"empty value", "[Sigilcraft]\r\nq3config=\r\n", ""},
      {"equals signs in the value", "[Sigilcraft]\r\nq3config==a=b\r\n", "=a=b"},
      {"no final line end", "[Sigilcraft]\r\nq3config=x", "x"},
      {"blanks inside the brackets", "[ Sigilcraft\t]\r\nq3config=x\r\n", "x"},
      {"text after the bracket", "[Sigilcraft] note\r\nq3config=x\r\n", "x"},
      {"the last ] closes", "[Sigil]craft]\r\nq3config=x\r\n", "x", "Sigil]craft"},
      {"unclosed section", "[Sigilcraft\r\nq3config=x\r\n", ""},
      {"key before any section", "q3config=x\r\n[Sigilcraft]\r\n", ""},
      {"Ctrl-Z at the end", "[Sigilcraft]\r\nq3config=x\x1A\r\n", "x"},
      {"blanks inside a key name", "[Sigilcraft]\r\nq3 config=x\r\n", "x", "Sigilcraft",
       "q3 config"},
      {"tab inside the value", "[Sigilcraft]\r\nq3config=a\tb\r\n", "a\tb"},
      {"vertical tabs around", "[Sigilcraft]\r\nq3config=\va\v\r\n", "a"},
      {"a NUL ends the line", std::string("[Sigilcraft]\r\nq3config=a\0b\r\n", 27), "a"},
      {"blanks around the names asked for", "[Sigilcraft]\r\nq3config=x\r\n", "x", " Sigilcraft ",
       " q3config "},
  };
  TempFolder folder;
  int n = 0;
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A file of its own for each case: Wine keeps recently read files cached.
    const std::string file = folder.File("read" + std::to_string(n++) + ".ini");
    WriteBytes(file, c.file);
    EXPECT_EQ(WindowsReads(file, c.section, c.key), c.expected);
    EXPECT_EQ(ReadIniText(c.file, c.section, c.key), c.expected);
  }
}

// Where the program reads differently, on purpose; each row says why.
TEST(IniAgreementTest, ChosenDifferences) {
  struct Case {
    const char* why;
    std::string file;
    std::string windows;
    std::string core;
    DWORD buffer = 4096;
  };
  const std::string long_folder = "C:\\" + std::string(300, 'q');
  const Case cases[] = {
      // After a UTF-8 mark Windows turns the text into the ANSI code page,
      // losing every character outside it. The program's values are UTF-8
      // (folder names from the folder browser) and must read back as written.
      {"UTF-8 text after a UTF-8 mark stays UTF-8",
       "\xEF\xBB\xBF[Sigilcraft]\r\nq3config=C:\\Spi\xC3\xA9le\r\n", "C:\\Spi\xE9le",
       "C:\\Spi\xC3\xA9le"},
      // Windows copies at most size - 1 characters into the caller's buffer,
      // which was 255; a longer folder then named another folder.
      {"long values are read whole", "[Sigilcraft]\r\nq3config=" + long_folder + "\r\n",
       long_folder.substr(0, 254), long_folder, 255},
  };
  TempFolder folder;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string file = folder.File("differ" + std::to_string(n++) + ".ini");
    WriteBytes(file, c.file);
    EXPECT_EQ(WindowsReads(file, "Sigilcraft", "q3config", c.buffer), c.windows);
    EXPECT_EQ(ReadIniText(c.file, "Sigilcraft", "q3config"), c.core);
  }
}

// Files as users and other programs leave them, each holding other keys and
// sections that a write must keep.
const std::string kStartFiles[] = {
    "",
    "; my settings\r\n[Sigilcraft]\r\nfirst = yes\r\n\r\n[Other]\r\nq3config=other\r\n",
    "[SIGILCRAFT]\r\nQ3CONFIG=old\r\nfirst=yes\r\n",
    "[ Sigilcraft ]\nfirst=yes\nq3config = \"old\"\n",
    "[Sigilcraft]\rfirst=yes\r",
    "[Other]\r\nx=1",
};

// Values that need care: blanks and quotes at the ends, INI punctuation,
// folder-like text, ANSI bytes.
const std::string kValues[] = {
    "",           "C:\\Games\\Quake3\\baseq3",
    " lead",      "trail ",
    "\"quoted\"", "'single'",
    "a \"b\" c",  "a=b;c",
    "[x]",        "C:\\q3\\",
    "Spi\xE9le",  "\"",
};

TEST(IniAgreementTest, WhatCoreWritesWindowsReads) {
  TempFolder folder;
  int n = 0;
  for (const std::string& start : kStartFiles) {
    for (const std::string& value : kValues) {
      SCOPED_TRACE(start + " | " + value);
      const std::string file = folder.File("core" + std::to_string(n++) + ".ini");
      WriteBytes(file, WithIniValue(start, "Sigilcraft", "q3config", value));
      EXPECT_EQ(WindowsReads(file, "Sigilcraft", "q3config"), value);
      // The rest of the file reads as before.
      for (const char* key : {"first", "x"}) {
        for (const char* section : {"Sigilcraft", "Other"}) {
          EXPECT_EQ(WindowsReads(file, section, key), ReadIniText(start, section, key));
        }
      }
      EXPECT_EQ(WindowsReads(file, "Other", "q3config"), ReadIniText(start, "Other", "q3config"));
    }
  }
}

TEST(IniAgreementTest, WhatWindowsWritesCoreReads) {
  TempFolder folder;
  int n = 0;
  for (const std::string& start : kStartFiles) {
    for (const std::string& value : kValues) {
      SCOPED_TRACE(start + " | " + value);
      const std::string file = folder.File("windows" + std::to_string(n++) + ".ini");
      WriteBytes(file, start);
      ASSERT_TRUE(
          ::WritePrivateProfileStringA("Sigilcraft", "q3config", value.c_str(), file.c_str()));
      const std::string written = ReadBytes(file).value_or("");
      // Windows writes values as they are, so blanks and quotes at the ends
      // are lost on its own reading; core reads what Windows reads.
      EXPECT_EQ(ReadIniText(written, "Sigilcraft", "q3config"),
                WindowsReads(file, "Sigilcraft", "q3config"));
      for (const char* key : {"first", "x", "q3config"}) {
        EXPECT_EQ(ReadIniText(written, "Other", key), ReadIniText(start, "Other", key));
      }
      EXPECT_EQ(ReadIniText(written, "Sigilcraft", "first"),
                ReadIniText(start, "Sigilcraft", "first"));
    }
  }
}

}  // namespace
}  // namespace sigil
