// SPDX-License-Identifier: MIT
// Wolfenstein: Enemy Territory's rules for a name, as ET: Legacy runs it: its
// client's Cvar_ClearForeignCharacters and Info_SetValueForKey, ClientConnect's
// and ClientUserinfoChanged's checks, ClientCleanName and the text drawing (as
// UTF-8), read with the Enemy Territory scheme's codes.

#include <algorithm>
#include <string>
#include <utility>

#include "core/games/game_rules.h"
#include "core/games/rules/steps.h"

namespace sigil {
namespace rules {
namespace {

// ETL src/game/g_local.h:228 MAX_NETNAME 36 (and q_shared.h:512
// MAX_NAME_LENGTH 36).
constexpr int kEnemyTerritoryNetname = 36;

// ETL src/qcommon/q_shared.h:911 Q_IsColorString: a caret and any byte but
// NUL and a caret that is printable (isgraph) or above 127, the Enemy
// Territory scheme's codes. The text drawing (src/cgame/cg_drawtools.c:1434)
// takes "^*" back to the text's own colour, white in a name, as the scheme
// reads it.
int DrawnColor(const ColorScheme& scheme, unsigned char next) {
  return scheme.ColorOfCode(static_cast<char>(next));
}

// Cvar_ClearForeignCharacters (ETL src/qcommon/cvar.c:284), which Cvar_Set2
// (cvar.c:707) and Cvar_Get (cvar.c:557) apply to every userinfo cvar before
// the client builds its userinfo: the bytes 0x80 to 0xA0 and 0xFF go. Returns
// how many went.
int ClearForeignCharacters(NameBytes& name) {
  NameBytes kept;
  for (std::size_t i = 0; i < name.bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(name.bytes[i]);
    if (c != 0xFF && (c <= 127 || c >= 161)) {
      kept.bytes += name.bytes[i];
      kept.slot_of.push_back(name.slot_of[i]);
    }
  }
  const int dropped = static_cast<int>(name.bytes.size() - kept.bytes.size());
  name = std::move(kept);
  return dropped;
}

// What drawing the name as UTF-8 did, for the verdict.
struct EtText {
  int utf8_bytes = 0;  // bytes drawn in characters of two bytes or more
  int utf8_chars = 0;
  int swallowed = 0;  // bytes skipped after a lead byte
};

// Q_UTF8_ValidateSingle on the rest of the text from `at`: the length of a
// sequence it takes, or 0.
int EtSequenceLength(const Held& text, int at) {
  const unsigned char c = text.bytes[at];
  const int left = text.size - at;
  int more = 0;
  if (c <= 0x7F) return 1;
  if ((c & 0xE0) == 0xC0) {
    more = 1;
  } else if (c == 0xED && left > 1 && (text.bytes[at + 1] & 0xA0) == 0xA0) {
    return 0;  // U+D800 to U+DFFF
  } else if ((c & 0xF0) == 0xE0) {
    more = 2;
  } else if ((c & 0xF8) == 0xF0) {
    more = 3;
  } else {
    return 0;
  }
  for (int k = 1; k <= more; ++k) {
    if (k >= left || (text.bytes[at + k] & 0xC0) != 0x80) return 0;
  }
  return more + 1;
}

// Q_UTF8_Width: 1 plus the continuation bytes a lead byte announces (C2-DF,
// E0-EF, F0-F4), as far as the text goes.
int EtWidth(const Held& text, int at) {
  const unsigned char c = text.bytes[at];
  const int more = c >= 0xC2 && c <= 0xDF   ? 1
                   : c >= 0xE0 && c <= 0xEF ? 2
                   : c >= 0xF0 && c <= 0xF4 ? 3
                                            : 0;
  return 1 + std::min(more, text.size - at - 1);
}

// The sheet cell that shows a character: glyphs[codepoint] of the font up to
// 255, which the cells stand for; Q_UTF8_GetGlyphExtended gives the fonts of
// an ET: Legacy client glyphs up to U+052F (GLYPH_UTF_END, q_shared.h), which
// no cell has ('?' stands for them), and INVALID_CHAR_OFFSET, 215, above.
unsigned char EtCell(char32_t codepoint) {
  if (codepoint <= 0xFF) return static_cast<unsigned char>(codepoint);
  return codepoint <= 0x52F ? '?' : 215;
}

// How the cgame draws a name (CG_Text_Paint_Ext, ETL src/cgame/cg_drawtools.c:
// 1414; the scoreboard's names, cg_scoreboard.c:705): a colour code changes
// the colour; anything else is one glyph, whose character Q_UTF8_CodePoint
// (src/qcommon/q_unicode.c:540) reads as UTF-8 where Q_UTF8_ValidateSingle
// (:110) takes the sequence and as the byte itself where not; then the text
// moves on by Q_UTF8_Width (:47), which counts a lead byte's sequence whatever
// follows, so a lead byte without its continuation bytes swallows the bytes
// after it.
EtText DrawEtLegacy(GameView& view, const Held& kept, const ColorScheme& scheme) {
  EtText text;
  view.glyph_count = 0;
  int color = kWhite;
  for (int k = 0; k < kept.size && view.glyph_count < kMaxShownGlyphs;) {
    if (kept.bytes[k] == '^' && k + 1 < kept.size) {
      const int selected = DrawnColor(scheme, kept.bytes[k + 1]);
      if (selected != kNotACode) {
        color = selected;
        k += 2;
        continue;
      }
    }
    const int length = EtSequenceLength(kept, k);
    char32_t codepoint = kept.bytes[k];
    if (length > 1) {
      // Q_UTF8_CodePoint takes Q_UTF8_Width's count of bytes, which is 1
      // for C0, C1 and F5 to F7 (the byte itself).
      const int width = EtWidth(kept, k);
      if (width > 1) {
        codepoint = kept.bytes[k] & (0x7F >> width);
        for (int b = 1; b < width; ++b) codepoint = (codepoint << 6) | (kept.bytes[k + b] & 0x3F);
        text.utf8_bytes += width;
        ++text.utf8_chars;
      }
    }
    view.glyphs[view.glyph_count++] = {EtCell(codepoint), static_cast<std::int8_t>(color),
                                       kept.slot_of[k]};
    const int width = EtWidth(kept, k);
    if (length <= 1) text.swallowed += width - 1;
    k += width;
  }
  return text;
}

GameView EnemyTerritory(const NameBytes& written, std::string_view /*line_suffix*/,
                        const ColorScheme& scheme) {
  GameView view;
  NameBytes name = written;
  std::string changes;
  if (const int foreign = ClearForeignCharacters(name); foreign > 0) {
    AppendClause(changes,
                 "the ET: Legacy client drops " + Count(foreign, "byte") + " in 0x80-0xA0 or 0xFF");
  }
  // With no name in the userinfo (Info_SetValueForKey sets no empty value),
  // ClientConnect (ETL src/game/g_client.c:2331) turns the player away: "Bad
  // name: Name is empty".
  if (name.bytes.empty()) {
    view.fate = NameFate::kRefused;
    view.verdict = changes + ", which leaves no name: the server turns a player with no name away";
    return view;
  }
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

  std::string read_changes;
  const NameBytes read = ReadOverTheNetwork(name, false, read_changes);
  AppendClause(changes, read_changes);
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
    AppendClause(view.verdict, changes);
    ShowText(view, "UnnamedPlayer");
    return view;
  }

  const EtText text = DrawEtLegacy(view, out, scheme);
  if (dropped_leading) AppendClause(changes, "ET: Legacy drops leading spaces");
  if (dropped_spaces) AppendClause(changes, "ET: Legacy keeps three spaces in a row");
  if (dropped_caret) AppendClause(changes, "ET: Legacy drops the caret at the end");
  if (text.utf8_chars > 0) {
    AppendClause(changes, "ET: Legacy draws " + std::to_string(text.utf8_bytes) + " bytes as " +
                              Count(text.utf8_chars, "UTF-8 character"));
  }
  if (text.swallowed > 0) {
    AppendClause(changes, "ET: Legacy skips " + Count(text.swallowed, "byte") +
                              " after a byte that starts no UTF-8 character");
  }

  ConcludeInBytes(view, changes, cut, LastSlot(out), static_cast<int>(in.size()),
                  "ET: Legacy keeps", kLimit, out.size);
  return view;
}

}  // namespace
}  // namespace rules

namespace {
constexpr std::string_view kEnemyTerritoryReplacements[] = {"UnnamedPlayer"};
constexpr std::string_view kEnemyTerritorySources[] = {
    "ETL src/qcommon/cvar.c Cvar_ClearForeignCharacters, Cvar_Set2, Cvar_Get",
    "ETL src/qcommon/q_shared.c Info_SetValueForKey",
    "ETL src/qcommon/q_shared.h Q_IsColorString, ColorIndex",
    "ETL src/qcommon/msg.c MSG_ReadString",
    "ETL src/game/g_client.c ClientConnect, ClientUserinfoChanged, ClientCleanName",
    "ETL src/cgame/cg_drawtools.c CG_Text_Paint_Ext",
    "ETL src/qcommon/q_unicode.c Q_UTF8_Width, Q_UTF8_ValidateSingle, Q_UTF8_CodePoint",
};
}  // namespace

const GameRules kEnemyTerritoryRules = {
    .game = "Wolfenstein: Enemy Territory (ET: Legacy)",
    .apply = rules::EnemyTerritory,
    .name_bytes = rules::kEnemyTerritoryNetname - 1,
    .shown_characters = 0,
    .replacement_names = kEnemyTerritoryReplacements,
    .sources = kEnemyTerritorySources,
};

}  // namespace sigil
