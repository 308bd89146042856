// SPDX-License-Identifier: MIT
#pragma once

// The steps several engines take on a name, which the rules files share: the
// glyphs a row shows and its verdicts; the name command's line as id's
// consoles read it; the userinfo steps of id's Quake engines and of the
// ioquake3 family. Each step cites the engine source it follows.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/games/game_rules.h"
#include "core/games/rules/held_name.h"
#include "core/text/color_scheme.h"

namespace sigil::rules {

// Sources, as cited in the rules files:
//   ioq3   ioquake3 (github.com/ioquake/ioq3), the engine Debian packages
//   Q3A    id's Quake III Arena 1.32 source (id-Software/Quake-III-Arena)
//   QW     id's QuakeWorld source (id-Software/Quake, folder QW)
//   WQ     id's Quake source (id-Software/Quake, folder WinQuake)
//   Q2     id's Quake II source (id-Software/Quake-2)
//   H2     Raven's Hexen II source (folder H2MP/code, the mission pack's engine)
//   OA     OpenArena's game code, github.com/OpenArena/gamecode 025d283. Its
//          ClientCleanName and Q_IsColorString have not changed since 2010, so
//          they are those of Debian's openarena-server 0.8.8.
//   ETL    ET: Legacy, github.com/etlegacy/etlegacy a8e5f85
//   mqx    minqlx, github.com/MinoMino/minqlx fbdd915, and its plugins,
//          github.com/MinoMino/minqlx-plugins 7713adc

// ------------------------------------------------------- the row's glyphs
// The glyphs of a name the game puts in itself.
inline void ShowPlain(GameView& view, std::string_view text, int color = kNoColor) {
  view.glyph_count = 0;
  for (char c : text) {
    if (view.glyph_count == kMaxShownGlyphs) break;
    view.glyphs[view.glyph_count++] = {static_cast<unsigned char>(c),
                                       static_cast<std::int8_t>(color), 0};
  }
}

inline void ShowHeld(GameView& view, const Held& held) {
  view.glyph_count = 0;
  for (int i = 0; i < held.size && view.glyph_count < kMaxShownGlyphs; ++i) {
    view.glyphs[view.glyph_count++] = {held.bytes[i], kNoColor, held.slot_of[i]};
  }
}

inline int LastShownSlot(const GameView& view) {
  int slot = 0;
  for (const ShownGlyph& glyph : view.shown()) slot = std::max<int>(slot, glyph.slot);
  return slot;
}

// "cut after slot 11: 75 bytes, Quake III keeps 35"
inline std::string CutVerdict(int after_slot, int written, std::string_view unit,
                              std::string_view keeps, int kept) {
  return "cut after slot " + std::to_string(after_slot) + ": " + std::to_string(written) + " " +
         std::string(unit) + ", " + std::string(keeps) + " " + std::to_string(kept);
}

inline std::string FitsVerdict(int used, int limit, std::string_view unit) {
  return "fits: " + std::to_string(used) + " of " + std::to_string(limit) + " " + std::string(unit);
}

inline std::string Count(int n, std::string_view what) {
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
inline constexpr std::string_view kNameCommand = "name \"";
inline constexpr int kNameStart = static_cast<int>(kNameCommand.size());

inline Held NameLine(const NameBytes& name, std::string_view line_suffix) {
  Held line;
  for (char c : kNameCommand) line.Push(static_cast<unsigned char>(c), 0);
  for (std::size_t i = 0; i < name.bytes.size(); ++i) {
    line.Push(static_cast<unsigned char>(name.bytes[i]), name.slot_of[i]);
  }
  for (char c : line_suffix) line.Push(static_cast<unsigned char>(c), 0);
  return line;
}

inline int NameEnd(const NameBytes& name) {
  return kNameStart + static_cast<int>(name.bytes.size());
}

inline bool IsNameWord(const Held& text, Span word, bool any_case) {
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
inline std::string ByteInSlot(const Held& text, int at) {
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
inline int StrayQuote(const Held& line, int begin, int end) {
  for (int i = std::max(begin, kNameStart); i < end; ++i) {
    if (line.bytes[i] == '"' && line.slot_of[i] != 0) return i;
  }
  return -1;
}

// Cbuf_Execute (Q2 qcommon/cmd.c, H2 CMD.C): a command ends at a line feed,
// or at a semicolon after an even number of double quotes (counted from the
// command's start), quoted or not.
inline int QuakeCommandEnd(const Held& text, int begin) {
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

inline Parsed ComParse(const Held& text, int p, int end) {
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

inline Words QuakeWords(const Held& text, Span command) {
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

inline void Erase(Held& text, int begin, int end) {
  const int gone = end - begin;
  for (int i = begin; i + gone < text.size; ++i) {
    text.bytes[i] = text.bytes[i + gone];
    text.slot_of[i] = text.slot_of[i + gone];
  }
  text.size -= gone;
}

// "a and b", or b alone.
inline std::string JoinedWith(std::string_view joint, const std::string& a, std::string_view b) {
  if (a.empty()) return std::string(b);
  return a + std::string(joint) + std::string(b);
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

inline CommandValue ReadCommandValue(const NameBytes& name) {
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

inline std::string EndedVerdict(const CommandValue& value, const NameBytes& name) {
  if (value.ended_by == '\0') return {};
  const int slot = name.slot_of[value.end];
  return std::string("ends the name at the ") +
         (value.ended_by == '\n' ? "line feed" : "double quote") + " in slot " +
         std::to_string(slot);
}

// The Quake and Quake II clients keep the name cvar or the userinfo as it was
// when they refuse a value; their default name is "unnamed" (QW/client/cl_main.c,
// Q2 client/cl_main.c).
inline bool RefusedKeepingTheOldName(GameView& view, std::string_view game, std::string_view value,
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
inline bool KeepFirst(Held& held, int limit) {
  if (held.size <= limit) return false;
  held.size = limit;
  return true;
}

struct Limit {
  std::string_view game;   // "Quake II"
  std::string_view keeps;  // "Quake II keeps"
  int count;
};

inline void Conclude(GameView& view, const std::string& changes, bool cut, int written,
                     int kept_bytes, const Limit& limit) {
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

// ------------------------------------------------- the ioquake3 family

inline constexpr int kWhite = 7;

inline void ShowText(GameView& view, std::string_view text) {
  view.glyph_count = 0;
  for (char c : text) {
    if (view.glyph_count == kMaxShownGlyphs) break;
    view.glyphs[view.glyph_count++] = {static_cast<unsigned char>(c), kWhite, 0};
  }
}

// Draws the kept bytes as the game's text drawing does, starting in white:
// `code(next)` is the colour a caret followed by `next` selects, or kNotACode
// when the two are glyphs (the mode's scheme says which).
template <typename Code>
inline void Draw(GameView& view, const Held& kept, Code code) {
  view.glyph_count = 0;
  int color = kWhite;
  for (int k = 0; k < kept.size && view.glyph_count < kMaxShownGlyphs; ++k) {
    if (kept.bytes[k] == '^' && k + 1 < kept.size) {
      const int selected = code(kept.bytes[k + 1]);
      if (selected != kNotACode) {
        color = selected;
        ++k;
        continue;
      }
    }
    view.glyphs[view.glyph_count++] = {kept.bytes[k], static_cast<std::int8_t>(color),
                                       kept.slot_of[k]};
  }
}

inline int LastSlot(const Held& kept) {
  int slot = 0;
  for (int k = 0; k < kept.size; ++k) slot = std::max<int>(slot, kept.slot_of[k]);
  return slot;
}

// The client's Info_SetValueForKey refuses a userinfo value holding any of
// these, and sends no name at all (OA code/qcommon/q_shared.c:1164 blacklist;
// ETL src/qcommon/q_shared.c:2833-2849, in both engines' client as in ioq3).
inline std::size_t ClientRefuses(const NameBytes& name) {
  return name.bytes.find_first_of("\\;\"");
}

// The server reads the userinfo with MSG_ReadStringLine and MSG_ReadString,
// which turn '%' and, in ioquake3, every byte above 127 into '.' (ioq3
// code/qcommon/msg.c:518-524, the same in id's Quake III 1.32; ETL
// src/qcommon/msg.c:807, which keeps high bytes unless the message strips
// them, as it does only for old clients). Returns the name as the game gets it.
inline NameBytes ReadOverTheNetwork(const NameBytes& name, bool high_bytes_too,
                                    std::string& changes) {
  NameBytes read = name;
  bool dotted = false;
  for (char& c : read.bytes) {
    if (c == '%' || (high_bytes_too && static_cast<unsigned char>(c) > 127)) {
      c = '.';
      dotted = true;
    }
  }
  if (dotted) {
    changes = high_bytes_too ? "the server reads % and bytes above 127 as dots"
                             : "the server reads % as a dot";
  }
  return read;
}

// Fits, or what the game did to it; `keeps` is "OpenArena keeps" and the like.
inline void ConcludeInBytes(GameView& view, const std::string& changes, bool cut,
                            int cut_after_slot, int written, std::string_view keeps, int limit,
                            int used) {
  if (cut) {
    view.fate = NameFate::kChanged;
    view.verdict = "cut after slot " + std::to_string(cut_after_slot) + ": " +
                   std::to_string(written) + " bytes, " + std::string(keeps) + " " +
                   std::to_string(limit);
    AppendClause(view.verdict, changes);
  } else if (!changes.empty()) {
    view.fate = NameFate::kChanged;
    view.verdict = changes;
  } else {
    view.fate = NameFate::kKept;
    view.verdict = "fits: " + std::to_string(used) + " of " + std::to_string(limit) + " bytes";
  }
}

}  // namespace sigil::rules
