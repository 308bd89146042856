// SPDX-License-Identifier: MIT
#include "core/games/gamespy_entry.h"

#include "core/formats/reg_file.h"
#include "core/games/game_catalogue.h"
#include "core/text/cp1252.h"

namespace sigil {
namespace {

constexpr std::size_t kMaxFileName = 255;  // bytes, on every file system the games run on

}  // namespace

GameSpyGame GameSpyGameOf(GameFolder game) {
  // The modes whose game has no GameSpy entry grey the command.
  return GameOf(game).gamespy.value_or(GameSpyGame::kQuake3);
}

std::optional<std::string> GameSpyProfileKey(GameSpyGame game, std::string_view profile_utf8) {
  if (profile_utf8.empty()) return std::nullopt;
  std::optional<std::string> profile = Utf8ToCp1252(profile_utf8);
  if (!profile) return std::nullopt;
  std::string path = std::string(kGameSpyProfilesKey) + "\\" + *profile +
                     (game == GameSpyGame::kQuake3 ? "\\Quake3" : "\\QuakeWorld");
  if (CheckRegKeyPath(path)) return std::nullopt;
  return path;
}

std::optional<GameSpyScript> GameSpyScriptFor(std::string_view answer_utf8) {
  if (answer_utf8.empty()) return std::nullopt;
  if (answer_utf8.find("..") != std::string_view::npos) return std::nullopt;
  for (char c : answer_utf8) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return std::nullopt;
    if (std::string_view("/\\<>:\"|?*").find(c) != std::string_view::npos) return std::nullopt;
  }
  std::optional<std::string> answer = Utf8ToCp1252(answer_utf8);
  if (!answer) return std::nullopt;
  GameSpyScript script{"SGC-" + *answer + ".cfg", "SGC-" + std::string(answer_utf8) + ".cfg"};
  if (script.file_name.size() > kMaxFileName) return std::nullopt;
  if (CheckRegStringData(script.value_data)) return std::nullopt;
  return script;
}

}  // namespace sigil
