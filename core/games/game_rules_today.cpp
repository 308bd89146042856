// SPDX-License-Identifier: MIT
#include "core/games/game_rules_today.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "core/games/held_name.h"

namespace sigil {
namespace {

// Sources, read at these commits and cited below with their lines:
//   OA   OpenArena's game code, github.com/OpenArena/gamecode 025d283. Its
//        ClientCleanName and Q_IsColorString have not changed since 2010, so
//        they are those of Debian's openarena-server 0.8.8.
//   ETL  ET: Legacy, github.com/etlegacy/etlegacy a8e5f85
//   mqx  minqlx, github.com/MinoMino/minqlx fbdd915, and its plugins,
//        github.com/MinoMino/minqlx-plugins 7713adc
//   ioq3 ioquake3, github.com/ioquake/ioq3

// Each colour's float from the engine's table, times 255, rounded.
constexpr EngineColor Color(int index, double red, double green, double blue, char code) {
  auto byte = [](double f) { return static_cast<std::uint8_t>(f * 255.0 + 0.5); };
  return {static_cast<std::int8_t>(index), code, byte(red), byte(green), byte(blue)};
}

// ioq3 code/qcommon/q_math.c g_color_table[8], indexed by ColorIndex
// (code/qcommon/q_shared.h: ((c) - '0') & 7). Quake Live's table is not
// published; minqlx knows the same eight codes (mqx python/minqlx/_player.py
// clean_name, "\^[0-9]").
constexpr std::array<EngineColor, 8> kQuake3Table = {{
    Color(0, 0, 0, 0, '0'),
    Color(1, 1, 0, 0, '1'),
    Color(2, 0, 1, 0, '2'),
    Color(3, 1, 1, 0, '3'),
    Color(4, 0, 0, 1, '4'),
    Color(5, 0, 1, 1, '5'),
    Color(6, 1, 0, 1, '6'),
    Color(7, 1, 1, 1, '7'),
}};

// OA code/qcommon/q_math.c:50 g_color_table[9], indexed by ColorIndex
// (code/qcommon/q_shared.h:379, (c) - '0'); q_shared.h:369 Q_IsColorString
// takes "^0" to "^8" only. The ninth, "^8", is orange (COLOR_MENU).
constexpr std::array<EngineColor, 9> kOpenArenaTable = {{
    Color(0, 0, 0, 0, '0'),
    Color(1, 1, 0, 0, '1'),
    Color(2, 0, 1, 0, '2'),
    Color(3, 1, 1, 0, '3'),
    Color(4, 0, 0, 1, '4'),
    Color(5, 0, 1, 1, '5'),
    Color(6, 1, 0, 1, '6'),
    Color(7, 1, 1, 1, '7'),
    Color(8, 1.00, 0.43, 0.00, '8'),
}};

// ETL src/qcommon/q_math.c:73 g_color_table[32], indexed by ColorIndex
// (src/qcommon/q_shared.h:825, ((c) - '0') & 31). Every byte after a caret
// that Q_IsColorString takes (q_shared.h:911) names a colour, (byte - '0') &
// 31, so "^a" and "^A" are both index 17, "^q" index 1 (red) and S_COLOR_BLUE
// "^$" index 20. The code listed is '0' + index, but for index 11: a name
// cannot hold ';' (the client's Info_SetValueForKey refuses it), so it is
// '[', which names the same colour.
constexpr std::array<EngineColor, 32> kEnemyTerritoryTable = {{
    Color(0, 0.0, 0.0, 0.0, '0'),     Color(1, 1.0, 0.0, 0.0, '1'),
    Color(2, 0.0, 1.0, 0.0, '2'),     Color(3, 1.0, 1.0, 0.0, '3'),
    Color(4, 0.0, 0.0, 1.0, '4'),     Color(5, 0.0, 1.0, 1.0, '5'),
    Color(6, 1.0, 0.0, 1.0, '6'),     Color(7, 1.0, 1.0, 1.0, '7'),
    Color(8, 1.0, 0.5, 0.0, '8'),     Color(9, 0.5, 0.5, 0.5, '9'),
    Color(10, 0.75, 0.75, 0.75, ':'), Color(11, 0.75, 0.75, 0.75, '['),
    Color(12, 0.0, 0.5, 0.0, '<'),    Color(13, 0.5, 0.5, 0.0, '='),
    Color(14, 0.0, 0.0, 0.5, '>'),    Color(15, 0.5, 0.0, 0.0, '?'),
    Color(16, 0.5, 0.25, 0.0, '@'),   Color(17, 1.0, 0.6, 0.1, 'A'),
    Color(18, 0.0, 0.5, 0.5, 'B'),    Color(19, 0.5, 0.0, 0.5, 'C'),
    Color(20, 0.0, 0.5, 1.0, 'D'),    Color(21, 0.5, 0.0, 1.0, 'E'),
    Color(22, 0.2, 0.6, 0.8, 'F'),    Color(23, 0.8, 1.0, 0.8, 'G'),
    Color(24, 0.0, 0.4, 0.2, 'H'),    Color(25, 1.0, 0.0, 0.2, 'I'),
    Color(26, 0.7, 0.1, 0.1, 'J'),    Color(27, 0.6, 0.2, 0.0, 'K'),
    Color(28, 0.8, 0.6, 0.2, 'L'),    Color(29, 0.6, 0.6, 0.2, 'M'),
    Color(30, 1.0, 1.0, 0.75, 'N'),   Color(31, 1.0, 1.0, 0.5, 'O'),
}};

constexpr int kWhite = 7;
constexpr int kNotACode = -2;

void ShowText(GameView& view, std::string_view text) {
  view.glyph_count = 0;
  for (char c : text) {
    if (view.glyph_count == kMaxShownGlyphs) break;
    view.glyphs[view.glyph_count++] = {static_cast<unsigned char>(c), kWhite, 0};
  }
}

// Draws the kept bytes as the game's text drawing does, starting in white:
// `code(next)` is the colour a caret followed by `next` selects, or kNotACode
// when the two are glyphs.
template <typename Code>
void Draw(GameView& view, const Held& kept, Code code) {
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

int LastSlot(const Held& kept) {
  int slot = 0;
  for (int k = 0; k < kept.size; ++k) slot = std::max<int>(slot, kept.slot_of[k]);
  return slot;
}

// The client's Info_SetValueForKey refuses a userinfo value holding any of
// these, and sends no name at all (OA code/qcommon/q_shared.c:1164 blacklist;
// ETL src/qcommon/q_shared.c:2833-2849, in both engines' client as in ioq3).
std::size_t ClientRefuses(const NameBytes& name) { return name.bytes.find_first_of("\\;\""); }

// The server reads the userinfo with MSG_ReadStringLine and MSG_ReadString,
// which turn '%' and, in ioquake3, every byte above 127 into '.' (ioq3
// code/qcommon/msg.c:518-524, the same in id's Quake III 1.32; ETL
// src/qcommon/msg.c:807, which keeps high bytes unless the message strips
// them, as it does only for old clients). Returns the name as the game gets it.
NameBytes ReadOverTheNetwork(const NameBytes& name, bool high_bytes_too, std::string& changes) {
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
void Conclude(GameView& view, const std::string& changes, bool cut, int cut_after_slot, int written,
              std::string_view keeps, int limit, int used) {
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

// ---------------------------------------------------------------- OpenArena

// OA code/game/g_local.h:245 MAX_NETNAME 36, the size of netname that
// ClientUserinfoChanged (g_client.c:1115) hands to ClientCleanName: 35 bytes.
constexpr int kOpenArenaNetname = 36;

// OA code/qcommon/q_shared.h:369 Q_IsColorString: "^0" to "^8".
int OpenArenaCode(unsigned char next) {
  return next >= '0' && next <= '8' ? next - '0' : kNotACode;
}

bool IsAlphanumeric(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// OA code/qcommon/q_shared.c:879 Q_CleanStr: drops every colour code and
// every byte outside 0x20 to 0x7E, and goes again while it dropped a code.
Held CleanStr(Held text) {
  bool had_color = true;
  while (had_color) {
    had_color = false;
    Held out;
    for (int k = 0; k < text.size; ++k) {
      const unsigned char c = text.bytes[k];
      if (c == '^' && k + 1 < text.size && OpenArenaCode(text.bytes[k + 1]) != kNotACode) {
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

GameView OpenArena(const NameBytes& name) {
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
      if (OpenArenaCode(c) != kNotACode) {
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
    const Held clean = CleanStr(out);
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
  Draw(view, out, OpenArenaCode);
  if (dropped_leading) AppendClause(changes, "OpenArena drops leading spaces");
  if (dropped_spaces) AppendClause(changes, "OpenArena keeps three spaces in a row");
  if (cleaned) {
    AppendClause(changes,
                 "no letter or digit outside black: OpenArena drops the colours and the "
                 "bytes outside ASCII");
  }
  Conclude(view, changes, cut, LastSlot(out), static_cast<int>(in.size()), "OpenArena keeps",
           kOpenArenaNetname - 1, out.size);
  return view;
}

// ---------------------------------------------------- Enemy Territory

// ETL src/game/g_local.h:228 MAX_NETNAME 36 (and q_shared.h:512
// MAX_NAME_LENGTH 36).
constexpr int kEnemyTerritoryNetname = 36;

// ETL src/qcommon/q_shared.h:911 Q_IsColorString: a caret and any byte but
// NUL and a caret that is printable (isgraph) or above 127. The text drawing
// (src/cgame/cg_drawtools.c:1434) takes "^*" back to the text's own colour.
int EnemyTerritoryCode(unsigned char next) {
  if (next == '^' || next == 0) return kNotACode;
  if (next < 0x80 && !(next > 0x20 && next < 0x7F)) return kNotACode;
  if (next == '*') return kWhite;
  return (next - '0') & 31;
}

GameView EnemyTerritory(const NameBytes& name) {
  GameView view;
  // With no name in the userinfo, ClientConnect (ETL src/game/g_client.c:2331)
  // turns the player away: "Bad name: Name is empty".
  if (const std::size_t refused = ClientRefuses(name); refused != std::string::npos) {
    view.fate = NameFate::kRefused;
    view.verdict = "ET: Legacy refuses " + std::string(NameOfRefused(name.bytes[refused])) +
                   " in a name: the server turns a player with no name away";
    return view;
  }
  // ClientConnect (g_client.c:2335) turns away, and ClientUserinfoChanged
  // (g_client.c:1877) kicks, a player whose name has 36 bytes or more ("Name
  // too long"). A server with g_extendedNames 0 also kicks for bytes below 32
  // or above 127 (g_client.c:1884); its default is 1 (src/game/g_cvars.c:649).
  if (name.bytes.size() >= kEnemyTerritoryNetname) {
    view.fate = NameFate::kRefused;
    view.verdict = "kicked: " + std::to_string(name.bytes.size()) +
                   " bytes, ET: Legacy kicks a player whose name has 36 or more";
    return view;
  }

  std::string changes;
  const NameBytes read = ReadOverTheNetwork(name, false, changes);
  // ClientCleanName (ETL src/game/g_client.c:1487), step by step; it keeps
  // outSize - 1 = 35 bytes.
  constexpr int kLimit = kEnemyTerritoryNetname - 1;
  const std::string_view in = read.bytes;
  Held out;
  int colorless = 0;
  int spaces = 0;
  bool dropped_leading = false;
  bool dropped_spaces = false;
  bool dropped_caret = false;
  bool cut = false;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const auto c = static_cast<unsigned char>(in[i]);
    if (out.size == 0 && c == ' ') {  // :1508 "don't allow leading spaces"
      dropped_leading = true;
      continue;
    }
    if (c == '^') {
      // :1514 a caret takes the next byte with it, whatever it is; a caret
      // at the end is dropped.
      if (i + 1 == in.size()) {
        dropped_caret = true;
        break;
      }
      if (out.size > kLimit - 2) {
        cut = true;
        break;
      }
      out.Push(c, name.slot_of[i]);
      ++i;
      out.Push(static_cast<unsigned char>(in[i]), name.slot_of[i]);
      continue;
    }
    if (c == ' ') {  // :1535 "don't allow too many consecutive spaces"
      if (++spaces > 3) {
        dropped_spaces = true;
        continue;
      }
    } else {
      spaces = 0;
    }
    if (out.size > kLimit - 1) {
      cut = true;
      break;
    }
    out.Push(c, name.slot_of[i]);
    ++colorless;
  }
  // :1560 "don't allow empty names"
  if (out.size == 0 || colorless == 0) {
    view.fate = NameFate::kChanged;
    view.verdict = "nothing left to show: the player is called UnnamedPlayer";
    ShowText(view, "UnnamedPlayer");
    return view;
  }

  Draw(view, out, EnemyTerritoryCode);
  if (dropped_leading) AppendClause(changes, "ET: Legacy drops leading spaces");
  if (dropped_spaces) AppendClause(changes, "ET: Legacy keeps three spaces in a row");
  if (dropped_caret) AppendClause(changes, "ET: Legacy drops the caret at the end");
  Conclude(view, changes, cut, LastSlot(out), static_cast<int>(in.size()), "ET: Legacy keeps",
           kLimit, out.size);
  return view;
}

// ---------------------------------------------------------------- Quake Live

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

GameView QuakeLive(const NameBytes& name) {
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
  Draw(view, shown, [](unsigned char next) { return next == '^' ? kNotACode : (next - '0') & 7; });
  Conclude(view, changes, false, 0, 0, "", kQuakeLiveName, merged.Bytes());
  view.verdict += "; without colours, \"" + clean + "\" must match your Steam name in any case";
  return view;
}

}  // namespace

std::span<const EngineColor> EngineColors(GameRules rules) {
  switch (rules) {
    case GameRules::kQuake3:
    case GameRules::kQuakeLive:
      return kQuake3Table;
    case GameRules::kOpenArena:
      return kOpenArenaTable;
    case GameRules::kEnemyTerritory:
      return kEnemyTerritoryTable;
    case GameRules::kXonotic:      // any of 4096 colours: no table of its own
    case GameRules::kJediAcademy:  // their colours are only their schemes'
    case GameRules::kJediOutcast:
    case GameRules::kNone:
    case GameRules::kQuakeWorld:
    case GameRules::kQuake2:
    case GameRules::kNetQuake:
      break;
  }
  return {};
}

int TodaysNameLimit(GameRules rules) {
  switch (rules) {
    case GameRules::kOpenArena:
      return kOpenArenaNetname - 1;
    case GameRules::kEnemyTerritory:
      return kEnemyTerritoryNetname - 1;
    default:
      return kQuakeLiveName;
  }
}

GameView ApplyTodaysRules(GameRules rules, const NameBytes& name) {
  switch (rules) {
    case GameRules::kOpenArena:
      return OpenArena(name);
    case GameRules::kEnemyTerritory:
      return EnemyTerritory(name);
    default:
      return QuakeLive(name);
  }
}

}  // namespace sigil
