// SPDX-License-Identifier: MIT
#include "app/gamespy_command.h"

#include <gtest/gtest.h>

#include "app/gamespy_fakes.h"

namespace sigil::app {
namespace {

using sigil::testing::EventLog;

const std::string kSep(1, platform::kPathSeparator);
const std::string kProfiles = "Software\\GameSpy\\GameSpy 3D\\Profiles\\";
const std::string kAskProfile =
    "ask [Profile:] Choose a name to store your funname in under the Profiles menu in GameSpy. {}";
const std::string kAskFile =
    "ask [File:] Choose an external file to store your name in (Don't include the .cfg) {}";
const std::string kSaved = "message [Sigilcraft G2] Name saved to GameSpy!";
const std::string kError =
    "message [Sigilcraft G2] ERROR - Sigilcraft encountered an error, Please retry this function "
    "again.";
const std::string kNotConfigured =
    "message [Sigilcraft G2] You have not configured Sigilcraft to utilize this feature.";

class GameSpyCommandTest : public ::testing::Test {
 protected:
  GameSpyCommandTest() {
    scripts.quake3_folder = "/games/baseq3";
    scripts.quake_folder = "/games/id1";
  }

  EventLog Run(GameFolder game, std::string profile, std::string file) {
    log.clear();
    input.answers = {std::move(profile), std::move(file)};
    SaveNameInGameSpy(game, {input, messages, registry, scripts});
    return log;
  }

  [[nodiscard]] std::optional<std::string> CustomCfg(const std::string& key) const {
    const auto value = registry.file.Value(RegRoot::kCurrentUser, key, "Custom CFG");
    if (!value) return std::nullopt;
    return value->text;
  }

  EventLog log;
  testing::FakeMessages messages{log};
  testing::ScriptedInputBox input{log};
  testing::MemoryRegistry registry{log};
  testing::FakeScriptSaver scripts{log, messages};
};

TEST_F(GameSpyCommandTest, Quake3WritesTheProfileFirstThenTheScript) {
  const std::string key = kProfiles + "Clan\\Quake3";
  EXPECT_EQ(Run(GameFolder::kQuake3, "Clan", "myname"),
            (EventLog{kAskProfile, kAskFile, "folder q3config", "registry key " + key,
                      "registry value " + key + " Custom CFG=SGC-myname.cfg", kSaved,
                      "quicksave /games/baseq3" + kSep + "SGC-myname.cfg"}));
  EXPECT_EQ(CustomCfg(key), "SGC-myname.cfg");

  // Again with the same answers: the value is rewritten, the script gains a
  // line and says so after the GameSpy message.
  EXPECT_EQ(Run(GameFolder::kQuake3, "Clan", "myname"),
            (EventLog{kAskProfile, kAskFile, "folder q3config", "registry key " + key,
                      "registry value " + key + " Custom CFG=SGC-myname.cfg", kSaved,
                      "quicksave /games/baseq3" + kSep + "SGC-myname.cfg",
                      "message [Sigilcraft G2] File Saved to Default Config: /games/baseq3" + kSep +
                          "SGC-myname.cfg"}));
  const std::string stored = registry.file.Serialize();
  EXPECT_EQ(stored.find("Custom CFG"), stored.rfind("Custom CFG"));  // one value, not two
}

TEST_F(GameSpyCommandTest, QuakeWorldWritesTheScriptFirstThenTheProfile) {
  const std::string key = kProfiles + "Clan\\QuakeWorld";
  EXPECT_EQ(Run(GameFolder::kQuake, "Clan", "myname"),
            (EventLog{kAskProfile, kAskFile, "folder q1config",
                      "quicksave /games/id1" + kSep + "SGC-myname.cfg", "registry key " + key,
                      "registry value " + key + " Custom CFG=SGC-myname.cfg", kSaved}));
  EXPECT_EQ(Run(GameFolder::kQuake, "Clan", "myname"),
            (EventLog{kAskProfile, kAskFile, "folder q1config",
                      "quicksave /games/id1" + kSep + "SGC-myname.cfg",
                      "message [Sigilcraft G2] File Saved to Default Config: /games/id1" + kSep +
                          "SGC-myname.cfg",
                      "registry key " + key, "registry value " + key + " Custom CFG=SGC-myname.cfg",
                      kSaved}));
  EXPECT_EQ(CustomCfg(key), "SGC-myname.cfg");
  EXPECT_FALSE(CustomCfg(kProfiles + "Clan\\Quake3"));
}

TEST_F(GameSpyCommandTest, WithoutAGameFolderTheProfileIsStillWritten) {
  scripts.quake3_folder.clear();
  scripts.quake_folder.clear();
  EventLog quake3 = Run(GameFolder::kQuake3, "Clan", "myname");
  EXPECT_EQ(EventLog(quake3.end() - 3, quake3.end()),
            (EventLog{kSaved, "quicksave ", kNotConfigured}));
  EventLog world = Run(GameFolder::kQuake, "Clan", "myname");
  EXPECT_EQ(EventLog(world.begin() + 3, world.begin() + 5),
            (EventLog{"quicksave ", kNotConfigured}));
  EXPECT_EQ(world.back(), kSaved);
  EXPECT_EQ(CustomCfg(kProfiles + "Clan\\Quake3"), "SGC-myname.cfg");
  EXPECT_EQ(CustomCfg(kProfiles + "Clan\\QuakeWorld"), "SGC-myname.cfg");
}

TEST_F(GameSpyCommandTest, AnswersAreUsedAsTyped) {
  // An answer with its extension gets a second one; a backslash nests keys.
  const EventLog events = Run(GameFolder::kQuake3, "Clan\\Team A", "myname.cfg");
  EXPECT_EQ(events.back(), "quicksave /games/baseq3" + kSep + "SGC-myname.cfg.cfg");
  EXPECT_EQ(CustomCfg(kProfiles + "Clan\\Team A\\Quake3"), "SGC-myname.cfg.cfg");
  EXPECT_TRUE(registry.file.HasKey(RegRoot::kCurrentUser, kProfiles + "Clan\\Team A"));

  // Characters of Windows-1252 reach the registry as its bytes, the file
  // system as typed.
  Run(GameFolder::kQuake3, "Zo\xC3\xAB", "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(CustomCfg(kProfiles + "Zo\xEB\\Quake3"), "SGC-\xE9t\xE9.cfg");
  EXPECT_EQ(log.back(), "quicksave /games/baseq3" + kSep + "SGC-\xC3\xA9t\xC3\xA9.cfg");
}

TEST_F(GameSpyCommandTest, AnEmptyOrUnusableProfileStopsBeforeTheFileQuestion) {
  for (const std::string& profile :
       {std::string(), std::string("Clan\\"), std::string("\\Clan"), std::string("a\\\\b"),
        std::string("Clan]\r\n[HKEY_LOCAL_MACHINE\\Software\\Evil"), std::string("a\0b", 3),
        std::string("\xE2\x98\x83")}) {
    SCOPED_TRACE(profile);
    EXPECT_EQ(Run(GameFolder::kQuake3, profile, "myname"), (EventLog{kAskProfile, kError}));
  }
  EXPECT_EQ(registry.file.Serialize(), "REGEDIT4\r\n");
}

TEST_F(GameSpyCommandTest, AnEmptyOrUnsafeFileAnswerWritesNothing) {
  for (const std::string& answer :
       {std::string(), std::string("../../.bashrc"), std::string("..\\autoexec"),
        std::string("sub/name"), std::string("/etc/passwd"), std::string(".."),
        std::string("a:stream"), std::string("x\"\r\n\"Evil\"=\"1"), std::string("a\0b", 3)}) {
    SCOPED_TRACE(answer);
    EXPECT_EQ(Run(GameFolder::kQuake, "Clan", answer), (EventLog{kAskProfile, kAskFile, kError}));
  }
  EXPECT_EQ(registry.file.Serialize(), "REGEDIT4\r\n");
  EXPECT_TRUE(scripts.files.empty());
}

TEST_F(GameSpyCommandTest, ProfilesWithRegistryPunctuationStayInTheirOwnKey) {
  const std::string profile = "]\"Custom CFG\"=\"evil\"\r";  // the CR makes it unusable
  EXPECT_EQ(Run(GameFolder::kQuake3, profile, "x").back(), kError);
  const std::string odd = "[x] \"y\"=z";
  Run(GameFolder::kQuake3, odd, "x");
  EXPECT_EQ(CustomCfg(kProfiles + odd + "\\Quake3"), "SGC-x.cfg");
  auto again = RegFile::Parse(registry.file.Serialize());
  ASSERT_TRUE(std::holds_alternative<RegFile>(again));
  EXPECT_EQ(std::get<RegFile>(again).Value(RegRoot::kCurrentUser, kProfiles + odd + "\\Quake3",
                                           "Custom CFG"),
            (RegValue{RegValue::Type::kString, "SGC-x.cfg"}));
}

TEST_F(GameSpyCommandTest, ARegistryFailureIsReportedNotCalledASuccess) {
  registry.failure = ThingFailure("write", "the test registry", "No space left on device");
  const std::string failed =
      "message [Sigilcraft G2] Name not saved to GameSpy!\rCould not write the test registry: No "
      "space left on device.";
  EXPECT_EQ(Run(GameFolder::kQuake3, "Clan", "myname"),
            (EventLog{kAskProfile, kAskFile, "folder q3config", failed,
                      "quicksave /games/baseq3" + kSep + "SGC-myname.cfg"}));
  EXPECT_EQ(Run(GameFolder::kQuake, "Clan", "myname"),
            (EventLog{kAskProfile, kAskFile, "folder q1config",
                      "quicksave /games/id1" + kSep + "SGC-myname.cfg", failed}));
  // A store's failure on one of its files names that file.
  registry.failure = FileFailure("open", "x.reg", "Permission denied");
  EXPECT_EQ(Run(GameFolder::kQuake, "Clan", "myname").back(),
            "message [Sigilcraft G2] Name not saved to GameSpy!\rCould not open \"x.reg\": "
            "Permission denied.");
}

}  // namespace
}  // namespace sigil::app
