// SPDX-License-Identifier: MIT
// Quake II's rules for a name: the console line (Cbuf_Execute,
// Cmd_MacroExpandString, Cmd_TokenizeString), the userinfo, the game's
// ClientUserinfoChanged and the scoreboards, which draw bytes above 127 from
// the font's other half.

#include <algorithm>
#include <string>

#include "core/games/game_rules.h"
#include "core/games/rules/steps.h"

namespace sigil {
namespace rules {
namespace {

// game/g_local.h (Q2): client_persistant_t holds char netname[16], which
// ClientUserinfoChanged (game/p_client.c) fills with strncpy(..., sizeof-1):
// the game keeps 15.
constexpr int kQuake2Netname = 15;
// SCR_ExecuteLayoutString (Q2 client/cl_scrn.c) draws the CTF scoreboard's
// "ctf" blocks (ctf/g_ctf.c, CTFScoreboardMessage) with "%-12.12s".
constexpr int kQuake2CtfName = 12;

// Cmd_MacroExpandString (Q2 qcommon/cmd.c), which Cmd_TokenizeString runs
// first: outside quotes, "$word" becomes the value of the cvar called word
// (the word read by COM_Parse). The row cannot know cvars' values and takes
// each as empty: "$word" just goes. A command left with an odd number of double quotes is
// discarded ("Line has unmatched quote, discarded."). False when discarded.
bool Quake2Expand(const Held& line, Span command, Held& out) {
  out.size = 0;
  out.Append(line, command.begin, command.end);
  bool quoted = false;
  for (int i = 0; i < out.size; ++i) {
    if (out.bytes[i] == '"') quoted = !quoted;
    if (quoted || out.bytes[i] != '$') continue;
    const Parsed word = ComParse(out, i + 1, out.size);
    if (!word.found) continue;
    Erase(out, i, std::min(word.next, out.size));
    --i;
  }
  return !quoted;
}

// DrawAltString (Q2 client/console.c) flips the high bit of every byte it
// draws: the deathmatch scoreboard's "client" blocks (game/p_hud.c,
// DeathmatchScoreboardMessage) show each name so, in the second charset.
void ToAltCharset(GameView& view) {
  for (int i = 0; i < view.glyph_count; ++i) view.glyphs[i].byte ^= 0x80;
}

// Today's Quake II servers run Q2PRO (github.com/skullernet/q2pro, read at
// 3aa0d40). The userinfo reaches them as id's client builds it, high bits
// cleared (Info_SetValueForKey above), so the high-bit names pass; at connect
// parse_userinfo (src/server/main.c:845) refuses a userinfo that
// Info_Validate (src/shared/shared.c:1099) finds malformed (a byte outside
// 32 to 126, a double quote, a semicolon, or keys and values out of step),
// then a name whose first 15 bytes (MAX_CLIENT_NAME 16) hold nothing but
// blanks (COM_IsWhite).
constexpr std::string_view kQ2proMalformed =
    "Q2PRO servers refuse the connection (\"Malformed userinfo string\")";
constexpr std::string_view kQ2proNoName =
    "Q2PRO servers refuse the connection (\"Please set your name before connecting\")";

bool Q2proFindsWhite(const Held& info) {
  for (int i = 0; i < std::min(info.size, 15); ++i) {
    if (info.bytes[i] > ' ' && info.bytes[i] < 127) return false;
  }
  return true;
}

// Adds what Q2PRO does where it turns the player away; a name id's game
// keeps is then not kept.
void AddQ2pro(GameView& view, std::string_view clause) {
  AppendClause(view.verdict, clause);
  if (view.fate == NameFate::kKept) view.fate = NameFate::kChanged;
}

GameView Quake2Scoreboard(GameView view) {
  ToAltCharset(view);
  return view;
}

GameView Quake2(const NameBytes& name, std::string_view line_suffix,
                const ColorScheme& /*scheme*/) {
  GameView view;
  const Held line = NameLine(name, line_suffix);
  const int name_end = NameEnd(name);

  // The commands on the line, run in turn. name is a cvar: Cvar_Command
  // (qcommon/cvar.c) sets it to the first word after the command's name.
  Held value;
  Held command;
  bool named = false;
  int first_end = 0;
  std::string changes;
  for (int begin = 0; begin <= line.size;) {
    const int end = QuakeCommandEnd(line, begin);
    if (!Quake2Expand(line, {begin, end}, command)) {
      if (begin == 0) first_end = end;
    } else {
      const Words words = QuakeWords(command, {0, command.size});
      if (words.argc >= 2 && IsNameWord(command, words.argv[0], false)) {
        value.size = 0;
        value.Append(command, words.argv[1].begin, words.argv[1].end);
        named = true;
        if (begin > 0) {
          AppendClause(changes, "sets the name again after " + ByteInSlot(line, begin - 1));
        } else if (words.argv[1].end < std::min(end, name_end)) {
          // Nothing before the name's end was expanded away: the word ends
          // where the line has it.
          AppendClause(changes, "ends the name at " + ByteInSlot(line, words.argv[1].end));
        } else if (end < name_end) {
          AppendClause(changes, "ends the name at " + ByteInSlot(line, end));
        }
        if (begin == 0 && end < name_end && words.argv[1].end != end) {
          AppendClause(changes, ByteInSlot(line, end) + " ends the command");
        }
      }
    }
    begin = end + 1;
  }
  if (!named) {
    view.fate = NameFate::kRefused;
    const int quote = StrayQuote(line, kNameStart, first_end);
    const std::string why =
        first_end < name_end
            ? ByteInSlot(line, first_end) + " splits the line"
            : (quote >= 0 ? ByteInSlot(line, quote) : "a double quote") + " is left unmatched";
    view.verdict = "Quake II discards the line (" + why +
                   "): the player keeps the name they had (\"unnamed\" at first)";
    ShowPlain(view, "unnamed");
    return Quake2Scoreboard(view);
  }

  // name is a userinfo cvar: Cvar_Set2 (qcommon/cvar.c) checks the value with
  // Cvar_InfoValidate, which refuses a backslash, a double quote or a
  // semicolon ("invalid info cvar value"); the cvar keeps its old value.
  if (RefusedKeepingTheOldName(view, "Quake II", value.View(), "\\\";")) {
    return Quake2Scoreboard(view);
  }
  // Info_SetValueForKey (game/q_shared.c), building the userinfo the client
  // sends (Cvar_Userinfo), checks the value first and then "only copy ascii
  // values": each byte loses its high bit, then bytes below 32 and 127 are
  // dropped.
  Held info;
  int high = 0;
  int control = 0;
  for (int i = 0; i < value.size; ++i) {
    const unsigned char c = value.bytes[i] & 127;
    if (c != value.bytes[i]) ++high;
    if (c >= 32 && c < 127) {
      info.Push(c, value.slot_of[i]);
    } else {
      ++control;
    }
  }
  if (high > 0) AppendClause(changes, "clears the high bit of " + Count(high, "byte"));
  if (control > 0) AppendClause(changes, "drops " + Count(control, "control byte"));
  // ClientUserinfoChanged (game/p_client.c) checks the userinfo with
  // Info_Validate (game/q_shared.c), which refuses a double quote or a
  // semicolon: the userinfo becomes "\name\badinfo\skin\male/grunt".
  const std::size_t bad = info.View().find_first_of("\";");
  if (bad != std::string_view::npos) {
    const int at = static_cast<int>(bad);
    view.fate = NameFate::kRefused;
    view.verdict = "Quake II clears the high bit of the byte in slot " +
                   std::to_string(info.slot_of[at]) + ", which makes " +
                   std::string(NameOfRefused(static_cast<char>(info.bytes[at]))) +
                   ": the game calls the player badinfo";
    AddQ2pro(view, kQ2proMalformed);
    ShowPlain(view, "badinfo");
    return Quake2Scoreboard(view);
  }
  // Info_ValueForKey (game/q_shared.c) reads the name up to the next
  // backslash, the start of the userinfo's next key.
  const int backslash = info.Find('\\');
  // A backslash inside the value puts the userinfo's keys and values out of step.
  const bool malformed = backslash >= 0;
  if (backslash >= 0) {
    AppendClause(changes, "clearing the high bit of the byte in slot " +
                              std::to_string(info.slot_of[backslash]) +
                              " makes a backslash, which ends the name");
    info.size = backslash;
  }
  const std::string_view q2pro =
      malformed ? kQ2proMalformed : (Q2proFindsWhite(info) ? kQ2proNoName : "");
  if (info.size == 0) {
    view.fate = NameFate::kChanged;
    view.verdict = "nothing left to show: the player's name is empty";
    AppendClause(view.verdict, changes);
    AddQ2pro(view, q2pro);
    return view;
  }
  const int written = info.size;
  const bool cut = KeepFirst(info, kQuake2Netname);
  ShowHeld(view, info);
  Conclude(view, changes, cut, written, info.size, {"Quake II", "Quake II keeps", kQuake2Netname});
  if (info.size > kQuake2CtfName) {
    AppendClause(view.verdict, "the CTF scoreboard shows " + std::to_string(kQuake2CtfName));
  }
  if (!q2pro.empty()) AddQ2pro(view, q2pro);
  return Quake2Scoreboard(view);
}

}  // namespace
}  // namespace rules

namespace {
constexpr std::string_view kQuake2Replacements[] = {"unnamed", "badinfo"};
constexpr std::string_view kQuake2Sources[] = {
    "Q2 qcommon/cmd.c Cbuf_Execute, Cmd_MacroExpandString, Cmd_TokenizeString",
    "Q2 game/q_shared.c COM_Parse",
    "Q2 client/cl_main.c",
    "Q2 game/p_client.c ClientUserinfoChanged",
    "Q2 client/cl_scrn.c SCR_ExecuteLayoutString",
    "Q2 ctf/g_ctf.c CTFScoreboardMessage",
    "Q2PRO src/server/main.c parse_userinfo; src/shared/shared.c Info_Validate, COM_IsWhite",
};
}  // namespace

const GameRules kQuake2Rules = {
    .game = "Quake II (id's engine and game)",
    .apply = rules::Quake2,
    .name_bytes = rules::kQuake2Netname,
    .shown_characters = 0,
    .replacement_names = kQuake2Replacements,
    .sources = kQuake2Sources,
};

}  // namespace sigil
