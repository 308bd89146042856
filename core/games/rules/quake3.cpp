// SPDX-License-Identifier: MIT
// Quake III Arena's rules for a name, as ioquake3 runs it, with what id's 1.32
// game code does otherwise: the console line (Cbuf_Execute, Cmd_TokenizeString2,
// Cvar_Command), the userinfo, ClientCleanName, and the scoreboard's colours,
// read with the Quake III scheme's engine readings (color_scheme.h).

#include <string>

#include "core/games/game_rules.h"
#include "core/games/rules/steps.h"

namespace sigil {
namespace rules {
namespace {

// code/game/g_local.h (ioq3): #define MAX_NETNAME 36, the size of
// clientPersistant_t.netname, which ClientUserinfoChanged (code/game/g_client.c)
// hands to ClientCleanName as outSize: the game keeps 35 bytes.
constexpr int kQuake3NetnameSize = 36;
constexpr std::string_view kQuake3Unnamed = "UnnamedPlayer";

// Cbuf_Execute (ioq3 code/qcommon/cmd.c): a command ends at a line feed or a
// carriage return, quoted or not, or at a semicolon after an even number of
// double quotes, unless a "//" or "/*" comment began before it; "*/" ends a
// command too. Returns the command's end; `next` is where the next begins.
// Engines forked before ioq3 read comments there (Urban Terror's) know no
// comments: `comments` false.
struct Quake3Buffer {
  bool slash = false;
  bool star = false;
  bool comments = true;
};

int Quake3CommandEnd(const Held& text, int begin, Quake3Buffer& buffer, int& next) {
  int quotes = 0;
  int i = begin;
  for (; i < text.size; ++i) {
    const unsigned char c = text.bytes[i];
    if (c == '"') ++quotes;
    if ((quotes & 1) == 0) {
      if (buffer.comments && i < text.size - 1) {
        const unsigned char d = text.bytes[i + 1];
        if (!buffer.star && c == '/' && d == '/') {
          buffer.slash = true;
        } else if (!buffer.slash && c == '/' && d == '*') {
          buffer.star = true;
        } else if (buffer.star && c == '*' && d == '/') {
          buffer.star = false;
          ++i;
          break;
        }
      }
      if (!buffer.slash && !buffer.star && c == ';') break;
    }
    if (!buffer.star && (c == '\n' || c == '\r')) {
      buffer.slash = false;
      break;
    }
  }
  next = i + 1;
  return i;
}

// A name command's value as ioq3 sets it: Cmd_TokenizeString2 (code/qcommon/
// cmd.c) splits the command into words (a quoted word runs to the next double
// quote or the end; any other word ends at a blank, a double quote or a
// comment; "//" ends the command; "/* */" is skipped), and Cvar_Command
// (code/qcommon/cvar.c) sets the cvar, found whatever its case, to Cmd_Args():
// the words after the first, joined by single spaces. False when the command
// sets no name.
bool Quake3NameCommand(const Held& text, Span command, Held& value) {
  auto at = [&](int i) -> unsigned char { return i < command.end ? text.bytes[i] : 0; };
  value.size = 0;
  int argc = 0;
  auto add = [&](Span word) {
    if (argc == 0 && !IsNameWord(text, word, true)) return false;
    if (argc > 1) value.Push(' ', 0);
    if (argc > 0) value.Append(text, word.begin, word.end);
    ++argc;
    return true;
  };
  int p = command.begin;
  for (;;) {
    for (;;) {
      while (at(p) != 0 && AtMostSpace(at(p))) ++p;
      if (at(p) == 0 || (at(p) == '/' && at(p + 1) == '/')) return argc > 1;
      if (at(p) != '/' || at(p + 1) != '*') break;
      while (at(p) != 0 && (at(p) != '*' || at(p + 1) != '/')) ++p;
      if (at(p) == 0) return argc > 1;
      p += 2;
    }
    Span word{p, p};
    if (at(p) == '"') {
      word.begin = ++p;
      while (at(p) != 0 && at(p) != '"') ++p;
      word.end = p;
      if (!add(word)) return false;
      if (at(p) == 0) return argc > 1;
      ++p;
      continue;
    }
    while (!AtMostSpace(at(p)) && at(p) != '"' &&
           !(at(p) == '/' && (at(p + 1) == '/' || at(p + 1) == '*'))) {
      ++p;
    }
    word.end = p;
    if (!add(word)) return false;
    if (at(p) == 0) return argc > 1;
  }
}

// The commands on the line, run in turn: the value the last name command
// sets, and what the buffer and the tokenizer did to the name on the way.
struct LineRun {
  Held value;
  std::string changes;
};

LineRun RunNameCommands(const Held& line, int name_end, Quake3Buffer buffer) {
  LineRun run;
  Held set;
  int first_end = 0;
  for (int begin = 0; begin <= line.size;) {
    int next = 0;
    const int end = Quake3CommandEnd(line, begin, buffer, next);
    if (begin == 0) first_end = end;
    if (Quake3NameCommand(line, {begin, end}, set)) {
      run.value = set;
      if (begin > 0)
        AppendClause(run.changes, "sets the name again after " + ByteInSlot(line, begin - 1));
    }
    begin = next;
  }
  if (first_end < name_end)
    AppendClause(run.changes, "ends the name at " + ByteInSlot(line, first_end));
  const int quote = StrayQuote(line, kNameStart, std::min(first_end, name_end));
  if (quote >= 0) {
    AppendClause(run.changes, "takes " + ByteInSlot(line, quote) +
                                  " for the name's end and joins the words after it with spaces");
  }
  return run;
}

// MSG_WriteString and MSG_ReadString (code/qcommon/msg.c) turn every byte
// above 127 and every '%' into '.' on the way to the server; says so in
// `changes`.
void DotHighBytesAndPercents(Held& value, std::string& changes) {
  int dotted = 0;
  for (int i = 0; i < value.size; ++i) {
    if (value.bytes[i] > 127 || value.bytes[i] == '%') {
      value.bytes[i] = '.';
      ++dotted;
    }
  }
  if (dotted > 0) {
    AppendClause(changes, "shows " + Count(dotted, "byte") + " above 127 or % as " +
                              (dotted == 1 ? "a dot" : "dots"));
  }
}

struct Cleaned {
  Held out;
  int colorless = 0;
  bool unnamed = false;
  // What id's 1.32 code did that ioq3's would not.
  bool loose_code = false;  // a caret and a character other than a letter or digit
  bool lone_caret = false;  // a caret at the very end, dropped
  bool no_room = false;     // a colour code with no room for both bytes
  int stop = 0;             // where in the input the cleaning stopped
};

// ClientCleanName (ioq3 code/game/g_client.c), step by step on the bytes it
// has already written.
Cleaned CleanIoquake3(const Held& in, bool& dropped_leading, bool& dropped_spaces,
                      bool& dropped_black, bool& cut) {
  Cleaned clean;
  Held& out = clean.out;
  int i = 0;
  while (i < in.size && in.bytes[i] == ' ') ++i;  // "discard leading spaces"
  dropped_leading = i > 0;
  int spaces = 0;
  for (; i < in.size && out.size < kQuake3NetnameSize - 1; ++i) {
    const unsigned char c = in.bytes[i];
    out.Push(c, in.slot_of[i]);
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
        --clean.colorless;
        // "Disallow color black in names": the code goes, caret and all.
        if (ColorIndexOf(static_cast<char>(c)) == 0) {
          out.size -= 2;
          dropped_black = true;
          continue;
        }
      } else {
        spaces = 0;
        ++clean.colorless;
      }
    } else {
      spaces = 0;
      ++clean.colorless;
    }
  }
  cut = i < in.size;
  clean.stop = i;
  // "don't allow empty names": nothing left, or nothing but colour codes.
  clean.unnamed = out.size == 0 || clean.colorless == 0;
  return clean;
}

bool IsLetterOrDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// ClientCleanName in id's 1.32 game code (Q3A code/game/g_client.c), which
// servers running that game code or a mod built on it apply: a caret and
// whatever follows it are a colour code, two bytes written together while
// both fit; a black one goes, both bytes; a caret at the very end goes
// ("solo trailing carat is not a color prefix"); no space before the first
// byte written, no fourth space in a row.
Cleaned CleanOriginal(const Held& in) {
  constexpr int kSize = kQuake3NetnameSize - 1;
  Cleaned clean;
  Held& out = clean.out;
  int spaces = 0;
  for (int i = 0; i < in.size; ++i) {
    const unsigned char ch = in.bytes[i];
    if (out.size == 0 && ch == ' ') continue;
    if (ch == '^') {
      if (i + 1 == in.size) {
        clean.lone_caret = true;
        break;
      }
      const unsigned char code = in.bytes[i + 1];
      if (!IsLetterOrDigit(code)) clean.loose_code = true;
      if (ColorIndexOf(static_cast<char>(code)) == 0) {
        ++i;
        continue;
      }
      if (out.size > kSize - 2) {
        clean.no_room = true;
        break;
      }
      out.Append(in, i, i + 2);
      ++i;
      continue;
    }
    if (ch == ' ') {
      if (++spaces > 3) continue;
    } else {
      spaces = 0;
    }
    if (out.size > kSize - 1) break;
    out.Push(ch, in.slot_of[i]);
    ++clean.colorless;
  }
  clean.unnamed = out.size == 0 || clean.colorless == 0;
  return clean;
}

// The scoreboard draws the kept bytes with the engine's colour rule,
// starting in white.
void ShowColored(GameView& view, const Cleaned& clean, ColorRule rule) {
  if (clean.unnamed) {
    ShowPlain(view, kQuake3Unnamed, 7);
    return;
  }
  view.glyph_count = 0;
  int color = 7;
  const Held& out = clean.out;
  const std::string_view kept = out.View();
  for (int k = 0; k < out.size && view.glyph_count < kMaxShownGlyphs; ++k) {
    if (IsColorCode(kept, static_cast<std::size_t>(k), rule)) {
      color = ColorIndexOf(kept[static_cast<std::size_t>(++k)]);
      continue;
    }
    view.glyphs[view.glyph_count++] = {out.bytes[k], static_cast<std::int8_t>(color),
                                       out.slot_of[k]};
  }
}

// Whether two rows look the same: the same bytes, and the same colour
// wherever the glyph is not a space.
bool SameRow(const GameView& a, const GameView& b) {
  if (a.glyph_count != b.glyph_count) return false;
  for (int i = 0; i < a.glyph_count; ++i) {
    const ShownGlyph& x = a.glyphs[i];
    const ShownGlyph& y = b.glyphs[i];
    if (x.byte != y.byte || (x.byte != ' ' && x.color != y.color)) return false;
  }
  return true;
}

// "id's 1.32 servers drop the lone caret at the end", when their game code
// shows the name otherwise than ioq3's.
std::string OriginalVerdict(const GameView& shown, const Held& value) {
  const Cleaned original = CleanOriginal(value);
  GameView old;
  ShowColored(old, original, ColorRule::kOriginal);
  if (SameRow(shown, old)) return {};
  std::string how;
  if (original.loose_code) {
    how = JoinedWith(" and ", how, "take a caret and any character after it for a colour code");
  }
  if (original.lone_caret) how = JoinedWith(" and ", how, "drop the lone caret at the end");
  if (original.no_room) how = JoinedWith(" and ", how, "drop a colour code that does not fit");
  if (how.empty()) how = "show it otherwise";
  return "id's 1.32 servers " + how;
}

GameView Quake3(const NameBytes& name, std::string_view line_suffix,
                const ColorScheme& /*scheme*/) {
  GameView view;
  const Held line = NameLine(name, line_suffix);
  const int name_end = NameEnd(name);
  const std::string_view closing = line_suffix.substr(0, line_suffix.find('"'));

  // The commands on the line, run in turn; the last name command wins.
  LineRun run = RunNameCommands(line, name_end, Quake3Buffer{});
  Held& value = run.value;
  std::string& changes = run.changes;

  // Info_SetValueForKey (code/qcommon/q_shared.c, ioq3) refuses a userinfo
  // value holding a backslash, a semicolon or a double quote ("Can't use keys
  // or values with a ..."), so the client's userinfo carries no name at all.
  // The game then reads an empty name, and ClientCleanName turns it into
  // "UnnamedPlayer".
  const std::size_t refused = value.View().find_first_of("\\;\"");
  if (refused != std::string::npos) {
    view.fate = NameFate::kRefused;
    view.verdict = "Quake III refuses " + std::string(NameOfRefused(value.View()[refused])) +
                   " in a name: the player is called " + std::string(kQuake3Unnamed);
    ShowPlain(view, kQuake3Unnamed, 7);
    return view;
  }

  // MSG_WriteString and MSG_ReadString (code/qcommon/msg.c) turn every byte
  // above 127 and every '%' into '.' on the way to the server, and again on
  // the way to the other players.
  DotHighBytesAndPercents(value, changes);

  // Info_Validate (code/qcommon/q_shared.c, ioq3 since "Stricter
  // Info_Validate", October 2025), which ClientUserinfoChanged calls, refuses
  // a userinfo holding a byte outside ' ' to '~': the game renames the player
  // "badinfo" and drops the client ("Invalid userinfo"). Older ioq3 servers
  // and id's 1.32 check for double quotes and semicolons only.
  for (int i = 0; i < value.size; ++i) {
    if (value.bytes[i] >= 0x20 && value.bytes[i] != 0x7F) continue;
    view.fate = NameFate::kRefused;
    view.verdict = "current ioquake3 servers refuse the control byte in slot " +
                   std::to_string(value.slot_of[i]) +
                   ": the player is called badinfo and dropped; older servers keep it";
    ShowPlain(view, "badinfo", 7);
    return view;
  }

  bool dropped_leading = false;
  bool dropped_spaces = false;
  bool dropped_black = false;
  bool cut = false;
  const Cleaned clean = CleanIoquake3(value, dropped_leading, dropped_spaces, dropped_black, cut);
  ShowColored(view, clean, ColorRule::kIoquake3);
  const std::string original = OriginalVerdict(view, value);
  if (clean.unnamed) {
    view.fate = NameFate::kChanged;
    view.verdict = "nothing left to show: the player is called " + std::string(kQuake3Unnamed);
    AppendClause(view.verdict, original);
    return view;
  }

  // The line's closing text counts too: a name that leaves room for the
  // caret of the closing "^7" but not for its digit ends in a stray caret.
  const Held& out = clean.out;
  const bool name_cut =
      cut && std::any_of(value.slot_of.begin() + clean.stop, value.slot_of.begin() + value.size,
                         [](std::int8_t slot) { return slot != 0; });
  if (!name_cut && out.size > 0 && out.bytes[out.size - 1] == '^' &&
      out.slot_of[out.size - 1] == 0) {
    AppendClause(changes, "keeps only the caret of the closing " + std::string(closing) +
                              ": a stray caret shows at the end");
  }
  if (dropped_black) AppendClause(changes, "drops black colour codes");
  if (dropped_leading) AppendClause(changes, "drops leading spaces");
  if (dropped_spaces) AppendClause(changes, "keeps three spaces in a row");
  const std::string unit =
      closing.empty() ? "bytes" : "bytes with the closing " + std::string(closing);
  if (name_cut) {
    view.fate = NameFate::kChanged;
    view.verdict = CutVerdict(LastShownSlot(view), value.size, unit, "Quake III keeps",
                              kQuake3NetnameSize - 1);
    AppendClause(view.verdict, changes);
  } else if (!changes.empty()) {
    view.fate = NameFate::kChanged;
    view.verdict = "Quake III " + changes;
  } else {
    view.fate = NameFate::kKept;
    view.verdict = FitsVerdict(out.size, kQuake3NetnameSize - 1, unit);
  }
  if (!original.empty()) {
    view.fate = NameFate::kChanged;
    AppendClause(view.verdict, original);
  }
  return view;
}

// Urban Terror as its engine runs it (FrozenSand ioq3-for-UrbanTerror-4, an
// ioquake3 fork; cited "UT" below). Its game code (qagame) is closed: what
// the game then checks or changes in a name is not public, so the row shows
// the name as the engine keeps it and draws it.
constexpr int kUrbanTerrorNameSize = 32;  // UT code/qcommon/q_shared.h, MAX_NAME_LENGTH

GameView UrbanTerror(const NameBytes& name, std::string_view line_suffix,
                     const ColorScheme& scheme) {
  GameView view;
  const Held line = NameLine(name, line_suffix);
  const int name_end = NameEnd(name);

  // UT code/qcommon/cmd.c, Cbuf_Execute: a command ends at a line feed, a
  // carriage return, or a semicolon after an even number of double quotes (no
  // comments there); Cmd_TokenizeString2 and Cvar_Command (code/qcommon/
  // cvar.c) are ioquake3's. The last name command wins.
  LineRun run = RunNameCommands(line, name_end, Quake3Buffer{.comments = false});
  Held& value = run.value;
  std::string& changes = run.changes;

  // UT code/qcommon/q_shared.c, Info_SetValueForKey: a value holding a
  // backslash, a semicolon or a double quote is refused, so the userinfo
  // carries no name; SV_UserinfoChanged (code/server/sv_client.c) reads an
  // empty one. What the closed game code calls the player then is not public
  // (the engine's own default name is "UnnamedPlayer": code/client/
  // cl_main.c, CL_Init, the name cvar).
  const std::size_t refused = value.View().find_first_of("\\;\"");
  if (refused != std::string::npos) {
    view.fate = NameFate::kRefused;
    view.verdict = "Urban Terror's engine refuses " +
                   std::string(NameOfRefused(value.View()[refused])) +
                   " in a name: the server gets none; what the game calls the player is not "
                   "public";
    return view;
  }

  // UT code/qcommon/msg.c, MSG_WriteString and MSG_ReadString: every byte
  // above 127, and '%' on reading, become '.'.
  DotHighBytesAndPercents(value, changes);

  // UT code/server/sv_client.c, SV_UserinfoChanged: Q_strncpyz into
  // cl->name[MAX_NAME_LENGTH] (code/server/server.h) keeps 31 bytes and the
  // terminating zero.
  constexpr int kKept = kUrbanTerrorNameSize - 1;
  const bool cut = value.size > kKept &&
                   std::any_of(value.slot_of.begin() + kKept, value.slot_of.begin() + value.size,
                               [](std::int8_t slot) { return slot != 0; });
  const int kept = std::min(value.size, kKept);

  // The engine draws the kept bytes with its own reading (q_shared.h,
  // Q_IsColorString "^[0-9]", ColorIndex), starting in white.
  const std::string_view text = value.View().substr(0, static_cast<std::size_t>(kept));
  int color = 7;
  for (int k = 0; k < kept && view.glyph_count < kMaxShownGlyphs; ++k) {
    const CodeReading::Code code = scheme.reading.At(text, static_cast<std::size_t>(k));
    if (code.size == 2) {
      color = code.color;
      ++k;
      continue;
    }
    view.glyphs[view.glyph_count++] = {value.bytes[k], static_cast<std::int8_t>(color),
                                       value.slot_of[k]};
  }

  constexpr std::string_view kClosed = "the game's own name checks are not public";
  if (cut) {
    view.fate = NameFate::kChanged;
    view.verdict =
        CutVerdict(LastShownSlot(view), value.size, "bytes", "Urban Terror's engine keeps", kKept);
    AppendClause(view.verdict, changes);
  } else if (!changes.empty()) {
    view.fate = NameFate::kChanged;
    view.verdict = "Urban Terror's engine " + changes;
  } else {
    view.fate = NameFate::kKept;
    view.verdict = FitsVerdict(kept, kKept, "bytes");
  }
  AppendClause(view.verdict, std::string(kClosed));
  return view;
}

}  // namespace
}  // namespace rules

namespace {
constexpr std::string_view kQuake3Replacements[] = {"UnnamedPlayer", "badinfo"};
constexpr std::string_view kQuake3Sources[] = {
    "ioquake3 code/qcommon/cmd.c Cbuf_Execute, Cmd_TokenizeString2",
    "ioquake3 code/qcommon/cvar.c Cvar_Command",
    "ioquake3 code/qcommon/msg.c MSG_ReadString",
    "ioquake3 code/game/g_client.c ClientCleanName, ClientUserinfoChanged",
    "Quake III Arena 1.32 code/game/g_client.c ClientCleanName",
};
}  // namespace

const GameRules kQuake3Rules = {
    .game = "Quake III Arena (ioquake3; id's 1.32 game code where it differs)",
    .apply = rules::Quake3,
    .name_bytes = rules::kQuake3NetnameSize - 1,
    .shown_characters = 0,
    .replacement_names = kQuake3Replacements,
    .sources = kQuake3Sources,
};

namespace {
constexpr std::string_view kUrbanTerrorSources[] = {
    "ioq3-for-UrbanTerror-4 code/qcommon/cmd.c Cbuf_Execute, Cmd_TokenizeString2",
    "ioq3-for-UrbanTerror-4 code/qcommon/q_shared.c Info_SetValueForKey",
    "ioq3-for-UrbanTerror-4 code/qcommon/msg.c MSG_WriteString, MSG_ReadString",
    "ioq3-for-UrbanTerror-4 code/server/sv_client.c SV_UserinfoChanged",
    "ioq3-for-UrbanTerror-4 code/qcommon/q_shared.h Q_IsColorString, ColorIndex",
    "Urban Terror's game code (qagame) is closed: its name checks are not public",
};
}  // namespace

const GameRules kUrbanTerrorRules = {
    .game = "Urban Terror (its engine; the game code is closed)",
    .apply = rules::UrbanTerror,
    .name_bytes = rules::kUrbanTerrorNameSize - 1,
    .shown_characters = 0,
    // What the closed game code calls a player it renames is not public.
    .replacement_names = {},
    .sources = kUrbanTerrorSources,
};

}  // namespace sigil
