// SPDX-License-Identifier: MIT
// Wolfenstein: Enemy Territory's rules for a name, as ET: Legacy runs it: its
// client's Info_SetValueForKey, ClientConnect's and ClientUserinfoChanged's
// checks, ClientCleanName and the text drawing, read with the Enemy Territory
// scheme's codes.

#include <string>

#include "core/games/game_rules.h"
#include "core/games/rules/steps.h"

namespace sigil {
namespace rules {
namespace {

// ETL src/game/g_local.h:228 MAX_NETNAME 36 (and q_shared.h:512
// MAX_NAME_LENGTH 36).
constexpr int kEnemyTerritoryNetname = 36;

// ETL src/qcommon/q_shared.h:911 Q_IsColorString: a caret and any byte but
// NUL and a caret that is printable (isgraph) or above 127, the Enemy
// Territory scheme's codes. The text drawing (src/cgame/cg_drawtools.c:1434)
// takes "^*" back to the text's own colour, white in a name.
int DrawnColor(const ColorScheme& scheme, unsigned char next) {
  if (next == '*') return kWhite;
  return scheme.ColorOfCode(static_cast<char>(next));
}

GameView EnemyTerritory(const NameBytes& name, std::string_view /*line_suffix*/,
                        const ColorScheme& scheme) {
  GameView view;
  // With no name in the userinfo, ClientConnect (ETL src/game/g_client.c:2331)
  // turns the player away: "Bad name: Name is empty".
  if (const std::size_t refused = ClientRefuses(name); refused != std::string::npos) {
    view.fate = NameFate::kRefused;
    view.verdict = "ET: Legacy refuses " + std::string(NameOfRefused(name.bytes[refused])) +
                   " in a name: the server turns a player with no name away";
    return view;
  }
  // ClientConnect (g_client.c:2335) turns away, and ClientUserinfoChanged
  // (g_client.c:1877) kicks, a player whose name has 36 bytes or more ("Name
  // too long"). A server with g_extendedNames 0 also kicks for bytes below 32
  // or above 127 (g_client.c:1884); its default is 1 (src/game/g_cvars.c:649).
  if (name.bytes.size() >= kEnemyTerritoryNetname) {
    view.fate = NameFate::kRefused;
    view.verdict = "kicked: " + std::to_string(name.bytes.size()) +
                   " bytes, ET: Legacy kicks a player whose name has 36 or more";
    return view;
  }

  std::string changes;
  const NameBytes read = ReadOverTheNetwork(name, false, changes);
  // ClientCleanName (ETL src/game/g_client.c:1487), step by step; it keeps
  // outSize - 1 = 35 bytes.
  constexpr int kLimit = kEnemyTerritoryNetname - 1;
  const std::string_view in = read.bytes;
  Held out;
  int colorless = 0;
  int spaces = 0;
  bool dropped_leading = false;
  bool dropped_spaces = false;
  bool dropped_caret = false;
  bool cut = false;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const auto c = static_cast<unsigned char>(in[i]);
    if (out.size == 0 && c == ' ') {  // :1508 "don't allow leading spaces"
      dropped_leading = true;
      continue;
    }
    if (c == '^') {
      // :1514 a caret takes the next byte with it, whatever it is; a caret
      // at the end is dropped.
      if (i + 1 == in.size()) {
        dropped_caret = true;
        break;
      }
      if (out.size > kLimit - 2) {
        cut = true;
        break;
      }
      out.Push(c, name.slot_of[i]);
      ++i;
      out.Push(static_cast<unsigned char>(in[i]), name.slot_of[i]);
      continue;
    }
    if (c == ' ') {  // :1535 "don't allow too many consecutive spaces"
      if (++spaces > 3) {
        dropped_spaces = true;
        continue;
      }
    } else {
      spaces = 0;
    }
    if (out.size > kLimit - 1) {
      cut = true;
      break;
    }
    out.Push(c, name.slot_of[i]);
    ++colorless;
  }
  // :1560 "don't allow empty names"
  if (out.size == 0 || colorless == 0) {
    view.fate = NameFate::kChanged;
    view.verdict = "nothing left to show: the player is called UnnamedPlayer";
    ShowText(view, "UnnamedPlayer");
    return view;
  }

  Draw(view, out, [&scheme](unsigned char next) { return DrawnColor(scheme, next); });
  if (dropped_leading) AppendClause(changes, "ET: Legacy drops leading spaces");
  if (dropped_spaces) AppendClause(changes, "ET: Legacy keeps three spaces in a row");
  if (dropped_caret) AppendClause(changes, "ET: Legacy drops the caret at the end");
  ConcludeInBytes(view, changes, cut, LastSlot(out), static_cast<int>(in.size()),
                  "ET: Legacy keeps", kLimit, out.size);
  return view;
}

}  // namespace
}  // namespace rules

namespace {
constexpr std::string_view kEnemyTerritoryReplacements[] = {"UnnamedPlayer"};
constexpr std::string_view kEnemyTerritorySources[] = {
    "ETL src/qcommon/q_shared.c Info_SetValueForKey",
    "ETL src/qcommon/q_shared.h Q_IsColorString, ColorIndex",
    "ETL src/qcommon/msg.c MSG_ReadString",
    "ETL src/game/g_client.c ClientConnect, ClientUserinfoChanged, ClientCleanName",
    "ETL src/cgame/cg_drawtools.c",
};
}  // namespace

const GameRules kEnemyTerritoryRules = {
    .game = "Wolfenstein: Enemy Territory (ET: Legacy)",
    .apply = rules::EnemyTerritory,
    .name_bytes = rules::kEnemyTerritoryNetname - 1,
    .shown_characters = 0,
    .replacement_names = kEnemyTerritoryReplacements,
    .sources = kEnemyTerritorySources,
};

}  // namespace sigil
