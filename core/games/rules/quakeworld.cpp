// SPDX-License-Identifier: MIT
// QuakeWorld's rules for a name: id's client (Cbuf_Execute, COM_Parse,
// Info_SetValueForStarKey) and today's mvdsv server (SV_ExtractFromUserinfo),
// which draws no colour codes.

#include <string>

#include "core/games/game_rules.h"
#include "core/games/rules/steps.h"

namespace sigil {
namespace rules {
namespace {

// Today's QuakeWorld servers run mvdsv (github.com/QW-Group/mvdsv, read at
// 18d0362) with KTX; the client side is id's. mvdsv src/server.h:181
// CLIENT_NAME_LEN 32: SV_ExtractFromUserinfo (src/sv_main.c:3734) keeps 31,
// and sends every client that name in the userinfo.
constexpr int kMvdsvName = 31;
// The row shows the scoreboard of id's client, whose mode this is (its
// charset): QW/client/client.h MAX_SCOREBOARDNAME 16, and CL_ProcessUserInfo
// (QW/client/cl_parse.c) copies sizeof(name) - 1 bytes of the name: 15.
// Where mvdsv keeps more, the verdict says so.
constexpr int kQuakeWorldClientName = 15;
// id's Info_SetValueForStarKey (QW/client/common.c) refuses a value of more
// than 63 bytes ("Keys and values must be < 64 characters").
constexpr int kQuakeWorldInfoValue = 63;

// Why mvdsv will not take a name and calls the player "unnamed" (sv_main.c:150
// sv_default_name), or "" when it takes it.
std::string_view MvdsvRefuses(std::string_view value) {
  for (const char byte : value) {
    // Info_SetStar (src/common.c:1273-1286) refuses a value holding a
    // backslash (also with the high bit), a double quote, CR, LF, a dollar
    // sign or a semicolon, so the name is missing; SV_ExtractFromUserinfo
    // (sv_main.c:3738) refuses the same and a hash sign.
    switch (static_cast<unsigned char>(byte)) {
      case '$':
        return "a dollar sign";
      case '#':
        return "a hash sign";
      case ';':
        return "a semicolon";
      case '\\' | 0x80:
        return "a backslash";
      default:
        break;
    }
  }
  return {};
}

// The row follows a player joining with the name: the userinfo of the
// connect packet. A name changed in the game goes by setinfo instead
// (src/sv_user.c Cmd_SetInfo_f), where what Info_SetStar refuses leaves the
// old name, and KTX takes the raw argument for its own messages
// (src/g_userinfo.c ClientUserInfoChanged).
GameView QuakeWorld(const NameBytes& name, std::string_view /*line_suffix*/,
                    const ColorScheme& /*scheme*/) {
  GameView view;
  CommandValue value = ReadCommandValue(name);
  std::string changes = EndedVerdict(value, name);
  // name is an info cvar: Cvar_Set (QW/client/cvar.c) passes it to
  // Info_SetValueForKey, and Info_SetValueForStarKey (QW/client/common.c)
  // refuses a backslash or a double quote and keeps the userinfo as it was.
  if (RefusedKeepingTheOldName(view, "QuakeWorld", value.held.View(), "\\")) return view;
  if (value.held.size > kQuakeWorldInfoValue) {
    view.fate = NameFate::kRefused;
    view.verdict = "too long: " + std::to_string(value.held.size) +
                   " bytes, QuakeWorld takes 63: the player keeps the name they had (\"unnamed\" "
                   "at first)";
    ShowPlain(view, "unnamed");
    return view;
  }
  // Info_SetValueForStarKey copies the name's bytes high bits and all, but
  // only those above 13 ("if (c > 13)"); mvdsv's Info_SetStar
  // (src/common.c:1333) does the same.
  Held info;
  int control = 0;
  for (int i = 0; i < value.held.size; ++i) {
    if (value.held.bytes[i] > 13) {
      info.Push(value.held.bytes[i], value.held.slot_of[i]);
    } else {
      ++control;
    }
  }
  if (control > 0) AppendClause(changes, "drops " + Count(control, "control byte"));
  // SVC_DirectConnect (sv_main.c:1276) checks the connect packet's userinfo
  // with CheckUserinfo, whose ValidateUserInfo (sv_main.c:922) turns away any
  // userinfo holding "&c" or "&r" (ezQuake's colour codes; strstr, so in that
  // case only): "Invalid userinfo, perhaps &c sequences".
  if (const std::string_view held = info.View();
      held.find("&c") != std::string_view::npos || held.find("&r") != std::string_view::npos) {
    view.fate = NameFate::kRefused;
    view.verdict =
        "mvdsv refuses the connection for &c or &r in the userinfo (\"Invalid userinfo, perhaps "
        "&c sequences\"): the player never gets in";
    return view;
  }
  if (const std::string_view why = MvdsvRefuses(info.View()); !why.empty()) {
    view.fate = NameFate::kRefused;
    view.verdict = "mvdsv refuses " + std::string(why) + " in a name: the player is called unnamed";
    ShowPlain(view, "unnamed");
    return view;
  }
  // SV_ExtractFromUserinfo keeps 31 bytes (sv_main.c:3734), then drops
  // spaces, with or without the high bit, at both ends (:3745-3758).
  const int written = info.size;
  const bool cut = KeepFirst(info, kMvdsvName);
  auto blank = [](unsigned char c) { return (c & 127) == ' '; };
  int first = 0;
  while (first < info.size && blank(info.bytes[first])) ++first;
  int last = info.size;
  while (last > first && blank(info.bytes[last - 1])) --last;
  Held trimmed;
  for (int i = first; i < last; ++i) trimmed.Push(info.bytes[i], info.slot_of[i]);
  if (trimmed.size != info.size) AppendClause(changes, "trims spaces at the ends");
  // :3766 an empty name or "console" (Q_namecmp, src/common.c:1876: any
  // case, high bits ignored); "&c" and "&r" never got this far.
  std::string folded(trimmed.View());
  for (char& c : folded) {
    c = static_cast<char>(c & 127);
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  if (trimmed.size == 0 || folded == "console") {
    view.fate = NameFate::kRefused;
    view.verdict = "mvdsv will not take this name: the player is called unnamed";
    ShowPlain(view, "unnamed");
    return view;
  }
  Held shown = trimmed;
  const bool client_cut = KeepFirst(shown, kQuakeWorldClientName);
  ShowHeld(view, shown);
  if (client_cut) {
    view.fate = NameFate::kChanged;
    view.verdict = CutVerdict(LastShownSlot(view), written, "characters",
                              "id's QuakeWorld client shows", kQuakeWorldClientName) +
                   (cut ? "; mvdsv keeps " + std::to_string(kMvdsvName) : "; mvdsv keeps them all");
    AppendClause(view.verdict, changes);
  } else {
    Conclude(view, changes, cut, written, shown.size,
             {"QuakeWorld", "mvdsv keeps", cut ? kMvdsvName : kQuakeWorldClientName});
  }
  return view;
}

}  // namespace
}  // namespace rules

namespace {
constexpr std::string_view kQuakeWorldReplacements[] = {"unnamed"};
constexpr std::string_view kQuakeWorldSources[] = {
    "QW client/cmd.c Cbuf_Execute",
    "QW client/common.c COM_Parse, Info_SetValueForStarKey",
    "QW client/cl_main.c",
    "QW client/client.h MAX_SCOREBOARDNAME, client/cl_parse.c CL_ProcessUserInfo",
    "mvdsv src/sv_main.c SVC_DirectConnect, CheckUserinfo, ValidateUserInfo",
    "mvdsv src/sv_main.c SV_ExtractFromUserinfo",
    "mvdsv src/server.h CLIENT_NAME_LEN",
};
}  // namespace

const GameRules kQuakeWorldRules = {
    .game = "QuakeWorld (id's client on today's mvdsv server)",
    .apply = rules::QuakeWorld,
    .name_bytes = rules::kQuakeWorldClientName,
    .shown_characters = 0,
    .replacement_names = kQuakeWorldReplacements,
    .sources = kQuakeWorldSources,
};

}  // namespace sigil
