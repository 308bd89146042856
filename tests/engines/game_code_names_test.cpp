// SPDX-License-Identifier: MIT
// Names through real game code: Debian's ioquake3 dedicated server runs
// OpenArena's game library (from Debian's openarena-server, which
// scripts/deps.sh unpacks without its 420 MB of game data) and ioquake3's own
// baseq3 one, on a map this test writes. A config file sets each name as a
// server-info cvar, so the engine's Info_SetValueForKey judges it as a
// client's does; a client on the loopback then connects with what the engine
// kept, and the game logs the name ClientUserinfoChanged made of it. That
// name must be the in-game row's prediction.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/games/game_rules.h"
#include "support/game_rules_in_mode.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

extern char** environ;

namespace sigil {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// The smallest map ioquake3's CM_LoadMap takes (code/qcommon/cm_load.c: one
// shader, plane, node, leaf and model), with a worldspawn and a spawn point.
std::string SmallestMap() {
  auto put = [](std::string& out, std::initializer_list<std::int32_t> values) {
    for (std::int32_t v : values) {
      for (int b = 0; b < 4; ++b)
        out += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * b)) & 0xFF);
    }
  };
  auto floats = [&put](std::string& out, std::initializer_list<float> values) {
    for (float f : values) {
      std::int32_t bits = 0;
      std::memcpy(&bits, &f, 4);
      put(out, {bits});
    }
  };
  std::vector<std::string> lumps(17);
  lumps[0] = std::string(
                 "{\n\"classname\" \"worldspawn\"\n}\n{\n\"classname\" "
                 "\"info_player_deathmatch\"\n\"origin\" \"0 0 64\"\n}\n") +
             '\0';
  lumps[1] = std::string("textures/x") + std::string(54, '\0');
  put(lumps[1], {0, 1});
  floats(lumps[2], {0, 0, 1, 0});
  put(lumps[3], {0, -1, -1, -1024, -1024, -1024, 1024, 1024, 1024});
  put(lumps[4], {0, 0, -1024, -1024, -1024, 1024, 1024, 1024, 0, 0, 0, 0});
  floats(lumps[7], {-1024, -1024, -1024, 1024, 1024, 1024});
  put(lumps[7], {0, 0, 0, 0});
  std::string map = "IBSP";
  put(map, {46});
  std::string body;
  const int header = 8 + 17 * 8;
  for (std::string& lump : lumps) {
    while (lump.size() % 4 != 0) lump += '\0';
    put(map, {header + static_cast<int>(body.size()), static_cast<int>(lump.size())});
    body += lump;
  }
  return map + body;
}

class Socket {
 public:
  Socket() {
    fd_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof(local));
    timeval wait{0, 100'000};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
  }
  ~Socket() { close(fd_); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  [[nodiscard]] int Port() const {
    sockaddr_in local{};
    socklen_t size = sizeof(local);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &size);
    return ntohs(local.sin_port);
  }

  // Sends an out-of-band packet to the server until an answer starting with
  // `answer` comes back (the server limits how often it answers); the
  // answer without its four-byte marker, or "" after five seconds.
  std::string Ask(int port, const std::string& text, const std::string& answer) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      Send(port, text);
      char buffer[16384];
      ssize_t got = 0;
      while ((got = recv(fd_, buffer, sizeof(buffer), 0)) > 4) {
        const std::string reply(buffer + 4, static_cast<std::size_t>(got) - 4);
        if (reply.rfind(answer, 0) == 0) return reply;
      }
    }
    return {};
  }

  void Send(int port, const std::string& text) {
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    const std::string packet = "\xFF\xFF\xFF\xFF" + text;
    sendto(fd_, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&server),
           sizeof(server));
  }

 private:
  int fd_ = -1;
};

// The value of `key` in an info string ("\key\value\..."), or "".
std::string InfoValue(const std::string& info, const std::string& key) {
  const std::string marker = "\\" + key + "\\";
  const std::size_t at = info.find(marker);
  if (at == std::string::npos) return {};
  const std::size_t start = at + marker.size();
  return info.substr(start, info.find_first_of("\\\n", start) - start);
}

struct Game {
  const char* what;
  const GameRules* rules;
  std::string library;  // the game's native library
  // The game's text drawing: the colour a caret and `next` select, or -1.
  int (*code)(unsigned char next);
};

// Runs one server with `names` set as server-info cvars, connects one client
// per name and returns the name the game logged for each, by client number.
std::vector<std::string> NamesTheGameKept(const Game& game, const std::vector<std::string>& names) {
  TempFolder dir;
  const std::string folder = dir.File("base/sggame");
  std::filesystem::create_directories(folder + "/maps");
  WriteBytes(folder + "/maps/t.bsp", SmallestMap());
  WriteBytes(folder + "/default.cfg", "seta sv_hostname \"t\"\n");
  std::filesystem::create_symlink(game.library, folder + "/qagamex86_64.so");
  std::string config;
  for (std::size_t i = 0; i < names.size(); ++i) {
    config += "sets sg" + std::to_string(i) + " \"" + names[i] + "\"\n";
  }
  WriteBytes(folder + "/names.cfg", config);

  int port = 0;
  {
    const Socket probe;
    port = probe.Port();
  }
  const std::string log = dir.File("log.txt");
  const std::vector<std::string> argv = {
      testing_support::EnvironmentOr("SIGILCRAFT_IOQ3DED", "/usr/lib/ioquake3/ioq3ded"),
      "+set",
      "dedicated",
      "1",
      "+set",
      "net_enabled",
      "1",
      "+set",
      "net_ip",
      "127.0.0.1",
      "+set",
      "net_port",
      std::to_string(port),
      "+set",
      "fs_basepath",
      dir.File("base"),
      "+set",
      "fs_homepath",
      dir.File("home"),
      "+set",
      "com_basegame",
      "sggame",
      "+set",
      "vm_game",
      "0",
      "+set",
      "sv_pure",
      "0",
      "+set",
      "bot_enable",
      "0",
      "+set",
      "rconpassword",
      "sg",
      "+exec",
      "names.cfg",
      "+map",
      "t"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0) << args[0];
  if (spawned != 0) return {};

  // What the engine kept of each name in its server info.
  Socket asker;
  const std::string status = asker.Ask(port, "getstatus", "statusResponse");
  EXPECT_FALSE(status.empty()) << ReadBytes(log).value_or("");
  for (std::size_t i = 0; i < names.size() && !status.empty(); ++i) {
    const std::string name = InfoValue(status, "sg" + std::to_string(i));
    // A client of its own for each name: the server tells clients apart by
    // address and qport, and the game by their GUID.
    Socket client;
    // "challengeResponse <challenge> <ours> <protocol>"
    const std::string reply = client.Ask(port, "getchallenge 7", "challengeResponse ");
    const std::size_t from = std::strlen("challengeResponse ");
    const std::string challenge = reply.substr(from, reply.find(' ', from) - from);
    std::string userinfo = "\\challenge\\" + challenge + "\\qport\\" + std::to_string(100 + i) +
                           "\\protocol\\71\\cl_guid\\" + std::string(31, 'A') +
                           static_cast<char>('A' + i);
    if (!name.empty()) userinfo += "\\name\\" + name;
    // "CONNECT" in capitals: the server decompresses a packet that starts
    // "connect" (code/server/sv_main.c) but takes the command in any case.
    const std::string connected = client.Ask(port, "CONNECT \"" + userinfo + "\"", "");
    EXPECT_EQ(connected.rfind("connectResponse", 0), 0u) << connected;
  }
  asker.Send(port, "rcon sg quit");
  int exit_status = 0;
  for (int wait = 0; wait < 100 && waitpid(pid, &exit_status, WNOHANG) == 0; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (waitpid(pid, &exit_status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &exit_status, 0);
  }

  // "ClientUserinfoChanged: <client> n\<name>\t\..." (G_LogPrintf, which a
  // dedicated server prints).
  const std::string text = ReadBytes(log).value_or("");
  std::vector<std::string> kept(names.size(), "<missing>");
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string marker = "ClientUserinfoChanged: " + std::to_string(i) + " n\\";
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) continue;
    const std::size_t start = at + marker.size();
    kept[i] = text.substr(start, text.find("\\t\\", start) - start);
  }
  EXPECT_NE(text.find("ClientUserinfoChanged"), std::string::npos) << text;
  return kept;
}

// The glyphs a name shows, each "^<colour>" and byte, as the game draws it,
// starting in white.
std::string Drawn(const std::string& name, int (*code)(unsigned char)) {
  std::string text;
  int color = 7;
  for (std::size_t k = 0; k < name.size(); ++k) {
    const auto c = static_cast<unsigned char>(name[k]);
    if (c == '^' && k + 1 < name.size() && code(static_cast<unsigned char>(name[k + 1])) >= 0) {
      color = code(static_cast<unsigned char>(name[++k]));
      continue;
    }
    text += "^" + std::to_string(color) + name[k];
  }
  return text;
}

// The prediction in the same form; a name the game makes up ends in the
// client's number, which the row leaves out.
std::string Predicted(const GameRules* rules, const std::string& name, std::size_t client) {
  NameBytes bytes{name, std::vector<std::int8_t>(name.size(), 1)};
  const GameView view = ApplyRules(rules, bytes, "");
  std::string text;
  bool made_up = true;
  for (const ShownGlyph& glyph : view.shown()) {
    text += "^" + std::to_string(glyph.color) + static_cast<char>(glyph.byte);
    made_up = made_up && glyph.slot == 0;
  }
  if (made_up && view.verdict.find("Nameless") != std::string::npos) {
    for (char digit : std::to_string(client)) text += "^7" + std::string(1, digit);
  }
  return text;
}

std::vector<std::string> Names() {
  return {
      "^8Or^0Bl^3ack",  // OpenArena's ninth colour and black
      "^0Only^0Black",  // black letters only
      "A    B     C",   // runs of spaces
      "   ^1Lead",      // leading spaces
      "^1^2   ",        // nothing visible
      "^3\x8D\xC1x",    // bytes above 127
      "100%",           // a percent sign
      "^9Nine^^8A",     // not codes in OpenArena
      // 30 to 40 bytes, each of its own: OpenArena turns back a name another
      // player holds (G_admin_name_check, code/game/g_admin.c).
      "^2" + std::string(28, 'a'),
      "^2" + std::string(33, 'b'),
      "^2" + std::string(34, 'c'),
      "^2" + std::string(38, 'd'),
      "Back\\slash",  // refused by Info_SetValueForKey
      "Semi;colon",
  };
}

void CheckGame(const Game& game, const std::vector<std::string>& names) {
  // ctest names the library scripts/deps.sh unpacked: missing there, it is a
  // fault of the set-up, not a machine without the game.
  if (!std::filesystem::exists(game.library)) {
    if (std::getenv("SIGILCRAFT_OPENARENA_QAGAME") != nullptr) {
      FAIL() << "no game library at " << game.library << " (run scripts/deps.sh)";
    }
    GTEST_SKIP() << "no game library at " << game.library;
  }
  if (!std::filesystem::exists(
          testing_support::EnvironmentOr("SIGILCRAFT_IOQ3DED", "/usr/lib/ioquake3/ioq3ded"))) {
    GTEST_SKIP() << "no ioquake3 server";
  }
  // The server info holds about 250 bytes more than the games' own: four
  // names to a server.
  for (std::size_t first = 0; first < names.size(); first += 4) {
    const std::vector<std::string> batch(
        names.begin() + static_cast<std::ptrdiff_t>(first),
        names.begin() + static_cast<std::ptrdiff_t>(std::min(first + 4, names.size())));
    const std::vector<std::string> kept = NamesTheGameKept(game, batch);
    ASSERT_EQ(kept.size(), batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i) {
      EXPECT_EQ(Drawn(kept[i], game.code), Predicted(game.rules, batch[i], i))
          << game.what << ": " << batch[i] << " became " << kept[i];
    }
  }
}

TEST(GameCodeNamesTest, OpenArenaKeepsWhatItsRowPredicts) {
  // OpenArena's code/qcommon/q_shared.h Q_IsColorString: "^0" to "^8".
  CheckGame({"OpenArena", &kOpenArenaRules,
             testing_support::EnvironmentOr("SIGILCRAFT_OPENARENA_QAGAME",
                                            "/usr/lib/openarena-server/baseoa/qagamex86_64.so"),
             [](unsigned char next) { return next >= '0' && next <= '8' ? next - '0' : -1; }},
            Names());
}

TEST(GameCodeNamesTest, Ioquake3KeepsWhatItsRowPredicts) {
  // ioquake3's Q_IsColorString: a caret and a letter or digit; ColorIndex
  // keeps the low three bits.
  CheckGame({"ioquake3", &kQuake3Rules,
             testing_support::EnvironmentOr("SIGILCRAFT_IOQ3_QAGAME",
                                            "/usr/lib/ioquake3/baseq3/qagamex86_64.so"),
             [](unsigned char next) {
               const bool code = (next >= '0' && next <= '9') || (next >= 'a' && next <= 'z') ||
                                 (next >= 'A' && next <= 'Z');
               return code ? (next - '0') & 7 : -1;
             }},
            Names());
}

}  // namespace
}  // namespace sigil
