// SPDX-License-Identifier: MIT
#include "core/formats/reg_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/reg_import_cases.h"

namespace sigil {
namespace {

constexpr RegRoot kCu = RegRoot::kCurrentUser;
constexpr RegRoot kLm = RegRoot::kLocalMachine;
constexpr const char* kQuake3Key = "Software\\GameSpy\\GameSpy 3D\\Profiles\\Clan\\Quake3";

RegFile ParseOrFail(std::string_view bytes) {
  auto parsed = RegFile::Parse(bytes);
  if (auto* error = std::get_if<RegParseError>(&parsed)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->reason;
    return RegFile();
  }
  return std::get<RegFile>(std::move(parsed));
}

std::optional<std::string> StringValue(const RegFile& file, RegRoot root, std::string_view path,
                                       std::string_view name) {
  auto value = file.Value(root, path, name);
  if (!value || value->type != RegValue::Type::kString) return std::nullopt;
  return value->text;
}

TEST(RegFileTest, NewFileIsWrittenAsRegeditExportsIt) {
  RegFile file;
  ASSERT_EQ(file.CreateKey(kCu, kQuake3Key), std::nullopt);
  ASSERT_EQ(file.SetString(kCu, kQuake3Key, "Custom CFG", "SGC-myname.cfg"), std::nullopt);
  EXPECT_EQ(file.Serialize(),
            "REGEDIT4\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software]\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\GameSpy]\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\GameSpy\\GameSpy 3D]\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\GameSpy\\GameSpy 3D\\Profiles]\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\GameSpy\\GameSpy 3D\\Profiles\\Clan]\r\n"
            "\r\n"
            "[HKEY_CURRENT_USER\\Software\\GameSpy\\GameSpy 3D\\Profiles\\Clan\\Quake3]\r\n"
            "\"Custom CFG\"=\"SGC-myname.cfg\"\r\n"
            "\r\n");

  const RegFile again = ParseOrFail(file.Serialize());
  EXPECT_EQ(StringValue(again, kCu, kQuake3Key, "Custom CFG"), "SGC-myname.cfg");
  EXPECT_TRUE(again.HasKey(kCu, "Software\\GameSpy\\GameSpy 3D\\Profiles\\Clan"));
  EXPECT_EQ(again.Serialize(), file.Serialize());
}

// A file the user merged and edited by hand: LF line ends, a comment, other
// roots, hex data over several lines, different spelling of our key names.
constexpr std::string_view kHandEdited =
    "REGEDIT4\n"
    "; kept by hand\n"
    "\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Other]\n"
    "\"Custom CFG\"=\"not ours\"\n"
    "\n"
    "[HKEY_CURRENT_USER\\SOFTWARE\\gamespy\\GameSpy 3D\\Profiles\\Clan\\Quake3]\n"
    "\"Name\"=\"keep me\"\n"
    "\"custom cfg\"=\"SGC-old.cfg\"\n"
    "\"Blob\"=hex:01,02,\\\n"
    "  03,04\n"
    "@=dword:0000000a\n"
    "\n"
    "[HKEY_CLASSES_ROOT\\.cfg]\n"
    "@=\"cfgfile\"";

TEST(RegFileTest, SettingAValueReplacesOnlyItsOwnLine) {
  RegFile file = ParseOrFail(kHandEdited);
  ASSERT_EQ(file.CreateKey(kCu, kQuake3Key), std::nullopt);
  ASSERT_EQ(file.SetString(kCu, kQuake3Key, "Custom CFG", "SGC-new.cfg"), std::nullopt);

  std::string expected(kHandEdited);
  const std::string old_line = "\"custom cfg\"=\"SGC-old.cfg\"\n";
  expected.replace(expected.find(old_line), old_line.size(), "\"Custom CFG\"=\"SGC-new.cfg\"\n");
  EXPECT_EQ(file.Serialize(), expected);

  const RegFile again = ParseOrFail(file.Serialize());
  EXPECT_EQ(StringValue(again, kCu, kQuake3Key, "Custom CFG"), "SGC-new.cfg");
  EXPECT_EQ(StringValue(again, kCu, kQuake3Key, "Name"), "keep me");
  EXPECT_EQ(StringValue(again, kLm, "Software\\Other", "Custom CFG"), "not ours");
  EXPECT_EQ(again.Value(kCu, kQuake3Key, ""), (RegValue{RegValue::Type::kDword, "10"}));
  EXPECT_EQ(again.Value(kCu, kQuake3Key, "Blob"), (RegValue{RegValue::Type::kOther, ""}));
}

TEST(RegFileTest, NewKeyAndValueAreAddedWithoutTouchingTheRest) {
  RegFile file = ParseOrFail(kHandEdited);
  const std::string world = "Software\\GameSpy\\GameSpy 3D\\Profiles\\Clan\\QuakeWorld";
  ASSERT_EQ(file.CreateKey(kCu, world), std::nullopt);
  ASSERT_EQ(file.SetString(kCu, world, "Custom CFG", "SGC-qw.cfg"), std::nullopt);
  // Every level above the new key is listed already (in another spelling).
  EXPECT_EQ(file.Serialize(), std::string(kHandEdited) +
                                  "\r\n\r\n"
                                  "[HKEY_CURRENT_USER\\" +
                                  world +
                                  "]\r\n"
                                  "\"Custom CFG\"=\"SGC-qw.cfg\"\r\n"
                                  "\r\n");
  // The key created a moment ago is found again, whatever its spelling.
  ASSERT_EQ(file.SetString(kCu, "SOFTWARE\\GAMESPY\\GAMESPY 3D\\PROFILES\\CLAN\\QUAKEWORLD",
                           "Custom CFG", "SGC-qw2.cfg"),
            std::nullopt);
  EXPECT_EQ(StringValue(file, kCu, world, "Custom CFG"), "SGC-qw2.cfg");
  EXPECT_EQ(StringValue(file, kCu, kQuake3Key, "Custom CFG"), "SGC-old.cfg");
}

TEST(RegFileTest, QuotesAndBackslashesAreEscapedAsRegeditDoes) {
  RegFile file;
  ASSERT_EQ(file.CreateKey(kCu, "Software\\A"), std::nullopt);
  const std::string data = R"(C:\Games\"quoted" = [x]\)";
  ASSERT_EQ(file.SetString(kCu, "Software\\A", "we\"ird\\name", data), std::nullopt);
  EXPECT_NE(file.Serialize().find(R"("we\"ird\\name"="C:\\Games\\\"quoted\" = [x]\\")"
                                  "\r\n"),
            std::string::npos);
  const RegFile again = ParseOrFail(file.Serialize());
  EXPECT_EQ(StringValue(again, kCu, "Software\\A", "we\"ird\\name"), data);
}

// Key names are written without escaping, so brackets, quotes and "=" in a
// profile name must still leave one key line naming one key.
TEST(RegFileTest, HostileKeyNamesStayInsideTheirOwnKey) {
  const std::string base = "Software\\GameSpy\\GameSpy 3D\\Profiles\\";
  for (const std::string& profile :
       {std::string("a]b"), std::string("]\"x\"=\"y\" [HKEY_LOCAL_MACHINE"),
        std::string("[-HKEY_CURRENT_USER]"), std::string("@=\"z\""), std::string("; comment"),
        std::string("-")}) {
    SCOPED_TRACE(profile);
    RegFile file = ParseOrFail(kHandEdited);
    const std::string path = base + profile + "\\Quake3";
    ASSERT_EQ(file.CreateKey(kCu, path), std::nullopt);
    ASSERT_EQ(file.SetString(kCu, path, "Custom CFG", "SGC-x.cfg"), std::nullopt);

    const RegFile again = ParseOrFail(file.Serialize());
    EXPECT_EQ(StringValue(again, kCu, path, "Custom CFG"), "SGC-x.cfg");
    EXPECT_EQ(StringValue(again, kCu, kQuake3Key, "Custom CFG"), "SGC-old.cfg");
    EXPECT_EQ(StringValue(again, kCu, kQuake3Key, "Name"), "keep me");
    EXPECT_EQ(StringValue(again, kLm, "Software\\Other", "Custom CFG"), "not ours");
    EXPECT_FALSE(again.Value(kCu, path, "x").has_value());
    EXPECT_FALSE(again.HasKey(kLm, "Software\\GameSpy"));
    // The old text is still there, byte for byte, at the start.
    EXPECT_EQ(again.Serialize().substr(0, kHandEdited.size()), kHandEdited);
  }
}

TEST(RegFileTest, TextsThatCannotBeStoredFaithfullyAreRefused) {
  struct Case {
    std::string path, name, data;
  };
  const std::string ok = "Software\\A";
  const Case cases[] = {
      {"", "v", "d"},
      {"\\Software", "v", "d"},
      {"Software\\", "v", "d"},
      {"Software\\\\A", "v", "d"},
      {"Software\\" + std::string(256, 'k'), "v", "d"},
      {"Software\\A]\r\n[HKEY_LOCAL_MACHINE\\Evil", "v", "d"},
      {"Software\\A\nB", "v", "d"},
      {std::string("Software\\A\0B", 12), "v", "d"},
      {ok, "v\r\n\"Evil\"=\"1\"", "d"},
      {ok, "v", "d\"\r\n\"Evil\"=\"1"},
      {ok, "v", std::string("d\0e", 3)},
      {ok, "v", "tab\there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " / " + c.name + " / " + c.data);
    RegFile file = ParseOrFail(kHandEdited);
    (void)file.CreateKey(kCu, ok);
    const std::string before = file.Serialize();
    const bool key_refused = file.CreateKey(kCu, c.path).has_value();
    const bool value_refused = file.SetString(kCu, c.path, c.name, c.data).has_value();
    EXPECT_TRUE(value_refused);
    if (c.path != ok) {
      EXPECT_TRUE(key_refused);
    }
    EXPECT_EQ(file.Serialize(), before);
  }
  EXPECT_FALSE(CheckRegKeyPath(std::string(255, 'k') + "\\x").has_value());
}

TEST(RegFileTest, ValueOfAMissingKeyIsNotSet) {
  RegFile file;
  EXPECT_EQ(file.SetString(kCu, "Software\\Nowhere", "v", "d"), "the key does not exist");
  EXPECT_EQ(file.Serialize(), "REGEDIT4\r\n");
}

TEST(RegFileTest, DeletedKeysAreAbsentAndCreatedAnew) {
  RegFile file = ParseOrFail(
      "REGEDIT4\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\A\\B]\r\n\"v\"=\"old\"\r\n\r\n"
      "[-HKEY_CURRENT_USER\\Software\\A]\r\n\r\n");
  EXPECT_TRUE(file.HasKey(kCu, "Software"));
  EXPECT_FALSE(file.HasKey(kCu, "Software\\A"));
  EXPECT_FALSE(file.HasKey(kCu, "Software\\A\\B"));
  EXPECT_FALSE(file.Value(kCu, "Software\\A\\B", "v").has_value());
  ASSERT_EQ(file.CreateKey(kCu, "Software\\A\\B"), std::nullopt);
  ASSERT_EQ(file.SetString(kCu, "Software\\A\\B", "v", "new"), std::nullopt);
  const RegFile again = ParseOrFail(file.Serialize());
  EXPECT_EQ(StringValue(again, kCu, "Software\\A\\B", "v"), "new");
}

TEST(RegFileTest, OtherKindsOfFileAreNotTakenForAStore) {
  for (std::string_view bytes :
       {std::string_view("Windows Registry Editor Version 5.00\r\n"),
        std::string_view("\xFF\xFEW\0i\0n\0", 8), std::string_view("[HKEY_CURRENT_USER\\A]\r\n"),
        std::string_view("REGEDIT5\r\n"), std::string_view("REGEDIT4 \r\n")}) {
    auto parsed = RegFile::Parse(bytes);
    ASSERT_TRUE(std::holds_alternative<RegParseError>(parsed));
    EXPECT_EQ(std::get<RegParseError>(parsed).line, 1);
  }
  EXPECT_EQ(ParseOrFail("").Serialize(), "REGEDIT4\r\n");
  EXPECT_EQ(ParseOrFail(" \tREGEDIT4\n").Serialize(), " \tREGEDIT4\n");
}

// A file holding the Quake III profile's key, then `body`.
std::string ProfileFile(std::string_view body) {
  return testing_support::RegImportFile(kQuake3Key, body);
}

// What regedit reads from a line decides what a later save may replace and
// where it may add: a line it skips holds no value, and a line it takes as
// more hex data is no line of its own.
TEST(RegFileTest, LinesAreReadAsRegeditReadsThem) {
  for (const testing_support::RegImportCase& c : testing_support::RegImportCases()) {
    SCOPED_TRACE(c.body);
    const RegFile file = ParseOrFail(ProfileFile(c.body));
    EXPECT_EQ(StringValue(file, kCu, kQuake3Key, "Custom CFG"), c.custom);
    EXPECT_EQ(file.Value(kCu, kQuake3Key, "Blob").has_value(), c.has_blob);
    EXPECT_TRUE(file.HasKey(kCu, kQuake3Key));
  }
  EXPECT_TRUE(ParseOrFail("REGEDIT4\r\n[-HKEY_CURRENT_USER]\r\n[HKEY_CURRENT_USER\\A]\r\n")
                  .HasKey(kCu, "A"));
  // \0 in a string sets nothing. (Wine's regedit goes on from there with an
  // unset pointer, so what it imports after such a line is not checked.)
  EXPECT_FALSE(
      ParseOrFail(ProfileFile("\"Custom CFG\"=\"a\\0\"\r\n")).Value(kCu, kQuake3Key, "Custom CFG"));
  EXPECT_EQ(ParseOrFail(ProfileFile("@=dword:0001000a ; n\r\n")).Value(kCu, kQuake3Key, ""),
            (RegValue{RegValue::Type::kDword, "65546"}));
  EXPECT_FALSE(ParseOrFail(ProfileFile("@=dword:123456789\r\n")).Value(kCu, kQuake3Key, ""));
}

TEST(RegFileTest, ValuesAreSetAsRegeditWillReadThem) {
  // A value replaced on a line that a CR alone ends keeps the next line.
  RegFile file = ParseOrFail(ProfileFile("\"Custom CFG\"=\"old\"\r\"Name\"=\"keep\"\r"));
  ASSERT_EQ(file.SetString(kCu, kQuake3Key, "Custom CFG", "SGC-new.cfg"), std::nullopt);
  EXPECT_EQ(file.Serialize(), ProfileFile("\"Custom CFG\"=\"SGC-new.cfg\"\r\"Name\"=\"keep\"\r"));

  // The line hex data takes over a blank line is not replaced: a new one
  // goes after it.
  const std::string swallowed = "\"Blob\"=hex:01,\\\r\n\r\n\"Custom CFG\"=\"old\"\r\n";
  file = ParseOrFail(ProfileFile(swallowed));
  ASSERT_EQ(file.SetString(kCu, kQuake3Key, "Custom CFG", "SGC-new.cfg"), std::nullopt);
  EXPECT_EQ(file.Serialize(), ProfileFile(swallowed + "\"Custom CFG\"=\"SGC-new.cfg\"\r\n"));
}

// Hex data whose last line ends in a backslash would take the next line
// added after it as more data: a value goes before it, and a key, which can
// only go at the end, is refused.
TEST(RegFileTest, NothingIsAddedAfterAValueRunningOnPastTheEnd) {
  for (std::string_view tail : {"\"Blob\"=hex:01,\\", "\"Blob\"=hex:01,\\\r\n\r\n; c\n"}) {
    SCOPED_TRACE(tail);
    const std::string text = ProfileFile(std::string("\"Name\"=\"keep\"\r\n") + std::string(tail));
    RegFile file = ParseOrFail(text);
    EXPECT_TRUE(file.EndsInsideValue());
    ASSERT_EQ(file.CreateKey(kCu, kQuake3Key), std::nullopt);
    ASSERT_EQ(file.SetString(kCu, kQuake3Key, "Custom CFG", "SGC-new.cfg"), std::nullopt);
    EXPECT_EQ(file.Serialize(),
              ProfileFile(std::string("\"Name\"=\"keep\"\r\n\"Custom CFG\"=\"SGC-new.cfg\"\r\n") +
                          std::string(tail)));
    const RegFile again = ParseOrFail(file.Serialize());
    EXPECT_EQ(StringValue(again, kCu, kQuake3Key, "Custom CFG"), "SGC-new.cfg");
    EXPECT_TRUE(again.EndsInsideValue());

    const std::string before = file.Serialize();
    const std::optional<std::string> key = file.CreateKey(kCu, "Software\\Other");
    ASSERT_TRUE(key);
    EXPECT_NE(key->find("runs on past the end of the file"), std::string::npos) << *key;
    // A key known only from a subkey has no section to add the value to.
    ASSERT_TRUE(file.HasKey(kCu, "Software\\GameSpy"));
    EXPECT_NE(file.SetString(kCu, "Software\\GameSpy", "v", "d"), std::nullopt);
    EXPECT_EQ(file.Serialize(), before);

    // The value that runs on is itself replaced whole.
    ASSERT_EQ(file.SetString(kCu, kQuake3Key, "Blob", "text"), std::nullopt);
    EXPECT_FALSE(file.EndsInsideValue());
    EXPECT_EQ(file.CreateKey(kCu, "Software\\Other"), std::nullopt);
  }
}

}  // namespace
}  // namespace sigil
