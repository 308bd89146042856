// SPDX-License-Identifier: MIT
#include "core/game_rules.h"
#include "core/game_rules_today.h"

#include <algorithm>
#include <cstddef>

namespace sigil {
namespace {

// Sources, as cited below:
//   ioq3   ioquake3 (github.com/ioquake/ioq3), the engine Debian packages
//   Q3A    id's Quake III Arena 1.32 source (id-Software/Quake-III-Arena)
//   QW     id's QuakeWorld source (id-Software/Quake, folder QW)
//   WQ     id's Quake source (id-Software/Quake, folder WinQuake)
//   Q2     id's Quake II source (id-Software/Quake-2)

// The name as an engine holds it while applying its rules: bytes with the
// slot each came from. Fixed capacity: 25 slots of at most six bytes.
struct Held {
  static constexpr int kCapacity = 160;
  std::array<unsigned char, kCapacity> bytes{};
  std::array<std::int8_t, kCapacity> slot_of{};
  int size = 0;

  void Push(unsigned char byte, std::int8_t slot) {
    if (size == kCapacity) return;
    bytes[size] = byte;
    slot_of[size] = slot;
    ++size;
  }
  [[nodiscard]] std::string_view View() const {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(size)};
  }
};

// The glyphs of a name the game puts in itself.
void ShowPlain(GameView& view, std::string_view text, int color = kNoColor) {
  view.glyph_count = 0;
  for (char c : text) {
    if (view.glyph_count == kMaxShownGlyphs) break;
    view.glyphs[view.glyph_count++] = {static_cast<unsigned char>(c),
                                       static_cast<std::int8_t>(color), 0};
  }
}

void ShowHeld(GameView& view, const Held& held) {
  view.glyph_count = 0;
  for (int i = 0; i < held.size && view.glyph_count < kMaxShownGlyphs; ++i) {
    view.glyphs[view.glyph_count++] = {held.bytes[i], kNoColor, held.slot_of[i]};
  }
}

int LastShownSlot(const GameView& view) {
  int slot = 0;
  for (const ShownGlyph& glyph : view.shown()) slot = std::max<int>(slot, glyph.slot);
  return slot;
}

std::string_view NameOfRefused(char c) {
  switch (c) {
    case '\\':
      return "a backslash";
    case ';':
      return "a semicolon";
    default:
      return "a double quote";
  }
}

void Append(std::string& verdict, std::string_view part) {
  if (part.empty()) return;
  if (!verdict.empty()) verdict += "; ";
  verdict += part;
}

// "cut after slot 11: 75 bytes, Quake III keeps 35"
std::string CutVerdict(int after_slot, int written, std::string_view unit, std::string_view keeps,
                       int kept) {
  return "cut after slot " + std::to_string(after_slot) + ": " + std::to_string(written) + " " +
         std::string(unit) + ", " + std::string(keeps) + " " + std::to_string(kept);
}

std::string FitsVerdict(int used, int limit, std::string_view unit) {
  return "fits: " + std::to_string(used) + " of " + std::to_string(limit) + " " + std::string(unit);
}

std::string Count(int n, std::string_view what) {
  return std::to_string(n) + " " + std::string(what) + (n == 1 ? "" : "s");
}

// ---------------------------------------------------------------- Quake III

// code/game/g_local.h (ioq3): #define MAX_NETNAME 36, the size of
// clientPersistant_t.netname, which ClientUserinfoChanged (code/game/g_client.c)
// hands to ClientCleanName as outSize: the game keeps 35 bytes.
constexpr int kQuake3NetnameSize = 36;
constexpr std::string_view kQuake3Unnamed = "UnnamedPlayer";

GameView Quake3(const NameBytes& name) {
  GameView view;
  // Info_SetValueForKey (code/qcommon/q_shared.c, ioq3) refuses a userinfo
  // value holding a backslash, a semicolon or a double quote ("Can't use keys
  // or values with a ..."), so the client's userinfo carries no name at all.
  // The game then reads an empty name, and ClientCleanName turns it into
  // "UnnamedPlayer".
  const std::size_t refused = name.bytes.find_first_of("\\;\"");
  if (refused != std::string::npos) {
    view.fate = NameFate::kRefused;
    view.verdict = "Quake III refuses " + std::string(NameOfRefused(name.bytes[refused])) +
                   " in a name: the player is called " + std::string(kQuake3Unnamed);
    ShowPlain(view, kQuake3Unnamed, 7);
    return view;
  }

  // ClientCleanName (code/game/g_client.c, ioq3), step by step on the bytes
  // it has already written.
  Held out;
  const std::string_view in = name.bytes;
  std::size_t i = 0;
  while (i < in.size() && in[i] == ' ') ++i;  // "discard leading spaces"
  const bool dropped_leading = i > 0;
  bool dropped_spaces = false;
  bool dropped_black = false;
  int spaces = 0;
  int colorless = 0;
  for (; i < in.size() && out.size < kQuake3NetnameSize - 1; ++i) {
    const auto c = static_cast<unsigned char>(in[i]);
    out.Push(c, name.slot_of[i]);
    if (c == ' ') {
      // "don't allow too many consecutive spaces": a fourth one is skipped.
      if (spaces > 2) {
        --out.size;
        dropped_spaces = true;
        continue;
      }
      ++spaces;
    } else if (out.size > 1 && out.bytes[out.size - 2] == '^') {
      if (IsColorCode(out.View(), out.size - 2, ColorRule::kIoquake3)) {
        --colorless;
        // "Disallow color black in names": the code goes, caret and all.
        if (ColorIndexOf(static_cast<char>(c)) == 0) {
          out.size -= 2;
          dropped_black = true;
          continue;
        }
      } else {
        spaces = 0;
        ++colorless;
      }
    } else {
      spaces = 0;
      ++colorless;
    }
  }
  const bool cut = i < in.size();

  // "don't allow empty names": nothing left, or nothing but colour codes.
  if (out.size == 0 || colorless == 0) {
    view.fate = NameFate::kChanged;
    view.verdict = "nothing left to show: the player is called " + std::string(kQuake3Unnamed);
    ShowPlain(view, kQuake3Unnamed, 7);
    return view;
  }

  // The scoreboard draws the kept bytes with the ioquake3 colour rule,
  // starting in white.
  int color = 7;
  const std::string_view kept = out.View();
  for (int k = 0; k < out.size && view.glyph_count < kMaxShownGlyphs; ++k) {
    if (IsColorCode(kept, k, ColorRule::kIoquake3)) {
      color = ColorIndexOf(kept[++k]);
      continue;
    }
    view.glyphs[view.glyph_count++] = {out.bytes[k], static_cast<std::int8_t>(color),
                                       out.slot_of[k]};
  }

  std::string changes;
  if (dropped_black) Append(changes, "drops black colour codes");
  if (dropped_leading) Append(changes, "drops leading spaces");
  if (dropped_spaces) Append(changes, "keeps three spaces in a row");
  if (cut) {
    view.fate = NameFate::kChanged;
    view.verdict = CutVerdict(LastShownSlot(view), static_cast<int>(in.size()), "bytes",
                              "Quake III keeps", kQuake3NetnameSize - 1);
    Append(view.verdict, changes);
  } else if (!changes.empty()) {
    view.fate = NameFate::kChanged;
    view.verdict = "Quake III " + changes;
  } else {
    view.fate = NameFate::kKept;
    view.verdict = FitsVerdict(out.size, kQuake3NetnameSize - 1, "bytes");
  }
  return view;
}

// ---------------------------------------------------- id's Quake engines

// What the console command keeps of the name between its quotes.
// Cbuf_Execute (QW/client/cmd.c, WinQuake/cmd.c, Q2 qcommon/cmd.c) ends a
// command at a line feed even inside quotes, and COM_Parse (QW/client/common.c,
// WinQuake/common.c, Q2 game/q_shared.c) ends a quoted token at the next
// double quote.
struct CommandValue {
  Held held;
  char ended_by = '\0';  // '\n' or '"' when the name was cut short
  std::size_t end = 0;   // offset in the name where the value ends
};

CommandValue ReadCommandValue(const NameBytes& name) {
  CommandValue value;
  for (; value.end < name.bytes.size(); ++value.end) {
    const char c = name.bytes[value.end];
    if (c == '\n' || c == '"') {
      value.ended_by = c;
      break;
    }
    value.held.Push(static_cast<unsigned char>(c), name.slot_of[value.end]);
  }
  return value;
}

std::string EndedVerdict(const CommandValue& value, const NameBytes& name) {
  if (value.ended_by == '\0') return {};
  const int slot = name.slot_of[value.end];
  return std::string("ends the name at the ") +
         (value.ended_by == '\n' ? "line feed" : "double quote") + " in slot " +
         std::to_string(slot);
}

// The Quake and Quake II clients keep the name cvar or the userinfo as it was
// when they refuse a value; their default name is "unnamed" (QW/client/cl_main.c,
// Q2 client/cl_main.c).
bool RefusedKeepingTheOldName(GameView& view, std::string_view game, std::string_view value,
                              std::string_view refused_bytes) {
  const std::size_t refused = value.find_first_of(refused_bytes);
  if (refused == std::string_view::npos) return false;
  view.fate = NameFate::kRefused;
  view.verdict = std::string(game) + " refuses " + std::string(NameOfRefused(value[refused])) +
                 " in a name: the player keeps the name they had (\"unnamed\" at first)";
  ShowPlain(view, "unnamed");
  return true;
}

// Keeps the first `limit` bytes; true when something was cut.
bool KeepFirst(Held& held, int limit) {
  if (held.size <= limit) return false;
  held.size = limit;
  return true;
}

struct Limit {
  std::string_view game;   // "Quake II"
  std::string_view keeps;  // "Quake II keeps"
  int count;
};

void Conclude(GameView& view, const std::string& changes, bool cut, int written, int kept_bytes,
              const Limit& limit) {
  constexpr std::string_view unit = "characters";
  if (cut) {
    view.fate = NameFate::kChanged;
    view.verdict = CutVerdict(LastShownSlot(view), written, unit, limit.keeps, limit.count);
    Append(view.verdict, changes);
  } else if (!changes.empty()) {
    view.fate = NameFate::kChanged;
    view.verdict = std::string(limit.game) + " " + changes;
  } else {
    view.fate = NameFate::kKept;
    view.verdict = FitsVerdict(kept_bytes, limit.count, unit);
  }
}

// Today's QuakeWorld servers run mvdsv (github.com/QW-Group/mvdsv, read at
// 18d0362) with KTX; the client side is id's. mvdsv src/server.h:181
// CLIENT_NAME_LEN 32: SV_ExtractFromUserinfo (src/sv_main.c:3734) keeps 31.
constexpr int kMvdsvName = 31;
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
GameView QuakeWorld(const NameBytes& name) {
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
  if (control > 0) Append(changes, "drops " + Count(control, "control byte"));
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
  if (trimmed.size != info.size) Append(changes, "trims spaces at the ends");
  // :3766 an empty name, "console" (Q_namecmp, src/common.c:1876: any case,
  // high bits ignored), or one holding "&c" or "&r" (ezQuake's colour codes).
  std::string folded(trimmed.View());
  for (char& c : folded) {
    c = static_cast<char>(c & 127);
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  const std::string_view kept = trimmed.View();
  if (trimmed.size == 0 || folded == "console" || kept.find("&c") != std::string_view::npos ||
      kept.find("&r") != std::string_view::npos) {
    view.fate = NameFate::kRefused;
    view.verdict = "mvdsv will not take this name: the player is called unnamed";
    ShowPlain(view, "unnamed");
    return view;
  }
  ShowHeld(view, trimmed);
  Conclude(view, changes, cut, written, trimmed.size, {"QuakeWorld", "mvdsv keeps", kMvdsvName});
  return view;
}

// game/g_local.h (Q2): client_persistant_t holds char netname[16], which
// ClientUserinfoChanged (game/p_client.c) fills with strncpy(..., sizeof-1):
// the game keeps 15.
constexpr int kQuake2Netname = 15;

GameView Quake2(const NameBytes& name) {
  GameView view;
  CommandValue value = ReadCommandValue(name);
  std::string changes = EndedVerdict(value, name);
  // name is a userinfo cvar: Cvar_Set2 (qcommon/cvar.c) checks the value with
  // Cvar_InfoValidate, which refuses a backslash, a double quote or a
  // semicolon ("invalid info cvar value"); the cvar keeps its old value.
  if (RefusedKeepingTheOldName(view, "Quake II", value.held.View(), "\\;")) return view;
  // Info_SetValueForKey (game/q_shared.c) "only copy ascii values": each byte
  // loses its high bit, then bytes below 32 and 127 are dropped.
  Held info;
  int high = 0;
  int control = 0;
  for (int i = 0; i < value.held.size; ++i) {
    const unsigned char c = value.held.bytes[i] & 127;
    if (c != value.held.bytes[i]) ++high;
    if (c >= 32 && c < 127) {
      info.Push(c, value.held.slot_of[i]);
    } else {
      ++control;
    }
  }
  if (high > 0) Append(changes, "clears the high bit of " + Count(high, "byte"));
  if (control > 0) Append(changes, "drops " + Count(control, "control byte"));
  const int written = info.size;
  const bool cut = KeepFirst(info, kQuake2Netname);
  ShowHeld(view, info);
  Conclude(view, changes, cut, written, info.size, {"Quake II", "Quake II keeps", kQuake2Netname});
  return view;
}

// Host_Name_f (WinQuake/host_cmd.c) ends the new name at its sixteenth byte
// ("newName[15] = 0"); Hexen II is built on this engine.
constexpr int kNetQuakeName = 15;

GameView NetQuake(const NameBytes& name, std::string_view line_suffix) {
  GameView view;
  Held held;
  std::string changes;
  const std::size_t line_end = name.bytes.find('\n');
  const std::size_t quote = name.bytes.find('"');
  if (quote != std::string::npos && quote < line_end) {
    // A stray quote splits the command into more than two arguments, and
    // Host_Name_f then takes Cmd_Args(): the whole rest of the line, from
    // the opening quote, quotes included.
    held.Push('"', 0);
    for (std::size_t i = 0; i < name.bytes.size() && i < line_end; ++i) {
      held.Push(static_cast<unsigned char>(name.bytes[i]), name.slot_of[i]);
    }
    if (line_end == std::string::npos) {
      for (char c : line_suffix) held.Push(static_cast<unsigned char>(c), 0);
    }
    changes = "reads on past the double quote in slot " + std::to_string(name.slot_of[quote]) +
              " to the end of the line, quotes and all";
  } else {
    CommandValue value = ReadCommandValue(name);
    held = value.held;
    changes = EndedVerdict(value, name);
  }
  const int written = held.size;
  const bool cut = KeepFirst(held, kNetQuakeName);
  ShowHeld(view, held);
  Conclude(view, changes, cut, written, held.size, {"Hexen II", "Hexen II keeps", kNetQuakeName});
  return view;
}

}  // namespace

GameView ApplyGameRules(GameRules rules, const NameBytes& name, std::string_view line_suffix) {
  if (rules != GameRules::kNone && name.bytes.empty()) {
    GameView view;
    view.fate = NameFate::kKept;
    view.verdict = "no name yet";
    return view;
  }
  switch (rules) {
    case GameRules::kQuake3:
      return Quake3(name);
    case GameRules::kQuakeWorld:
      return QuakeWorld(name);
    case GameRules::kQuake2:
      return Quake2(name);
    case GameRules::kNetQuake:
      return NetQuake(name, line_suffix);
    case GameRules::kOpenArena:
    case GameRules::kEnemyTerritory:
    case GameRules::kQuakeLive:
      return ApplyTodaysRules(rules, name);
    case GameRules::kNone:
      break;
  }
  GameView view;
  view.verdict = "no game rules known";
  return view;
}

}  // namespace sigil
