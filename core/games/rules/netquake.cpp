// SPDX-License-Identifier: MIT
// The rules of id's Quake engine for a name (WinQuake), as Hexen II's engine
// keeps them: the console line (Cbuf_Execute, COM_Parse), Host_Name_f, the
// signon's name command at each map change, and the scoreboard.

#include <string>

#include "core/games/game_rules.h"
#include "core/games/rules/steps.h"

namespace sigil {
namespace rules {
namespace {

// Host_Name_f (H2 Host_cmd.c; WinQuake/host_cmd.c before it) ends the new
// name at its sixteenth byte ("newName[15] = 0").
constexpr int kNetQuakeName = 15;

// What Host_Name_f (H2 Host_cmd.c) makes of one name command: the word after
// the command's name, or with more words Cmd_Args(), the rest of the command
// from the first of them, quotes and all; cut to 15 bytes, then at a brace
// ("Illegal char in name removed!").
struct HexenName {
  Held held;
  int written = 0;    // bytes before the cut to 15
  int brace = -1;     // where in the text a brace ended it, or -1
  bool rest = false;  // took the rest of the command
  bool open = false;  // the word's quotes ran on past the command's end
};

HexenName HostName(const Held& text, Span command, const Words& words) {
  HexenName name;
  name.rest = words.argc > 2;
  name.open = words.open == 1 && !name.rest;
  const Span taken = name.rest ? Span{words.args, command.end} : words.argv[1];
  name.written = taken.end - taken.begin;
  int end = std::min(taken.end, taken.begin + kNetQuakeName);
  for (int i = taken.begin; i < end; ++i) {
    if (text.bytes[i] == '{') {
      name.brace = i;
      end = i;
    }
  }
  name.held.Append(text, taken.begin, end);
  return name;
}

GameView NetQuake(const NameBytes& name, std::string_view line_suffix,
                  const ColorScheme& /*scheme*/) {
  GameView view;
  const Held line = NameLine(name, line_suffix);
  const int name_end = NameEnd(name);

  // The commands on the line, run in turn (Cbuf_Execute, H2 CMD.C); each
  // name command sets the _cl_name cvar (Host_Name_f).
  HexenName cvar;
  std::string changes;
  for (int begin = 0; begin <= line.size;) {
    const int end = QuakeCommandEnd(line, begin);
    const Words words = QuakeWords(line, {begin, end});
    if (words.argc >= 2 && IsNameWord(line, words.argv[0], true)) {
      cvar = HostName(line, {begin, end}, words);
      if (begin > 0) {
        AppendClause(changes, "sets the name again after " + ByteInSlot(line, begin - 1));
      } else if (cvar.rest) {
        const int quote = StrayQuote(line, kNameStart, end);
        AppendClause(changes, "reads on past " +
                                  (quote >= 0 ? ByteInSlot(line, quote) : std::string("a word")) +
                                  " to the end of the line, quotes and all");
      } else if (words.argv[1].end < name_end) {
        AppendClause(changes, "ends the name at " + ByteInSlot(line, words.argv[1].end));
      }
      if (begin == 0 && end < name_end && words.argv[1].end != end) {
        AppendClause(changes, ByteInSlot(line, end) + " ends the command");
      }
      if (cvar.open) {
        AppendClause(changes, ByteInSlot(line, end) +
                                  " leaves the name's quotes open: the result depends on the line "
                                  "before");
      }
      if (cvar.brace >= 0)
        AppendClause(changes, "ends the name at " + ByteInSlot(line, cvar.brace));
    }
    begin = end + 1;
  }

  // At every sign-on, so after every map change, CL_SignonReply (H2
  // CL_MAIN.C) sends the cvar as name "<_cl_name>" plus a line feed. The
  // server reads it with MSG_ReadString (COMMON.C), which ends the string at
  // a byte 0xFF as at the end (MSG_ReadChar gives it as -1), and runs it with
  // Cmd_ExecuteString (SV_ReadClientMessage, SV_USER.C): no command buffer, so
  // no semicolon splits it, and Host_Name_f reads it again.
  Held signon;
  for (char c : kNameCommand) signon.Push(static_cast<unsigned char>(c), 0);
  int ff = -1;
  for (int i = 0; i < cvar.held.size; ++i) {
    if (cvar.held.bytes[i] == 0xFF) {
      ff = i;
      break;
    }
    signon.Push(cvar.held.bytes[i], cvar.held.slot_of[i]);
  }
  if (ff < 0) {
    signon.Push('"', 0);
    signon.Push('\n', 0);
  } else {
    AppendClause(changes, "ends the name at the byte 0xFF in slot " +
                              std::to_string(cvar.held.slot_of[ff]) +
                              " when it reaches the server");
  }
  const Words words = QuakeWords(signon, {0, signon.size});
  const HexenName server = HostName(signon, {0, signon.size}, words);
  if (server.held.View() != cvar.held.View() && ff < 0) {
    AppendClause(changes, "reads the name again at every map change, and the quotes split it anew");
  }
  if (server.open) {
    AppendClause(changes,
                 "a map change leaves the name's quotes open: the result depends on the line "
                 "before");
  }

  // The scoreboard (Sbar_DeathmatchOverlay, H2 Sbar.c) leaves out a player
  // whose name is empty.
  if (server.held.size == 0) {
    view.fate = NameFate::kChanged;
    view.verdict = "nothing left to show: the scoreboard leaves the player out";
    AppendClause(view.verdict, changes);
    return view;
  }
  ShowHeld(view, server.held);
  Conclude(view, changes, cvar.written > kNetQuakeName || server.written > kNetQuakeName,
           cvar.written, server.held.size, {"Hexen II", "Hexen II keeps", kNetQuakeName});
  return view;
}

}  // namespace
}  // namespace rules

namespace {
constexpr std::string_view kNetQuakeSources[] = {
    "WinQuake cmd.c Cbuf_Execute",     "WinQuake common.c COM_Parse",
    "WinQuake host_cmd.c Host_Name_f", "H2MP/code Host_cmd.c Host_Name_f",
    "H2MP/code CMD.C, COMMON.C",       "H2MP/code Sbar.c Sbar_DeathmatchOverlay",
};
}  // namespace

const GameRules kNetQuakeRules = {
    .game = "Quake and Hexen II (id's WinQuake engine, Raven's Hexen II)",
    .apply = rules::NetQuake,
    .name_bytes = rules::kNetQuakeName,
    .shown_characters = 0,
    .replacement_names = {},
    .sources = kNetQuakeSources,
};

}  // namespace sigil
