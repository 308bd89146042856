// SPDX-License-Identifier: MIT
// Warfork's name rules for the in-game row, from the console line that sets
// the cvar "name" to the name the game keeps and draws, read with the colours
// of the mode's scheme (color_scheme.h).
//
// Source: github.com/Warfork/warfork-qfusion (the engine and the game code),
// cited "WF" with its files and functions.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/games/game_rules.h"
#include "core/games/rules/steps.h"

namespace sigil {
namespace rules {
namespace {

// WF source/gameshared/q_shared.h: MAX_NAME_BYTES 32 ("including trailing
// \0") is the game's name buffer; MAX_NAME_CHARS 15 the characters it shows
// ("color tokens and \0 not counted").
constexpr int kNameSize = 32;
constexpr int kNameBytes = kNameSize - 1;
constexpr int kNameChars = 15;

// WF q_shared.h, MAX_INFO_VALUE: the client's userinfo cvars hold less.
constexpr int kInfoValueSize = 64;

// WF source/game/p_client.cpp, G_SetName: a name with no visible ASCII, or
// one starting with a reserved word, becomes "Player".
constexpr std::string_view kPlayer = "Player";
// The tags, in the engine's order: the console, a team, the spectators
// ("[\x73pec]"), a bot, a coach and the TV server.
constexpr std::array<std::string_view, 6> kReservedStarts = {"console", "[team]",  "[\x73pec]",
                                                             "[bot]",   "[coach]", "[tv]"};

// WF q_shared.h, COLOR_WHITE: the character '7'. G_SetName hands it to
// COM_SanitizeColorString as the start colour, a colour index, so no index
// equals it: the first colour code of a name is always written, "^7"
// included.
constexpr int kCharSeven = '7';

bool IsDigitByte(unsigned char c) { return c >= '0' && c <= '9'; }

// WF source/gameshared/q_shared.c, COM_SanitizeColorString, into a
// `kNameSize` buffer: it reads the text as Q_GrabCharFromColorString does
// ("^" and a digit a colour, "^^" one caret, any other caret a caret), and
// writes each character with the colour code in force before it when that
// colour differs from the last written, but never before a space; a caret is
// written doubled; it stops before a character (with its code) that does not
// fit the buffer, or after `max_chars` characters. Redundant and trailing
// codes go.
Held SanitizeColors(const Held& in, int max_chars, bool& full) {
  Held out;
  int old_color = kCharSeven;
  int new_color = kCharSeven;
  int code_slot = 0;
  int printable = 0;
  int i = 0;
  full = false;
  while (out.size + 1 < kNameSize && printable < max_chars && i < in.size) {
    const unsigned char c = in.bytes[i];
    const std::int8_t slot = in.slot_of[i];
    unsigned char glyph = c;
    if (c == '^' && i + 1 < in.size && IsDigitByte(in.bytes[i + 1])) {
      new_color = in.bytes[i + 1] - '0';
      code_slot = in.slot_of[i + 1];
      i += 2;
      continue;
    }
    i += (c == '^' && i + 1 < in.size && in.bytes[i + 1] == '^') ? 2 : 1;
    const bool emit_color = new_color != old_color && glyph != ' ';
    const int bytes = (glyph == '^' ? 2 : 1) + (emit_color ? 2 : 0);
    if (out.size + bytes >= kNameSize) {
      full = true;
      break;
    }
    if (emit_color) {
      out.Push('^', static_cast<std::int8_t>(code_slot));
      out.Push(static_cast<unsigned char>('0' + new_color), static_cast<std::int8_t>(code_slot));
      old_color = new_color;
    }
    out.Push(glyph, slot);
    if (glyph == '^') out.Push('^', slot);
    ++printable;
  }
  if (i < in.size && (out.size + 1 >= kNameSize || printable >= max_chars)) {
    // Something was left: more than a code or two at the end.
    for (int k = i; k < in.size; ++k) {
      if (in.bytes[k] == '^' && k + 1 < in.size && IsDigitByte(in.bytes[k + 1])) {
        ++k;
        continue;
      }
      full = true;
      break;
    }
  }
  return out;
}

// WF q_shared.c, COM_RemoveColorTokens: the characters alone.
std::string Colorless(const Held& text) {
  std::string out;
  for (int i = 0; i < text.size; ++i) {
    const unsigned char c = text.bytes[i];
    if (c == '^' && i + 1 < text.size && IsDigitByte(text.bytes[i + 1])) {
      ++i;
      continue;
    }
    if (c == '^' && i + 1 < text.size && text.bytes[i + 1] == '^') ++i;
    out += static_cast<char>(c);
  }
  return out;
}

// WF q_shared.c, Q_trim: spaces, tabs and line breaks at both ends go.
bool IsTrimmed(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool Trim(Held& text) {
  int begin = 0;
  while (begin < text.size && IsTrimmed(text.bytes[begin])) ++begin;
  int end = text.size;
  while (end > begin && IsTrimmed(text.bytes[end - 1])) --end;
  if (begin == 0 && end == text.size) return false;
  Held kept;
  kept.Append(text, begin, end);
  text = kept;
  return true;
}

bool StartsWithReserved(std::string_view colorless, std::string_view& which) {
  for (const std::string_view word : kReservedStarts) {
    if (colorless.size() < word.size()) continue;
    const bool same = std::equal(word.begin(), word.end(), colorless.begin(), [](char w, char c) {
      return w == (c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    });
    if (same) {
      which = word;
      return true;
    }
  }
  return false;
}

GameView ShowPlayer(std::string verdict) {
  GameView view;
  view.fate = NameFate::kChanged;
  view.verdict = std::move(verdict);
  ShowText(view, kPlayer);
  return view;
}

GameView Warfork(const NameBytes& name, std::string_view /*line_suffix*/,
                 const ColorScheme& scheme) {
  GameView view;
  std::string changes;

  // WF source/qcommon/cmd.c, Cbuf_Execute, ends the command at a line feed,
  // and COM_ParseExt2_r (q_shared.c) the quoted value at the next double
  // quote. What follows a double quote in the name, and the quoted rest of
  // the line, are more words, and "seta" with more than a name and a value
  // sets nothing (source/qcommon/cvar.c, Cvar_SetWithFlag_f: Cmd_Argc() !=
  // 3 prints its usage); "//" starts a comment Cmd_TokenizeString skips.
  const CommandValue value = ReadCommandValue(name);
  if (value.ended_by == '"') {
    view.fate = NameFate::kRefused;
    view.verdict = "Warfork's console reads the double quote in slot " +
                   std::to_string(name.slot_of[value.end]) +
                   " as the name's end and the rest as more words, so seta sets nothing: the "
                   "player keeps the name they had";
    return view;
  }
  AppendClause(changes, EndedVerdict(value, name));

  // WF source/qcommon/cvar.c, Cvar_InfoValidate: the client will not set a
  // userinfo cvar to a value of 64 bytes or more, or one holding a backslash,
  // a double quote or a semicolon; the name stays as it was.
  const std::string_view text = value.held.View();
  if (const std::size_t refused = text.find_first_of("\\\";"); refused != std::string::npos) {
    view.fate = NameFate::kRefused;
    view.verdict = "Warfork's client refuses " + std::string(NameOfRefused(text[refused])) +
                   " in a name: the player keeps the name they had";
    return view;
  }
  if (value.held.size >= kInfoValueSize) {
    view.fate = NameFate::kRefused;
    view.verdict = "Warfork's client refuses a name of " + std::to_string(value.held.size) +
                   " bytes (it takes " + std::to_string(kInfoValueSize - 1) +
                   "): the player keeps the name they had";
    return view;
  }

  // WF source/game/p_client.cpp, G_SetName: Q_strncpyz into name[32].
  Held held = value.held;
  bool cut = KeepFirst(held, kNameBytes);

  // G_SanitizeUserString: strip_highchars drops every byte of 127 and above.
  Held ascii;
  for (int i = 0; i < held.size; ++i) {
    if (held.bytes[i] < 127) ascii.Push(held.bytes[i], held.slot_of[i]);
  }
  if (ascii.size < held.size) {
    AppendClause(changes, "drops " + Count(held.size - ascii.size, "byte") + " of 127 and above");
  }
  // Then COM_SanitizeColorString, with no limit on the characters, and Q_trim.
  bool full = false;
  Held clean = SanitizeColors(ascii, kNameSize, full);
  cut = cut || full;
  if (Trim(clean)) AppendClause(changes, "trims the spaces at its ends");
  // At least one visible ASCII character, else "Player".
  const std::string colorless = Colorless(clean);
  if (std::none_of(colorless.begin(), colorless.end(), [](char c) { return c > 32 && c < 127; })) {
    return ShowPlayer("nothing visible: Warfork calls the player Player");
  }
  // Names starting (in any case, without colours) with a reserved word.
  std::string_view reserved;
  if (StartsWithReserved(colorless, reserved)) {
    return ShowPlayer("starts with " + std::string(reserved) + ": Warfork calls the player Player");
  }
  // COM_SanitizeColorString again: MAX_NAME_CHARS characters.
  const Held shown = SanitizeColors(clean, kNameChars, full);
  const bool cut_chars = full;

  // WF q_shared.c, Q_GrabCharFromColorString, as the game's text drawing
  // reads the name (the scheme's reading): "^^" draws one caret.
  view.glyph_count = 0;
  int color = kWhite;
  for (int k = 0; k < shown.size && view.glyph_count < kMaxShownGlyphs; ++k) {
    if (shown.bytes[k] == '^') {
      const CodeReading::Code code = scheme.reading.At(shown.View(), static_cast<std::size_t>(k));
      if (code.size == 2 && code.color != kNotACode) {
        color = code.color;
        ++k;
        continue;
      }
      if (code.size == 2) ++k;  // a caret pair: one caret glyph
    }
    view.glyphs[view.glyph_count++] = {shown.bytes[k], static_cast<std::int8_t>(color),
                                       shown.slot_of[k]};
  }

  const int written = static_cast<int>(name.bytes.size());
  if (cut_chars) {
    view.fate = NameFate::kChanged;
    view.verdict = CutVerdict(LastShownSlot(view), static_cast<int>(colorless.size()), "characters",
                              "Warfork shows", kNameChars);
    AppendClause(view.verdict, changes);
  } else if (cut) {
    view.fate = NameFate::kChanged;
    view.verdict = CutVerdict(LastShownSlot(view), written, "bytes", "Warfork keeps", kNameBytes);
    AppendClause(view.verdict, changes);
  } else if (!changes.empty()) {
    view.fate = NameFate::kChanged;
    view.verdict = "Warfork " + changes;
  } else {
    view.fate = NameFate::kKept;
    view.verdict = FitsVerdict(view.glyph_count, kNameChars, "characters");
  }
  // A name another player has (colours and case aside) gets "^7(1)", then
  // "^7(2)" and so on, after it, cut so that the whole shows 15 characters
  // (G_SetName: trynum starts at 1).
  AppendClause(view.verdict, "a name already in use gets ^7(1)");
  return view;
}

}  // namespace
}  // namespace rules

namespace {
constexpr std::string_view kWarforkReplacements[] = {rules::kPlayer};
constexpr std::string_view kWarforkSources[] = {
    "Warfork source/qcommon/cmd.c Cbuf_Execute",
    "Warfork source/gameshared/q_shared.c COM_ParseExt2_r",
    "Warfork source/qcommon/cvar.c Cvar_SetWithFlag_f, Cvar_InfoValidate",
    "Warfork source/game/p_client.cpp G_SetName, G_SanitizeUserString, strip_highchars",
    "Warfork source/gameshared/q_shared.c COM_SanitizeColorString, COM_RemoveColorTokens, Q_trim",
    "Warfork source/gameshared/q_shared.c Q_GrabCharFromColorString",
    "Warfork source/gameshared/q_shared.h MAX_NAME_BYTES, MAX_NAME_CHARS, MAX_INFO_VALUE",
};
}  // namespace

const GameRules kWarforkRules = {
    .game = "Warfork (its engine and game code)",
    .apply = rules::Warfork,
    .name_bytes = rules::kNameBytes,
    .shown_characters = rules::kNameChars,
    .replacement_names = kWarforkReplacements,
    .sources = kWarforkSources,
};

}  // namespace sigil
