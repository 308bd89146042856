// SPDX-License-Identifier: MIT
#include "core/formats/ini_text.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <iterator>
#include <random>
#include <string>

namespace sigil {
namespace {

// A readable test name from a case's description.
std::string CaseName(const char* what) {
  std::string name;
  for (const char* p = what; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

struct ReadCase {
  const char* what;
  std::string text;
  const char* section;
  const char* key;
  std::optional<std::string> expected;
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }
};

class IniReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsAsWindowsDoes) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(FindIniValue(c.text, c.section, c.key), c.expected) << c.what;
  EXPECT_EQ(ReadIniText(c.text, c.section, c.key), c.expected.value_or("")) << c.what;
}

const std::string kLongPath = "/home/player/" + std::string(300, 'q') + "/baseq3";

INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadTest,
    testing::Values(
        ReadCase{"plain CR LF file", "[Sigilcraft]\r\nq3config=/games/q3\r\n", "Sigilcraft",
                 "q3config", "/games/q3"},
        ReadCase{"LF file", "[Sigilcraft]\nq3config=/games/q3\n", "Sigilcraft", "q3config",
                 "/games/q3"},
        ReadCase{"CR-only file", "[Sigilcraft]\rfirst=no\rq3config=/x\r", "Sigilcraft", "q3config",
                 "/x"},
        ReadCase{"no final line end", "[Sigilcraft]\r\nfirst=yes", "Sigilcraft", "first", "yes"},
        // A lone CR ends a line wherever it stands, also before a later LF.
        ReadCase{"lone CR before a later LF", "x\n[T]\rj=2", "T", "j", "2"},
        ReadCase{"lone CR after a CR LF line", "[S]\r\na=1\rk=v\r\n", "S", "k", "v"},
        ReadCase{"CR CR LF is two line ends", "[S]\r\r\nk=v", "S", "k", "v"},
        ReadCase{"names ignore case", "[SIGILCRAFT]\r\nQ3Config=/x\r\n", "sigilcraft", "q3CONFIG",
                 "/x"},
        ReadCase{"blanks around key, value and line",
                 "  [Sigilcraft]  \r\n\t q3config \t=  /x y \t\r\n", "Sigilcraft", "q3config",
                 "/x y"},
        ReadCase{"double quotes stripped once", "[Sigilcraft]\r\nq=\"\"a b\"\"\r\n", "Sigilcraft",
                 "q", "\"a b\""},
        ReadCase{"single quotes stripped", "[Sigilcraft]\r\nq='  x  '\r\n", "Sigilcraft", "q",
                 "  x  "},
        ReadCase{"unmatched quotes kept", "[Sigilcraft]\r\nq=\"x'\r\n", "Sigilcraft", "q", "\"x'"},
        ReadCase{"a lone quote kept", "[Sigilcraft]\r\nq=\"\r\n", "Sigilcraft", "q", "\""},
        ReadCase{"empty value", "[Sigilcraft]\r\nq1config=\r\n", "Sigilcraft", "q1config", ""},
        ReadCase{"value with = kept whole", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
        ReadCase{"long value read whole", "[Sigilcraft]\r\nq3config=" + kLongPath + "\r\n",
                 "Sigilcraft", "q3config", kLongPath},
        ReadCase{"key in another section", "[Other]\r\nq3config=/x\r\n[Sigilcraft]\r\n",
                 "Sigilcraft", "q3config", std::nullopt},
        ReadCase{"key before any section", "q3config=/x\r\n[Sigilcraft]\r\n", "Sigilcraft",
                 "q3config", std::nullopt},
        ReadCase{"missing section", "[Other]\r\nk=v\r\n", "Sigilcraft", "k", std::nullopt},
        ReadCase{"line without = hides a later key", "[S]\r\nk\r\nk=v\r\n", "S", "k", std::nullopt},
        ReadCase{"comment lines skipped", "[S]\r\n; k=x\r\nk=v\r\n", "S", "k", "v"},
        ReadCase{"first key of a name wins", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", "1"},
        ReadCase{"only the first section of a name counts", "[S]\r\na=1\r\n[s]\r\nk=2\r\n", "S",
                 "k", std::nullopt},
        ReadCase{"[ without ] is a key line", "[S]\r\n[k=v\r\n", "S", "[k", "v"},
        ReadCase{"blanks inside the brackets", "[ S\t]\r\nk=v\r\n", "S", "k", "v"},
        ReadCase{"a NUL ends the line", std::string("[S]\r\nk=a\0b\r\nj=c\r\n", 17), "S", "k", "a"},
        ReadCase{"UTF-8 mark at the start", "\xEF\xBB\xBF[S]\r\nk=v\r\n", "S", "k", "v"},
        ReadCase{"empty file", "", "S", "k", std::nullopt}),
    [](const testing::TestParamInfo<ReadCase>& info) { return CaseName(info.param.what); });

struct WriteCase {
  const char* what;
  std::string before;
  const char* key;
  std::string value;
  std::string after;
  friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.what; }
};

class IniWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(IniWriteTest, ChangesOnlyTheKey) {
  const WriteCase& c = GetParam();
  ASSERT_FALSE(IniEntryProblem("Sigilcraft", c.key, c.value)) << c.what;
  const std::string after = WithIniValue(c.before, "Sigilcraft", c.key, c.value);
  EXPECT_EQ(after, c.after) << c.what;
  EXPECT_EQ(FindIniValue(after, "Sigilcraft", c.key), c.value) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniWriteTest,
    testing::Values(
        WriteCase{"new file", "", "first", "no", "[Sigilcraft]\r\nfirst=no\r\n"},
        WriteCase{"replace in place, other bytes kept",
                  "; mine\r\n[Other]\r\nq3config=keep\r\n\r\n[sigilcraft]\r\n  Q3CONFIG = old \r\n"
                  "q1config=/q1\r\n",
                  "q3config", "/new",
                  "; mine\r\n[Other]\r\nq3config=keep\r\n\r\n[sigilcraft]\r\nQ3CONFIG=/new\r\n"
                  "q1config=/q1\r\n"},
        WriteCase{"new key at the end of its section, before the blank line",
                  "[Sigilcraft]\r\nfirst=no\r\n\r\n[Other]\r\nx=1\r\n", "q1config", "/q1",
                  "[Sigilcraft]\r\nfirst=no\r\nq1config=/q1\r\n\r\n[Other]\r\nx=1\r\n"},
        WriteCase{"new key into a section without keys", "[Sigilcraft]\r\n[Other]\r\n", "first",
                  "no", "[Sigilcraft]\r\nfirst=no\r\n[Other]\r\n"},
        WriteCase{"new section after a file without final line end", "[Other]\r\nx=1", "first",
                  "no", "[Other]\r\nx=1\r\n[Sigilcraft]\r\nfirst=no\r\n"},
        WriteCase{"new key after a last line without line end", "[Sigilcraft]\r\nfirst=yes",
                  "q3config", "/q3", "[Sigilcraft]\r\nfirst=yes\r\nq3config=/q3\r\n"},
        WriteCase{"replace the last line without line end", "[Sigilcraft]\r\nfirst=yes", "first",
                  "no", "[Sigilcraft]\r\nfirst=no"},
        WriteCase{"LF file keeps LF", "[Sigilcraft]\nfirst=no\n", "q3config", "/q3",
                  "[Sigilcraft]\nfirst=no\nq3config=/q3\n"},
        WriteCase{"empty value", "[Sigilcraft]\r\nq1config=/old\r\n", "q1config", "",
                  "[Sigilcraft]\r\nq1config=\r\n"},
        WriteCase{"blanks at the ends are quoted", "", "q3config", " /a b ",
                  "[Sigilcraft]\r\nq3config=\" /a b \"\r\n"},
        WriteCase{"enclosing quotes are quoted again", "", "q3config", "'x'",
                  "[Sigilcraft]\r\nq3config=\"'x'\"\r\n"},
        WriteCase{"inner quotes as they are", "", "q3config", "/it's \"here\"/x",
                  "[Sigilcraft]\r\nq3config=/it's \"here\"/x\r\n"},
        WriteCase{"a key without = is given one", "[Sigilcraft]\r\nfirst\r\n", "first", "no",
                  "[Sigilcraft]\r\nfirst=no\r\n"},
        WriteCase{"new section after lone-CR lines", "x\n[T]\rj=2", "k", "v",
                  "x\n[T]\rj=2\n[Sigilcraft]\nk=v\n"},
        WriteCase{"new key after a section line ended by a lone CR", "\n[Sigilcraft]\r", "k", "v",
                  "\n[Sigilcraft]\rk=v\n"},
        WriteCase{"CR-only file keeps CR", "[Sigilcraft]\rfirst=no\r", "k", "v",
                  "[Sigilcraft]\rfirst=no\rk=v\r"},
        WriteCase{"replace a key between lone CRs", "[Sigilcraft]\rk=old\rx=1\n", "k", "new",
                  "[Sigilcraft]\rk=new\rx=1\n"},
        WriteCase{"UTF-8 mark kept", "\xEF\xBB\xBF", "first", "no",
                  "\xEF\xBB\xBF[Sigilcraft]\r\nfirst=no\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return CaseName(info.param.what); });

// A line end the edit adds after a lone CR must not join the lines before it.
TEST(IniWriteTest, AnAddedLineEndLeavesEarlierLinesAsTheyRead) {
  const std::string after = WithIniValue("x\n[T]\rj=2", "Sigilcraft", "k", "v");
  EXPECT_EQ(FindIniValue(after, "T", "j"), "2");
  EXPECT_EQ(FindIniValue(after, "Sigilcraft", "k"), "v");
}

// Every key but the one set reads as before, whatever the file held: random
// texts over the bytes that matter to the format (brackets, "=", quotes, the
// three line ends, blanks) and names that differ only in case.
TEST(IniWriteTest, SettingAKeyChangesNoOtherKey) {
  const std::string alphabet[] = {"[", "]", "=", "\r", "\n", "\r\n", " ",   "\"",  ";",  "s",
                                  "S", "t", "k", "K",  "j",  "x",    "[S]", "[T]", "k=", "j="};
  const char* const names[] = {"s", "S", "t", "T", "k", "K", "j", "x", "[S", "k=x"};
  std::mt19937 random(20261216);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int pieces = static_cast<int>(random() % 24);
    for (int i = 0; i < pieces; ++i) text += alphabet[random() % std::size(alphabet)];
    const std::string after = WithIniValue(text, "S", "k", "v");
    ASSERT_EQ(FindIniValue(after, "S", "k"), "v") << testing::PrintToString(text);
    for (const char* section : names) {
      for (const char* key : names) {
        if (std::string_view(section) == "S" || std::string_view(section) == "s") {
          if (std::string_view(key) == "k" || std::string_view(key) == "K") continue;
        }
        ASSERT_EQ(FindIniValue(after, section, key), FindIniValue(text, section, key))
            << testing::PrintToString(text) << " -> " << testing::PrintToString(after) << " ["
            << section << "] " << key;
      }
    }
  }
}

TEST(IniEntryProblemTest, RefusesWhatWouldNotReadBack) {
  EXPECT_FALSE(IniEntryProblem("Sigilcraft", "q3config", "/any path/with = and ; and [x]"));
  EXPECT_TRUE(IniEntryProblem("Sigilcraft", "q3config", "/a\nb"));
  EXPECT_TRUE(IniEntryProblem("Sigilcraft", "q3config", "/a\rb"));
  EXPECT_TRUE(IniEntryProblem("Sigilcraft", "q3config", std::string("/a\0b", 4)));
  EXPECT_TRUE(IniEntryProblem("Sigilcraft", "a=b", "x"));
  EXPECT_TRUE(IniEntryProblem("Sigilcraft", "[k]", "x"));
  EXPECT_TRUE(IniEntryProblem("Sigilcraft", " ", "x"));
  EXPECT_TRUE(IniEntryProblem("Sig]craft", "k", "x"));
}

}  // namespace
}  // namespace sigil
