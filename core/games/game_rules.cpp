// SPDX-License-Identifier: MIT
#include "core/games/game_rules.h"
#include "core/games/game_rules_today.h"

#include <algorithm>
#include <cstddef>

#include "core/games/held_name.h"

namespace sigil {
namespace {

// Sources, as cited below:
//   ioq3   ioquake3 (github.com/ioquake/ioq3), the engine Debian packages
//   Q3A    id's Quake III Arena 1.32 source (id-Software/Quake-III-Arena)
//   QW     id's QuakeWorld source (id-Software/Quake, folder QW)
//   WQ     id's Quake source (id-Software/Quake, folder WinQuake)
//   Q2     id's Quake II source (id-Software/Quake-2)
//   H2     Raven's Hexen II source (folder H2MP/code, the mission pack's engine)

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

// ------------------------------------------------- the name command's line

// A stretch of a Held text, [begin, end).
struct Span {
  int begin = 0;
  int end = 0;
};

// The engines read text through a plain char, which is signed in the x86
// builds the games shipped as: every byte above 127 compares below a space,
// so their parsers take it for a blank outside quotes.
constexpr bool AtMostSpace(unsigned char c) { return static_cast<signed char>(c) <= ' '; }

// The name command as the program writes it: the command and the opening
// quote, the name, then the mode's closing text (its program signature is a
// comment to the engines).
constexpr std::string_view kNameCommand = "name \"";
constexpr int kNameStart = static_cast<int>(kNameCommand.size());

Held NameLine(const NameBytes& name, std::string_view line_suffix) {
  Held line;
  for (char c : kNameCommand) line.Push(static_cast<unsigned char>(c), 0);
  for (std::size_t i = 0; i < name.bytes.size(); ++i) {
    line.Push(static_cast<unsigned char>(name.bytes[i]), name.slot_of[i]);
  }
  for (char c : line_suffix) line.Push(static_cast<unsigned char>(c), 0);
  return line;
}

int NameEnd(const NameBytes& name) { return kNameStart + static_cast<int>(name.bytes.size()); }

bool IsNameWord(const Held& text, Span word, bool any_case) {
  constexpr std::string_view kName = "name";
  if (word.end - word.begin != static_cast<int>(kName.size())) return false;
  for (std::size_t i = 0; i < kName.size(); ++i) {
    unsigned char c = text.bytes[word.begin + static_cast<int>(i)];
    if (any_case && c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    if (c != static_cast<unsigned char>(kName[i])) return false;
  }
  return true;
}

// "the semicolon in slot 4"
std::string ByteInSlot(const Held& text, int at) {
  std::string_view what = "byte";
  switch (text.bytes[at]) {
    case '"':
      what = "double quote";
      break;
    case '\n':
      what = "line feed";
      break;
    case '\r':
      what = "carriage return";
      break;
    case ';':
      what = "semicolon";
      break;
    case '\\':
      what = "backslash";
      break;
    case '{':
      what = "brace";
      break;
    default:
      break;
  }
  return "the " + std::string(what) + " in slot " + std::to_string(text.slot_of[at]);
}

// The first double quote of the name inside [begin, end) of the line, or -1.
int StrayQuote(const Held& line, int begin, int end) {
  for (int i = std::max(begin, kNameStart); i < end; ++i) {
    if (line.bytes[i] == '"' && line.slot_of[i] != 0) return i;
  }
  return -1;
}

// Cbuf_Execute (Q2 qcommon/cmd.c, H2 CMD.C): a command ends at a line feed,
// or at a semicolon after an even number of double quotes (counted from the
// command's start), quoted or not.
int QuakeCommandEnd(const Held& text, int begin) {
  int quotes = 0;
  for (int i = begin; i < text.size; ++i) {
    const unsigned char c = text.bytes[i];
    if (c == '"') ++quotes;
    if ((quotes & 1) == 0 && c == ';') return i;
    if (c == '\n') return i;
  }
  return text.size;
}

// One word as COM_Parse reads it (Q2 game/q_shared.c, H2 COMMON.C): blanks
// and "//" comments (to the line feed) go, a quoted word runs to the next
// double quote, any other word to the next blank. (Hexen II's COM_Parse also
// makes a word of each of { } ( ) ' : alone; that only adds words after the
// first, which changes no name.)
struct Parsed {
  Span word;
  int next = 0;
  bool found = false;  // false: only blanks and comments were left
  bool open = false;   // the text ended inside the quotes
};

Parsed ComParse(const Held& text, int p, int end) {
  auto at = [&](int i) -> unsigned char { return i < end ? text.bytes[i] : 0; };
  Parsed parsed;
  for (;;) {
    while (at(p) != 0 && AtMostSpace(at(p))) ++p;
    if (at(p) == 0) return parsed;
    if (at(p) != '/' || at(p + 1) != '/') break;
    while (at(p) != 0 && at(p) != '\n') ++p;
  }
  parsed.found = true;
  if (at(p) == '"') {
    parsed.word.begin = ++p;
    while (at(p) != 0 && at(p) != '"') ++p;
    parsed.word.end = p;
    // At the end of the text COM_Parse steps past the terminating NUL too,
    // and the tokenizer reads on into what the buffer held before.
    parsed.open = at(p) == 0;
    parsed.next = p + 1;
    return parsed;
  }
  parsed.word.begin = p;
  do {
    ++p;
  } while (!AtMostSpace(at(p)));
  parsed.word.end = p;
  parsed.next = p;
  return parsed;
}

// What Cmd_TokenizeString (Q2 qcommon/cmd.c, H2 CMD.C) makes of one command:
// its first words, how many there are, and where Cmd_Args() begins.
struct Words {
  static constexpr int kKept = 3;
  std::array<Span, kKept> argv{};
  int argc = 0;
  int args = 0;
  int open = -1;  // the word whose quotes the text ended inside, or -1

  void Add(Span word) {
    if (argc < kKept) argv[argc] = word;
    ++argc;
  }
};

Words QuakeWords(const Held& text, Span command) {
  auto at = [&](int i) -> unsigned char { return i < command.end ? text.bytes[i] : 0; };
  Words words;
  int p = command.begin;
  for (;;) {
    while (at(p) != 0 && AtMostSpace(at(p)) && at(p) != '\n') ++p;
    if (at(p) == 0 || at(p) == '\n') return words;
    if (words.argc == 1) words.args = p;
    const Parsed parsed = ComParse(text, p, command.end);
    if (!parsed.found) return words;
    words.Add(parsed.word);
    // What follows is whatever the buffer held before: not modelled, but
    // said in the verdict.
    if (parsed.open) {
      words.open = words.argc - 1;
      return words;
    }
    p = parsed.next;
  }
}

void Erase(Held& text, int begin, int end) {
  const int gone = end - begin;
  for (int i = begin; i + gone < text.size; ++i) {
    text.bytes[i] = text.bytes[i + gone];
    text.slot_of[i] = text.slot_of[i + gone];
  }
  text.size -= gone;
}

// "a and b", or b alone.
std::string JoinedWith(std::string_view joint, const std::string& a, std::string_view b) {
  if (a.empty()) return std::string(b);
  return a + std::string(joint) + std::string(b);
}

// ---------------------------------------------------------------- Quake III

// code/game/g_local.h (ioq3): #define MAX_NETNAME 36, the size of
// clientPersistant_t.netname, which ClientUserinfoChanged (code/game/g_client.c)
// hands to ClientCleanName as outSize: the game keeps 35 bytes.
constexpr int kQuake3NetnameSize = 36;
constexpr std::string_view kQuake3Unnamed = "UnnamedPlayer";

// Cbuf_Execute (ioq3 code/qcommon/cmd.c): a command ends at a line feed or a
// carriage return, quoted or not, or at a semicolon after an even number of
// double quotes, unless a "//" or "/*" comment began before it; "*/" ends a
// command too. Returns the command's end; `next` is where the next begins.
struct Quake3Buffer {
  bool slash = false;
  bool star = false;
};

int Quake3CommandEnd(const Held& text, int begin, Quake3Buffer& buffer, int& next) {
  int quotes = 0;
  int i = begin;
  for (; i < text.size; ++i) {
    const unsigned char c = text.bytes[i];
    if (c == '"') ++quotes;
    if ((quotes & 1) == 0) {
      if (i < text.size - 1) {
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

GameView Quake3(const NameBytes& name, std::string_view line_suffix) {
  GameView view;
  const Held line = NameLine(name, line_suffix);
  const int name_end = NameEnd(name);
  const std::string_view closing = line_suffix.substr(0, line_suffix.find('"'));

  // The commands on the line, run in turn; the last name command wins.
  Held value;
  Held set;
  int first_end = 0;
  std::string changes;
  Quake3Buffer buffer;
  for (int begin = 0; begin <= line.size;) {
    int next = 0;
    const int end = Quake3CommandEnd(line, begin, buffer, next);
    if (begin == 0) first_end = end;
    if (Quake3NameCommand(line, {begin, end}, set)) {
      value = set;
      if (begin > 0)
        AppendClause(changes, "sets the name again after " + ByteInSlot(line, begin - 1));
    }
    begin = next;
  }
  if (first_end < name_end)
    AppendClause(changes, "ends the name at " + ByteInSlot(line, first_end));
  const int quote = StrayQuote(line, kNameStart, std::min(first_end, name_end));
  if (quote >= 0) {
    AppendClause(changes, "takes " + ByteInSlot(line, quote) +
                              " for the name's end and joins the words after it with spaces");
  }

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
    AppendClause(view.verdict, changes);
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
  if (control > 0) AppendClause(changes, "drops " + Count(control, "control byte"));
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

GameView Quake2Scoreboard(GameView view) {
  ToAltCharset(view);
  return view;
}

GameView Quake2(const NameBytes& name, std::string_view line_suffix) {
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
    ShowPlain(view, "badinfo");
    return Quake2Scoreboard(view);
  }
  // Info_ValueForKey (game/q_shared.c) reads the name up to the next
  // backslash, the start of the userinfo's next key.
  const int backslash = info.Find('\\');
  if (backslash >= 0) {
    AppendClause(changes, "clearing the high bit of the byte in slot " +
                              std::to_string(info.slot_of[backslash]) +
                              " makes a backslash, which ends the name");
    info.size = backslash;
  }
  if (info.size == 0) {
    view.fate = NameFate::kChanged;
    view.verdict = "nothing left to show: the player's name is empty";
    AppendClause(view.verdict, changes);
    return view;
  }
  const int written = info.size;
  const bool cut = KeepFirst(info, kQuake2Netname);
  ShowHeld(view, info);
  Conclude(view, changes, cut, written, info.size, {"Quake II", "Quake II keeps", kQuake2Netname});
  if (info.size > kQuake2CtfName) {
    AppendClause(view.verdict, "the CTF scoreboard shows " + std::to_string(kQuake2CtfName));
  }
  return Quake2Scoreboard(view);
}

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

GameView NetQuake(const NameBytes& name, std::string_view line_suffix) {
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

int ColorNameLimit(GameRules rules) {
  switch (rules) {
    case GameRules::kQuake3:
      return kQuake3NetnameSize - 1;
    case GameRules::kOpenArena:
    case GameRules::kEnemyTerritory:
    case GameRules::kQuakeLive:
      return TodaysNameLimit(rules);
    case GameRules::kXonotic:
      // MAX_SCOREBOARDNAME (DarkPlaces qdefs.h): 127 bytes and the end.
      return 127;
    case GameRules::kJediAcademy:
    case GameRules::kJediOutcast:
      return kJediNameLimit;
    case GameRules::kNone:
    case GameRules::kQuakeWorld:
    case GameRules::kQuake2:
    case GameRules::kNetQuake:
      break;
  }
  return 0;
}

GameView ApplyGameRules(GameRules rules, const NameBytes& name, std::string_view line_suffix) {
  if (rules != GameRules::kNone && name.bytes.empty()) {
    GameView view;
    view.fate = NameFate::kKept;
    view.verdict = "no name yet";
    return view;
  }
  switch (rules) {
    case GameRules::kQuake3:
      return Quake3(name, line_suffix);
    case GameRules::kQuakeWorld:
      return QuakeWorld(name);
    case GameRules::kQuake2:
      return Quake2(name, line_suffix);
    case GameRules::kNetQuake:
      return NetQuake(name, line_suffix);
    case GameRules::kOpenArena:
    case GameRules::kEnemyTerritory:
    case GameRules::kQuakeLive:
      return ApplyTodaysRules(rules, name);
    case GameRules::kXonotic:
      return ApplyXonoticRules(name);
    case GameRules::kJediAcademy:
      return ApplyJediAcademyRules(name);
    case GameRules::kJediOutcast:
      return ApplyJediOutcastRules(name);
    case GameRules::kNone:
      break;
  }
  GameView view;
  view.verdict = "no game rules known";
  return view;
}

}  // namespace sigil
