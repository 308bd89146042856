// SPDX-License-Identifier: MIT
// Quake Live's rules for a name, through minqlx's !name command (its game
// code is closed): the command's checks, clean_text, and the game's drawing
// of the name minqlx sets.

#include <array>
#include <string>

#include "core/games/game_rules.h"
#include "core/games/rules/steps.h"

namespace sigil {
namespace rules {
namespace {

// minqlx's `!name` (mqx-plugins names.py:82 cmd_name) takes at most 36 bytes.
constexpr int kQuakeLiveName = 36;

// One character as minqlx's Python sees it, with the bytes it stands for.
struct Unit {
  char32_t code = 0;
  std::array<unsigned char, 4> bytes{};
  int size = 0;
  std::int8_t slot = 0;
};

struct Units {
  static constexpr int kCapacity = 192;
  std::array<Unit, kCapacity> at{};
  int size = 0;

  void Push(const Unit& unit) {
    if (size < kCapacity) at[size++] = unit;
  }
  [[nodiscard]] int Bytes() const {
    int n = 0;
    for (int k = 0; k < size; ++k) n += at[k].size;
    return n;
  }
};

// The length of the UTF-8 sequence starting at `at`, 0 when it is not valid
// (RFC 3629, as Python's decoder reads it).
int Utf8Length(std::string_view s, std::size_t at) {
  const auto b = static_cast<unsigned char>(s[at]);
  if (b < 0x80) return 1;
  int length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (int k = 1; k < length; ++k) {
    if (at + k >= s.size()) return 0;
    const auto next = static_cast<unsigned char>(s[at + k]);
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

char32_t Decode(std::string_view s, std::size_t at, int length) {
  const auto b = static_cast<unsigned char>(s[at]);
  if (length == 1) return b;
  char32_t code = b & (0x7F >> length);
  for (int k = 1; k < length; ++k)
    code = (code << 6) | (static_cast<unsigned char>(s[at + k]) & 0x3F);
  return code;
}

// Python's str.isspace(), which str.split() splits on.
bool IsPythonSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x85 || c == 0xA0 ||
         c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

GameView QuakeLive(const NameBytes& name, std::string_view /*line_suffix*/,
                   const ColorScheme& /*scheme*/) {
  GameView view;
  std::string changes;
  // The command reaches Python through PyUnicode_DecodeUTF8(..., "ignore")
  // (mqx python_dispatchers.c:16): bytes that are not UTF-8 vanish. Then
  // handle_client_command drops every double quote (python/minqlx/_handlers.py:75).
  Units text;
  int not_utf8 = 0;
  bool dropped_quotes = false;
  for (std::size_t at = 0; at < name.bytes.size();) {
    const int length = Utf8Length(name.bytes, at);
    if (length == 0) {
      ++not_utf8;
      ++at;
      continue;
    }
    Unit unit{Decode(name.bytes, at, length), {}, length, name.slot_of[at]};
    for (int k = 0; k < length; ++k) unit.bytes[k] = static_cast<unsigned char>(name.bytes[at + k]);
    at += length;
    if (unit.code == '"') {
      dropped_quotes = true;
      continue;
    }
    text.Push(unit);
  }
  if (not_utf8 > 0) {
    AppendClause(changes, "minqlx drops " + std::to_string(not_utf8) +
                              (not_utf8 == 1 ? " byte that is" : " bytes that are") + " not UTF-8");
  }
  if (dropped_quotes) AppendClause(changes, "minqlx drops double quotes");

  // The command's words (msg.split(), _commands.py:61) joined by one space
  // (names.py:81 " ".join(msg[1:])).
  Units joined;
  bool respaced = false;
  for (int k = 0; k < text.size; ++k) {
    if (!IsPythonSpace(text.at[k].code)) {
      joined.Push(text.at[k]);
      continue;
    }
    int end = k;
    while (end < text.size && IsPythonSpace(text.at[end].code)) ++end;
    const bool inside = joined.size > 0 && end < text.size;
    if (!inside || end - k > 1 || text.at[k].code != ' ') respaced = true;
    if (inside) joined.Push({' ', {' '}, 1, text.at[k].slot});
    k = end - 1;
  }
  if (respaced) AppendClause(changes, "minqlx keeps one space between words");
  if (joined.size == 0) {
    view.fate = NameFate::kRefused;
    view.verdict = "minqlx sees no name: !name alone forgets a registered name";
    return view;
  }

  // clean_excessive_colors (names.py:103, its pattern at :22): a run of two or more colour codes,
  // "(?:\^.)+(\^.)", becomes its last code.
  Units merged;
  bool merged_codes = false;
  for (int k = 0; k < joined.size;) {
    int codes = 0;
    while (k + 2 * codes + 1 < joined.size && joined.at[k + 2 * codes].code == '^') ++codes;
    if (codes >= 2) {
      merged.Push(joined.at[k + 2 * codes - 2]);
      merged.Push(joined.at[k + 2 * codes - 1]);
      k += 2 * codes;
      merged_codes = true;
    } else {
      merged.Push(joined.at[k++]);
    }
  }
  if (merged_codes) AppendClause(changes, "minqlx merges colour codes in a row");

  // names.py:82 "The name is too long."
  if (merged.Bytes() > kQuakeLiveName) {
    view.fate = NameFate::kRefused;
    view.verdict =
        "too long: " + std::to_string(merged.Bytes()) + " bytes, minqlx's !name takes 36";
    return view;
  }
  // names.py:88 "The character '\' cannot be used."
  for (int k = 0; k < merged.size; ++k) {
    if (merged.at[k].code == '\\') {
      view.fate = NameFate::kRefused;
      view.verdict = "minqlx refuses a backslash in a name";
      return view;
    }
  }
  // clean_text (python/minqlx/_plugin.py:310) drops "\^[^\^]" (_commands.py:23); names.py:85
  // wants what is left to be the Steam name, and names.py:91 refuses it blank.
  std::string clean;
  bool blank = true;
  for (int k = 0; k < merged.size; ++k) {
    if (merged.at[k].code == '^' && k + 1 < merged.size && merged.at[k + 1].code != '^') {
      ++k;
      continue;
    }
    if (!IsPythonSpace(merged.at[k].code)) blank = false;
    clean.append(reinterpret_cast<const char*>(merged.at[k].bytes.data()), merged.at[k].size);
  }
  if (blank) {
    view.fate = NameFate::kRefused;
    view.verdict = "minqlx refuses a name with nothing but colours and spaces";
    return view;
  }

  // names.py:96 sets "^7" and the name; the game draws it with the colour
  // codes minqlx itself strips: a caret and anything but a caret.
  Held shown;
  shown.Push('^', 0);
  shown.Push('7', 0);
  for (int k = 0; k < merged.size; ++k) {
    for (int b = 0; b < merged.at[k].size; ++b)
      shown.Push(merged.at[k].bytes[b], merged.at[k].slot);
  }
  // That is id's 1.32 reading of the Quake III scheme (color_scheme.h).
  const CodeReading& drawn = Quake3EngineReading(ColorRule::kOriginal);
  Draw(view, shown, [&drawn](unsigned char next) { return int{drawn.grammar[next]}; });
  ConcludeInBytes(view, changes, false, 0, 0, "", kQuakeLiveName, merged.Bytes());
  view.verdict += "; without colours, \"" + clean + "\" must match your Steam name in any case";
  return view;
}

}  // namespace
}  // namespace rules

namespace {
constexpr std::string_view kQuakeLiveSources[] = {
    "minqlx python/minqlx/_player.py clean_name",
    "minqlx python/minqlx/_plugin.py clean_text",
    "minqlx-plugins names.py cmd_name",
};
}  // namespace

const GameRules kQuakeLiveRules = {
    .game = "Quake Live (minqlx's !name; the game code is closed)",
    .apply = rules::QuakeLive,
    .name_bytes = rules::kQuakeLiveName,
    .shown_characters = 0,
    .replacement_names = {},
    .sources = kQuakeLiveSources,
};

}  // namespace sigil
