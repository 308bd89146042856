// SPDX-License-Identifier: MIT
// OpenArena's rules for a name: its client's Info_SetValueForKey, the
// server's reading of the userinfo, its game code's ClientCleanName and the
// scoreboard's colours, read with the OpenArena scheme's codes.

#include <string>

#include "core/games/game_rules.h"
#include "core/games/rules/steps.h"

namespace sigil {
namespace rules {
namespace {

// OA code/game/g_local.h:245 MAX_NETNAME 36, the size of netname that
// ClientUserinfoChanged (g_client.c:1115) hands to ClientCleanName: 35 bytes.
constexpr int kOpenArenaNetname = 36;

// OA code/qcommon/q_shared.h:369 Q_IsColorString: "^0" to "^8", the
// OpenArena scheme's codes.
bool IsCode(const ColorScheme& scheme, unsigned char next) {
  return scheme.ColorOfCode(static_cast<char>(next)) != kNotACode;
}

bool IsAlphanumeric(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// OA code/qcommon/q_shared.c:879 Q_CleanStr: drops every colour code and
// every byte outside 0x20 to 0x7E, and goes again while it dropped a code.
Held CleanStr(Held text, const ColorScheme& scheme) {
  bool had_color = true;
  while (had_color) {
    had_color = false;
    Held out;
    for (int k = 0; k < text.size; ++k) {
      const unsigned char c = text.bytes[k];
      if (c == '^' && k + 1 < text.size && IsCode(scheme, text.bytes[k + 1])) {
        had_color = true;
        ++k;
      } else if (c >= 0x20 && c <= 0x7E) {
        out.Push(c, text.slot_of[k]);
      }
    }
    text = out;
  }
  return text;
}

GameView OpenArena(const NameBytes& name, std::string_view /*line_suffix*/,
                   const ColorScheme& scheme) {
  GameView view;
  // With no name in the userinfo, ClientCleanName gets "" and calls the
  // player "Nameless" and their client number (g_client.c:1024).
  if (const std::size_t refused = ClientRefuses(name); refused != std::string::npos) {
    view.fate = NameFate::kRefused;
    view.verdict = "OpenArena refuses " + std::string(NameOfRefused(name.bytes[refused])) +
                   " in a name: the player is called Nameless and a number";
    ShowText(view, "Nameless");
    return view;
  }

  std::string changes;
  const NameBytes read = ReadOverTheNetwork(name, true, changes);
  // ClientCleanName (OA code/game/g_client.c:967), step by step.
  const std::string_view in = read.bytes;
  std::size_t i = 0;
  while (i < in.size() && in[i] == ' ') ++i;  // :972 "discard leading spaces"
  const bool dropped_leading = i > 0;
  Held out;
  int colorless = 0;
  int spaces = 0;
  int not_black = 0;
  bool black = false;
  bool dropped_spaces = false;
  for (; i < in.size() && out.size < kOpenArenaNetname - 1; ++i) {
    const auto c = static_cast<unsigned char>(in[i]);
    if (c == ' ') {
      // :979 "don't allow too many consecutive spaces": a fourth is skipped.
      if (spaces > 2) {
        dropped_spaces = true;
        continue;
      }
      ++spaces;
    } else if (out.size > 0 && out.bytes[out.size - 1] == '^') {
      if (IsCode(scheme, c)) {
        // :986-998 a colour code; black is kept (the code that dropped it is
        // commented out) but letters after it do not count as visible.
        --colorless;
        black = c == '0';
      } else {
        spaces = 0;
        ++colorless;
      }
    } else {
      spaces = 0;
      ++colorless;
      // :1009 a letter or digit drawn in a colour other than black.
      if (!black && IsAlphanumeric(c)) ++not_black;
    }
    out.Push(c, name.slot_of[i]);
  }
  const bool cut = i < in.size();

  // :1018 "There was none not-black alphanum chars. Remove all colors"
  bool cleaned = false;
  if (not_black < 1) {
    const Held clean = CleanStr(out, scheme);
    cleaned = clean.size != out.size;
    out = clean;
  }
  // :1022 "don't allow empty names"
  if (out.size == 0 || colorless == 0) {
    view.fate = NameFate::kChanged;
    view.verdict = "nothing left to show: the player is called Nameless and a number";
    ShowText(view, "Nameless");
    return view;
  }

  // The game's text drawing reads the same codes (Q_IsColorString, ColorIndex).
  Draw(view, out,
       [&scheme](unsigned char next) { return int{scheme.ColorOfCode(static_cast<char>(next))}; });
  if (dropped_leading) AppendClause(changes, "OpenArena drops leading spaces");
  if (dropped_spaces) AppendClause(changes, "OpenArena keeps three spaces in a row");
  if (cleaned) {
    AppendClause(changes,
                 "no letter or digit outside black: OpenArena drops the colours and the "
                 "bytes outside ASCII");
  }
  ConcludeInBytes(view, changes, cut, LastSlot(out), static_cast<int>(in.size()), "OpenArena keeps",
                  kOpenArenaNetname - 1, out.size);
  return view;
}

}  // namespace
}  // namespace rules

namespace {
constexpr std::string_view kOpenArenaReplacements[] = {"Nameless"};
constexpr std::string_view kOpenArenaSources[] = {
    "OA code/qcommon/q_shared.c Info_SetValueForKey, Q_CleanStr",
    "OA code/qcommon/q_shared.h Q_IsColorString, ColorIndex",
    "ioquake3 code/qcommon/msg.c MSG_ReadString",
    "OA code/game/g_client.c ClientCleanName, ClientUserinfoChanged",
    "OA code/game/g_local.h MAX_NETNAME",
};
}  // namespace

const GameRules kOpenArenaRules = {
    .game = "OpenArena (its own game code on the ioquake3 engine)",
    .apply = rules::OpenArena,
    .name_bytes = rules::kOpenArenaNetname - 1,
    .shown_characters = 0,
    .replacement_names = kOpenArenaReplacements,
    .sources = kOpenArenaSources,
};

}  // namespace sigil
