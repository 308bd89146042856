// SPDX-License-Identifier: MIT
// Names saved by the program's own Save Name code, executed by real game
// engines: Debian's ioquake3 and DarkPlaces dedicated servers, headless, with
// no game data and no network. What the engine holds after running the file
// must be the name between the line's quotes, byte for byte.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/formats/name_script.h"
#include "core/games/game_rules.h"
#include "core/games/mode_catalogue.h"
#include "core/name/char_table.h"
#include "core/name/compact_codes.h"
#include "core/name/name_strip.h"
#include "core/text/color_scheme.h"
#include "core/text/darkplaces_text.h"
#include "platform/posix/name_script_file.h"
#include "support/game_rules_in_mode.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

extern char** environ;

namespace sigil {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// Runs the program with its output in `log`; true when it exited with 0.
bool RunEngine(const std::vector<std::string>& argv, const std::string& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The text between the first `before` and the last `after` on its line, or
// "<missing>".
std::string ValueAfter(const std::string& text, const std::string& before,
                       const std::string& after) {
  const std::size_t at = text.find(before);
  if (at == std::string::npos) return "<missing>";
  const std::size_t start = at + before.size();
  const std::size_t line_end = text.find('\n', start);
  const std::size_t end = text.rfind(after, line_end);
  if (end == std::string::npos || end < start) return "<missing>";
  return text.substr(start, end - start);
}

struct SavedName {
  std::string what;
  NameStrip strip;
  ModeSettings mode;
  std::string existing;  // the file's bytes before the save, if it exists
};

// Saves the name as Save Name does and returns what the line sets the name to:
// the raw source with the mode's closing text up to its quote.
std::string Save(const SavedName& name, const std::string& path) {
  if (!name.existing.empty()) WriteBytes(path, name.existing);
  const std::string line = MarkedNameLine(name.strip, name.mode);
  const FailureOr<platform::AppendOutcome> saved = platform::WriteNameScript(path, {line, line});
  EXPECT_TRUE(saved.ok()) << FailureMessage(saved.failure());
  const std::string suffix = name.mode.line_suffix.substr(0, name.mode.line_suffix.find('"'));
  return name.strip.ComposeRawSource(name.mode) + suffix;
}

ModeSettings Quake3(ColorCodes codes = ColorCodes::kEveryGlyph) {
  return {"^7", CodeStyle::kColored, "name \"", "^7\" //SGC G2 v6.0", GameFolder::kQuake3, codes};
}

ModeSettings QuakeWorld() {
  return {"", CodeStyle::kPlain, "name \"", "\" //SGC G2 v6.0", GameFolder::kQuake};
}

NameStrip Picked(std::initializer_list<int> cells, const CharTable& table, ModeSettings mode,
                 std::initializer_list<int> colors = {}) {
  NameStrip strip;
  const CharSheet sheet;
  auto color = colors.begin();
  for (int cell : cells) {
    if (color != colors.end()) mode.color_code = kQuake3Colors[*color++].code;
    (void)strip.PickCell(cell, table, sheet, mode);
  }
  return strip;
}

NameStrip Word(const std::string& text, const CharTable& table, const ModeSettings& mode) {
  NameStrip strip;
  const CharSheet sheet;
  for (char c : text) (void)strip.PickCell(static_cast<unsigned char>(c), table, sheet, mode);
  return strip;
}

constexpr const char* kExisting =
    "seta sv_hostname \"my server\"\r\nbind x \"say hi; say there\"\r\nseta r_gamma 1.2";

std::vector<SavedName> Quake3Names() {
  std::vector<SavedName> names;
  names.push_back({"plain text", Word("Player", Quake3Table(), Quake3()), Quake3(), ""});
  names.push_back(
      {"every colour, black too",
       Picked({65, 66, 67, 68, 69, 70, 71, 72}, Quake3Table(), Quake3(), {0, 1, 2, 3, 4, 5, 6, 7}),
       Quake3(), ""});
  names.push_back({"high bytes", Picked({0x80, 0xA9, 0xE9, 0xFE, 0x8D}, Quake3Table(), Quake3()),
                   Quake3(), ""});
  names.push_back({"compact",
                   Picked({65, 94, 55, 66, 32, 67}, Quake3Table(), Quake3(), {1, 1, 1, 1, 4, 4}),
                   Quake3(ColorCodes::kCompact), ""});
  std::vector<int> full;
  for (int i = 0; i < kSlotCount; ++i) full.push_back(0xA1 + i * 3);
  NameStrip full_strip;
  for (int cell : full) (void)full_strip.PickCell(cell, Quake3Table(), CharSheet(), Quake3());
  names.push_back({"25 glyphs", full_strip, Quake3(), ""});
  names.push_back(
      {"after other commands", Word("Tail", Quake3Table(), Quake3()), Quake3(), kExisting});
  return names;
}

std::vector<SavedName> QuakeNames() {
  std::vector<SavedName> names;
  names.push_back(
      {"plain text", Word("Player", QuakeEngineTable(), QuakeWorld()), QuakeWorld(), ""});
  names.push_back({"high bytes",
                   Picked({0x80, 0x9A, 0xC1, 0xE9, 0xFD, 0x8D}, QuakeEngineTable(), QuakeWorld()),
                   QuakeWorld(), ""});
  NameStrip full_strip;
  for (int i = 0; i < kSlotCount; ++i) {
    (void)full_strip.PickCell(0xC1 + i, QuakeEngineTable(), CharSheet(), QuakeWorld());
  }
  names.push_back({"25 glyphs", full_strip, QuakeWorld(), ""});
  names.push_back({"after other commands", Word("Tail", QuakeEngineTable(), QuakeWorld()),
                   QuakeWorld(), kExisting});
  return names;
}

// Runs the file `name` saves with ioquake3's dedicated server; returns the
// name cvar the engine then holds, and in `expected` the name between the
// line's quotes.
std::string HeldByIoquake3(const std::string& engine, const SavedName& name,
                           std::string& expected) {
  TempFolder dir;
  // A game folder of our own: the engine needs no data but a non-empty
  // default.cfg there. The dedicated server has no client, so it is told to
  // keep a name; writeconfig then writes it out byte for byte.
  const std::string game = dir.File("base/sgtest");
  std::filesystem::create_directories(game);
  WriteBytes(game + "/default.cfg", "seta name \"UnnamedPlayer\"\n");
  expected = Save(name, game + "/name.cfg");
  EXPECT_TRUE(RunEngine({engine,
                         "+set",
                         "dedicated",
                         "1",
                         "+set",
                         "net_enabled",
                         "0",
                         "+set",
                         "fs_basepath",
                         dir.File("base"),
                         "+set",
                         "fs_homepath",
                         dir.File("home"),
                         "+set",
                         "com_basegame",
                         "sgtest",
                         "+exec",
                         "name.cfg",
                         "+writeconfig",
                         "held.cfg",
                         "+quit"},
                        dir.File("log.txt")))
      << name.what << "\n"
      << ReadBytes(dir.File("log.txt")).value_or("");
  const std::string held = ReadBytes(dir.File("home/sgtest/held.cfg")).value_or("");
  return ValueAfter(held, "seta name \"", "\"");
}

TEST(EngineNamesTest, Ioquake3HoldsTheNameAsWritten) {
  const std::string engine =
      testing_support::EnvironmentOr("SIGILCRAFT_IOQ3DED", "/usr/lib/ioquake3/ioq3ded");
  if (!std::filesystem::exists(engine)) GTEST_SKIP() << "no ioquake3 server at " << engine;
  for (const SavedName& name : Quake3Names()) {
    std::string expected;
    EXPECT_EQ(HeldByIoquake3(engine, name, expected), expected) << name.what;
  }
}

// A strip whose slots hold these codes as they are, as an imported name can.
NameStrip Coded(std::initializer_list<std::string> codes) {
  NameStrip strip;
  const ModeSettings plain{"", CodeStyle::kPlain, "", ""};
  int k = 1;
  for (const std::string& code : codes) {
    strip.SelectSlot(k++);
    (void)strip.AddChar(Glyph{}, code, plain);
  }
  return strip;
}

// The glyphs a row shows, with their colours.
std::vector<std::pair<int, int>> Glyphs(const GameView& view) {
  std::vector<std::pair<int, int>> glyphs;
  for (const ShownGlyph& glyph : view.shown()) glyphs.emplace_back(glyph.byte, glyph.color);
  return glyphs;
}

// The in-game row reads a name line as ioquake3 does, where the line's
// quotes, semicolons and line ends cut or join the name: what it shows for
// the name equals what it shows for the name cvar the engine holds after
// running the line (that value written plainly).
TEST(EngineNamesTest, Ioquake3ReadsTheNameLineAsTheRowDoes) {
  const std::string engine =
      testing_support::EnvironmentOr("SIGILCRAFT_IOQ3DED", "/usr/lib/ioquake3/ioq3ded");
  if (!std::filesystem::exists(engine)) GTEST_SKIP() << "no ioquake3 server at " << engine;
  const SavedName names[] = {
      {"two stray quotes", Coded({"^7A", "\"", "^7B", "\"", "^7C"}), Quake3(), ""},
      {"high byte after a stray quote", Coded({"^7A", "\"", "\xE9", "^7B", "\"", "^7C"}), Quake3(),
       ""},
      {"semicolon in the quotes", Coded({"^7A", "^7;", "^7B"}), Quake3(), ""},
      {"semicolon after a stray quote", Coded({"^7A", "\"", ";", "^7B"}), Quake3(), ""},
      {"line feed", Coded({"^7A", "\n", "^7B"}), Quake3(), ""},
      {"carriage return", Coded({"^7A", "\r", "^7B"}), Quake3(), ""},
      {"a second name command", Coded({"^7A", "\n", "name \"^1B"}), Quake3(), ""},
  };
  for (const SavedName& name : names) {
    std::string unused;
    const std::string held = HeldByIoquake3(engine, name, unused);
    const GameView row =
        ApplyRules(&kQuake3Rules, WrittenNameBytes(name.strip, name.mode), name.mode.line_suffix);
    const NameBytes plain{held, std::vector<std::int8_t>(held.size(), 1)};
    const GameView engine_row = ApplyRules(&kQuake3Rules, plain, "");
    EXPECT_EQ(Glyphs(row), Glyphs(engine_row)) << name.what << ": the engine holds " << held;
  }
}

TEST(EngineNamesTest, DarkPlacesHoldsTheNameAsWritten) {
  const std::string engine =
      testing_support::EnvironmentOr("SIGILCRAFT_DARKPLACES", "/usr/games/darkplaces-server");
  if (!std::filesystem::exists(engine)) GTEST_SKIP() << "no DarkPlaces server at " << engine;
  for (const SavedName& name : QuakeNames()) {
    TempFolder dir;
    std::filesystem::create_directories(dir.File("id1"));
    const std::string expected = Save(name, dir.File("id1/name.cfg"));
    // Its terminal recoding off, the console prints the cvar's bytes as held.
    ASSERT_TRUE(
        RunEngine({engine, "-basedir", dir.path(), "-nohome", "+sys_specialcharactertranslation",
                   "0", "+sys_colortranslation", "2", "+exec", "name.cfg", "+_cl_name", "+quit"},
                  dir.File("log.txt")))
        << name.what;
    const std::string log = ReadBytes(dir.File("log.txt")).value_or("");
    EXPECT_EQ(ValueAfter(log, "\"_cl_name\" is \"", "\" ["), expected) << name.what << "\n" << log;
  }
}

// Xonotic names in true colour, each written by the program's own config line
// (seta _cl_name "...") into a .cfg that DarkPlaces' server runs with exec:
// the cvar it then holds must be the name's bytes, colour codes, dollar
// signs, quotes and UTF-8 included.
TEST(EngineNamesTest, DarkPlacesReadsXonoticNamesByteForByte) {
  const std::string engine =
      testing_support::EnvironmentOr("SIGILCRAFT_DARKPLACES", "/usr/games/darkplaces-server");
  if (!std::filesystem::exists(engine)) GTEST_SKIP() << "no DarkPlaces server at " << engine;
  using darkplaces::CodeEmission;
  using darkplaces::ComposeText;
  using darkplaces::ConcharsCodePoint;
  using darkplaces::DrawnGlyph;
  using darkplaces::TextColor;
  std::vector<DrawnGlyph> sixty;
  for (int k = 0; k < 60; ++k) {
    sixty.push_back({ConcharsCodePoint(k % 2 ? 0x80 + k : 'A' + k % 26),
                     TextColor::Rgb12((k * 0x111 + 0x0F0) & 0xFFF)});
  }
  const struct Name {
    std::string what;
    std::string bytes;
  } names[] = {
      {"plain text", "Player"},
      {"the ten palette codes", "^0A^1B^2C^3D^4E^5F^6G^7H^8I^9J"},
      {"^x colours in both cases", "^xF80Hot^x0af cool^xAbC!"},
      {"malformed ^x", "^xG12 ^x1^7 ^x"},
      {"dollar signs, one before a cvar's name", "Ca$h $ $$ ${x} $fraglimit$"},
      {"quotes, backslashes, semicolon, comment", "a\"b\\c\\; // d\\"},
      {"high conchars glyphs as U+E0xx",
       ComposeText({{ConcharsCodePoint(0x8D), TextColor::Palette(1)},
                    {ConcharsCodePoint(0xC1), TextColor::Rgb12(0x0AF)},
                    {ConcharsCodePoint(0x00), TextColor::Palette(7)},
                    {ConcharsCodePoint(0xFF), TextColor::Palette(3)}},
                   CodeEmission::kCompact)},
      {"60 glyphs, a colour each", ComposeText(sixty, CodeEmission::kEveryGlyph)},
  };
  for (const Name& name : names) {
    TempFolder dir;
    std::filesystem::create_directories(dir.File("id1"));
    const std::optional<std::string> line = darkplaces::NameCvarLine(name.bytes);
    ASSERT_TRUE(line) << name.what;
    WriteBytes(dir.File("id1/name.cfg"), *line + "\n");
    ASSERT_TRUE(RunEngine({engine, "-basedir", dir.path(), "-nohome", "+utf8_enable", "1",
                           "+sys_specialcharactertranslation", "0", "+sys_colortranslation", "2",
                           "+exec", "name.cfg", "+_cl_name", "+quit"},
                          dir.File("log.txt")))
        << name.what;
    const std::string log = ReadBytes(dir.File("log.txt")).value_or("");
    EXPECT_EQ(ValueAfter(log, "\"_cl_name\" is \"", "\" ["), name.bytes) << name.what << "\n"
                                                                         << *line << "\n"
                                                                         << log;
  }
}

// The Xonotic mode's own names: picked glyphs in palette and "^xRGB" colours,
// written as QuickSave writes them (the mode's line, its quoting and
// compact codes) into a .cfg that DarkPlaces' server runs: _cl_name holds the
// Raw Source byte for byte.
TEST(EngineNamesTest, DarkPlacesReadsTheXonoticModesSavedLines) {
  const std::string engine =
      testing_support::EnvironmentOr("SIGILCRAFT_DARKPLACES", "/usr/games/darkplaces-server");
  if (!std::filesystem::exists(engine)) GTEST_SKIP() << "no DarkPlaces server at " << engine;
  const ModeEntry& entry = ModeOf(GameMode::kXonotic);
  ModeSettings mode{"^7", CodeStyle::kColored, std::string(entry.line_prefix),
                    std::string(entry.line_suffix), GameFolder::kXonotic};
  mode.scheme = &SchemeOf(entry.scheme);
  mode.encoding = TextEncoding::kUtf8;
  mode.quoting = entry.quoting;
  const auto name = [&](std::initializer_list<std::pair<int, int>> glyphs, ColorCodes codes) {
    ModeSettings picked = mode;
    picked.color_codes = codes;
    NameStrip strip;
    for (const auto& [cell, color] : glyphs) {
      picked.color_code = picked.scheme->CodeOf(color);
      (void)strip.PickCell(cell, DarkPlacesTable(), CharSheet(), picked);
    }
    return SavedName{"", strip, picked, ""};
  };
  std::vector<std::pair<int, int>> full;
  for (int k = 0; k < kSlotCount; ++k)
    full.emplace_back(k % 2 ? 0x80 + k : 'a' + k, kRgbColor + k * 0x123);
  const std::pair<std::string, SavedName> names[] = {
      {"palette",
       name({{'X', 1}, {'o', 4}, {'n', 8}, {'^', 9}, {'$', 0}}, ColorCodes::kEveryGlyph)},
      {"rgb, compact", name({{'A', kRgbColor + 0xF80},
                             {'B', kRgbColor + 0xF80},
                             {'$', 7},
                             {'x', kRgbColor + 0x0AF},
                             {'"', 2},
                             {'\\', 2}},
                            ColorCodes::kCompact)},
      {"conchars glyphs",
       name({{0x00, 7}, {0x8D, 1}, {0xC1, kRgbColor + 0xABC}, {0xFF, 3}}, ColorCodes::kCompact)},
      {"25 glyphs, a colour each", name({}, ColorCodes::kEveryGlyph)},
  };
  for (auto [what, saved] : names) {
    if (saved.strip.EndSlot() == 1) {
      ModeSettings picked = saved.mode;
      for (const auto& [cell, color] : full) {
        picked.color_code = picked.scheme->CodeOf(color);
        (void)saved.strip.PickCell(cell, DarkPlacesTable(), CharSheet(), picked);
      }
    }
    TempFolder dir;
    std::filesystem::create_directories(dir.File("id1"));
    (void)Save(saved, dir.File("id1/name.cfg"));
    ASSERT_TRUE(RunEngine({engine, "-basedir", dir.path(), "-nohome", "+utf8_enable", "1",
                           "+sys_specialcharactertranslation", "0", "+sys_colortranslation", "2",
                           "+exec", "name.cfg", "+_cl_name", "+quit"},
                          dir.File("log.txt")))
        << what;
    const std::string log = ReadBytes(dir.File("log.txt")).value_or("");
    EXPECT_EQ(ValueAfter(log, "\"_cl_name\" is \"", "\" ["), saved.strip.raw_source())
        << what << "\n"
        << ReadBytes(dir.File("id1/name.cfg")).value_or("") << "\n"
        << log;
  }
}

// Import reads a name line's quoted argument as the console runs it: for
// lines written by hand, with $ expansions of cvars that do not exist and
// backslashes, the name import reads is the one DarkPlaces' server holds
// (its default, "player", when the line runs nothing).
TEST(EngineNamesTest, DarkPlacesHoldsTheNameImportReads) {
  const std::string engine =
      testing_support::EnvironmentOr("SIGILCRAFT_DARKPLACES", "/usr/games/darkplaces-server");
  if (!std::filesystem::exists(engine)) GTEST_SKIP() << "no DarkPlaces server at " << engine;
  const std::string_view arguments[] = {
      "\"$$\"",
      "\"a$\"",
      "\"$ a\"",
      "\"$nosuchcvar\"",
      "\"${nosuchcvar}x\"",
      "\"${nosuchcvar ?}x\"",
      "\"${nosuchcvar !}x\"",
      "\"${nosuch$$\"",
      "\"a\\qb\"",
      "\"a\\\\\"",
      "\"a\\\"b\"",
      "\"abc",
      "\"a;b // c\"",
  };
  for (const std::string_view argument : arguments) {
    TempFolder dir;
    std::filesystem::create_directories(dir.File("id1"));
    WriteBytes(dir.File("id1/name.cfg"), "seta _cl_name " + std::string(argument) + "\n");
    ASSERT_TRUE(RunEngine({engine, "-basedir", dir.path(), "-nohome", "+utf8_enable", "1",
                           "+sys_specialcharactertranslation", "0", "+sys_colortranslation", "2",
                           "+exec", "name.cfg", "+_cl_name", "+quit"},
                          dir.File("log.txt")))
        << argument;
    const std::string log = ReadBytes(dir.File("log.txt")).value_or("");
    EXPECT_EQ(ValueAfter(log, "\"_cl_name\" is \"", "\" ["),
              darkplaces::UnquoteConsoleArgument(argument).value_or("player"))
        << argument << "\n"
        << log;
  }
}

}  // namespace
}  // namespace sigil
