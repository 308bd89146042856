// SPDX-License-Identifier: MIT
#include "core/games/gamespy_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace sigil {
namespace {

TEST(GameSpyEntryTest, ProfileNamesTheKeyBelowProfiles) {
  EXPECT_EQ(GameSpyProfileKey(GameSpyGame::kQuake3, "Clan"),
            "Software\\GameSpy\\GameSpy 3D\\Profiles\\Clan\\Quake3");
  EXPECT_EQ(GameSpyProfileKey(GameSpyGame::kQuakeWorld, "Clan\\Sub"),
            "Software\\GameSpy\\GameSpy 3D\\Profiles\\Clan\\Sub\\QuakeWorld");
  // Used as typed: spaces, brackets, quotes; Windows-1252 letters become bytes.
  EXPECT_EQ(GameSpyProfileKey(GameSpyGame::kQuake3, " [x] \"=\" "),
            "Software\\GameSpy\\GameSpy 3D\\Profiles\\ [x] \"=\" \\Quake3");
  EXPECT_EQ(GameSpyProfileKey(GameSpyGame::kQuake3, "Zo\xC3\xAB"),
            "Software\\GameSpy\\GameSpy 3D\\Profiles\\Zo\xEB\\Quake3");
}

TEST(GameSpyEntryTest, ProfilesThatCannotBeAKeyAreRefused) {
  for (const std::string& profile :
       {std::string(), std::string("\\Clan"), std::string("Clan\\"), std::string("a\\\\b"),
        std::string("a\r\n[HKEY_LOCAL_MACHINE\\Evil]"), std::string("a\0b", 3),
        std::string("\xE6\x97\xA5"), std::string("\xC3"), std::string(256, 'p')}) {
    SCOPED_TRACE(profile);
    EXPECT_FALSE(GameSpyProfileKey(GameSpyGame::kQuake3, profile).has_value());
  }
}

TEST(GameSpyEntryTest, ScriptNameWrapsTheAnswer) {
  const auto plain = GameSpyScriptFor("myname");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->value_data, "SGC-myname.cfg");
  EXPECT_EQ(plain->file_name, "SGC-myname.cfg");
  EXPECT_EQ(GameSpyScriptFor("myname.cfg")->file_name, "SGC-myname.cfg.cfg");
  const auto accented = GameSpyScriptFor("Zo\xC3\xAB");
  ASSERT_TRUE(accented);
  EXPECT_EQ(accented->value_data, "SGC-Zo\xEB.cfg");
  EXPECT_EQ(accented->file_name, "SGC-Zo\xC3\xAB.cfg");
  EXPECT_TRUE(GameSpyScriptFor("a.b c=[d]'e'").has_value());
  EXPECT_TRUE(GameSpyScriptFor(std::string(247, 'f')).has_value());
}

TEST(GameSpyEntryTest, AnswersThatLeaveTheFolderOrBreakTheNameAreRefused) {
  for (const std::string& answer :
       {std::string(),         std::string("../x"),        std::string("..\\x"),
        std::string("a/b"),    std::string("/etc/passwd"), std::string("a\\b"),
        std::string(".."),     std::string("a..b"),        std::string("a:b"),
        std::string("a\"b"),   std::string("a<b"),         std::string("a>b"),
        std::string("a|b"),    std::string("a?b"),         std::string("a*b"),
        std::string("a\r\nb"), std::string("a\0b", 3),     std::string("\xE6\x97\xA5"),
        std::string("\xFF"),   std::string(248, 'f')}) {
    SCOPED_TRACE(answer);
    EXPECT_FALSE(GameSpyScriptFor(answer).has_value());
  }
}

}  // namespace
}  // namespace sigil
