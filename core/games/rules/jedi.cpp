// SPDX-License-Identifier: MIT
// The Jedi Knight games' name rules for the in-game row: Jedi Academy as
// OpenJK runs it and Jedi Outcast as jk2mv runs it, each from the console
// line that sets the cvar "name" to the console that prints the name, read
// with the colours of the mode's scheme (color_scheme.h).
//
// Sources, read at these commits and cited with their files and functions:
//   OpenJK  github.com/JACoders/OpenJK 8cce3ea (engine and game code)
//   jk2mv   github.com/mvdevs/jk2mv fd7ce68 (the engine; it runs the game's
//           own modules, the original jk2mpgame of 1.02, 1.03 or 1.04)
//   JK2SDK  github.com/mvdevs/mvsdk dc5721a, Raven's Jedi Outcast 1.04 game
//           source as published in 2013; the 1.02 game's source is not
//           published, so 1.02 servers are taken to clean names as 1.04 does.

#include <algorithm>
#include <array>
#include <string>

#include "core/games/game_rules.h"
#include "core/games/rules/steps.h"

namespace sigil {
namespace rules {
namespace {

// OpenJK codemp/game/g_local.h and JK2SDK code/game/g_local.h: MAX_NETNAME,
// the size of the netname ClientCleanName fills: 35 bytes and the end.
constexpr int kNetnameSize = 36;
constexpr int kNetnameBytes = kNetnameSize - 1;

// What both games call a player whose name shows nothing (ClientCleanName).
constexpr std::string_view kPadawan = "Padawan";

// jk2mv src/server/sv_client.cpp, SV_UserinfoChanged: with mv_fixnamecrash
// (on by default, sv_init.cpp) and a game module that does not fix the crash
// itself, the name is copied into a 61-byte buffer first.
constexpr int kJk2mvNameBytes = 60;

Held HeldOf(const NameBytes& name) {
  Held held;
  for (std::size_t i = 0; i < name.bytes.size(); ++i) {
    held.Push(static_cast<unsigned char>(name.bytes[i]), name.slot_of[i]);
  }
  return held;
}

// What the console draws of `text`, starting in white (the console's colour
// at the start of a line): `reading` says which caret pairs are codes.
void DrawAs(GameView& view, const Held& text, const CodeReading& reading) {
  Draw(view, text, [&reading](unsigned char next) { return int{reading.grammar[next]}; });
}

struct Cleaned {
  Held out;
  bool cut = false;  // input was left when the name was full
  bool padawan = false;
};

// --------------------------------------------------------------- Jedi Academy

// OpenJK codemp/game/g_client.c, ClientCleanName, step by step: leading
// spaces go; a fourth space in a row is dropped; a third '@' in a row takes
// the two bytes before it along (spaces between do not break the run);
// control bytes and 0x81, 0x8D, 0x8F, 0x90, 0x9D, 0xA0 and 0xAD are dropped.
// Neither spaces nor '@' count as shown characters, and a caret and a digit
// count as none (Q_IsColorStringExt, shared/qcommon/q_color.h); with none,
// or nothing at all, the name is "Padawan".
Cleaned JediAcademyClean(const Held& in, std::string& changes) {
  Cleaned result;
  std::array<unsigned char, kNetnameSize> out{};
  std::array<std::int8_t, kNetnameSize> slot{};
  int outpos = 0;
  int colorless = 0;
  int spaces = 0;
  int ats = 0;
  bool lead = false;
  bool many_spaces = false;
  bool many_ats = false;
  bool dropped = false;
  int k = 0;
  for (; k < in.size && in.bytes[k] == ' '; ++k) lead = true;
  for (; k < in.size && outpos < kNetnameSize - 1; ++k) {
    const unsigned char c = in.bytes[k];
    out[outpos] = c;
    slot[outpos] = in.slot_of[k];
    if (c == ' ') {
      if (spaces > 2) {
        many_spaces = true;
        continue;
      }
      ++spaces;
    } else if (c == '@') {
      if (++ats > 2) {
        outpos -= 2;
        ats = 0;
        many_ats = true;
        continue;
      }
    } else if (c < 0x20 || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D ||
               c == 0xA0 || c == 0xAD) {
      dropped = true;
      continue;
    } else if (outpos > 0 && out[outpos - 1] == '^') {
      if (c >= '0' && c <= '9') {
        --colorless;
      } else {
        spaces = ats = 0;
        ++colorless;
      }
    } else {
      spaces = ats = 0;
      ++colorless;
    }
    ++outpos;
  }
  result.cut = k < in.size;
  for (int i = 0; i < outpos; ++i) result.out.Push(out[i], slot[i]);
  if (lead) AppendClause(changes, "leading spaces dropped");
  if (many_spaces) AppendClause(changes, "spaces after the third in a row dropped");
  if (many_ats)
    AppendClause(changes, "a third @ in a row drops itself and the two bytes before it");
  if (dropped) AppendClause(changes, "control bytes and 81 8D 8F 90 9D A0 AD dropped");
  result.padawan = outpos == 0 || colorless == 0;
  return result;
}

// OpenJK codemp/game/g_client.c, ClientUserinfoChanged: a new name within
// 5000 ms of the last is refused ("NONAMECHANGE") and the old name kept.
constexpr std::string_view kRenameDelay = "a rename within 5 seconds of the last is refused";

GameView JediAcademy(const NameBytes& name, std::string_view /*line_suffix*/,
                     const ColorScheme& scheme) {
  GameView view;
  if (const std::size_t refused = ClientRefuses(name); refused != std::string::npos) {
    // No name in the userinfo: G_ValidateUserinfo (g_client.c) wants one
    // "name" field (g_userinfoValidate, 25165823 by default, g_xcvar.h).
    view.fate = NameFate::kRefused;
    view.verdict = "OpenJK's client leaves out a name with " +
                   std::string(NameOfRefused(name.bytes[refused])) +
                   ", and the server drops a player without one";
    return view;
  }
  if (name.bytes.find_first_of("\n\r") != std::string::npos) {
    // G_ValidateUserinfo, USERINFO_VALIDATION_CONTROLCHARS (on by default).
    view.fate = NameFate::kRefused;
    view.verdict = "OpenJK's server drops a player whose name holds a line break";
    return view;
  }
  std::string changes;
  // MSG_ReadString (codemp/qcommon/msg.cpp) turns '%' into '.'; OpenJK has
  // the test for bytes above 127 commented out.
  const Held read = HeldOf(ReadOverTheNetwork(name, false, changes));
  const Cleaned clean = JediAcademyClean(read, changes);
  if (clean.padawan) {
    view.fate = NameFate::kChanged;
    view.verdict = "nothing shown: Jedi Academy calls the player Padawan";
    ShowText(view, kPadawan);
  } else {
    DrawAs(view, clean.out, scheme.reading);
    const int written = static_cast<int>(name.bytes.size());
    ConcludeInBytes(view, changes, clean.cut, LastShownSlot(view), written, "Jedi Academy keeps",
                    kNetnameBytes, written);
  }
  AppendClause(view.verdict, kRenameDelay);
  return view;
}

// --------------------------------------------------------------- Jedi Outcast

// JK2SDK code/game/g_client.c:889, ClientCleanName, step by step: it keeps
// 35 bytes (outSize--, :896); leading spaces go (:911); a caret at the end
// ends the name (:918); a caret and the byte after it go together, dropped
// when the byte's ColorIndex, ((c) - '0') & 7, is 0 ("^0", "^8", a caret
// and a space...: :923, "don't allow black in a name, period") and kept
// whole or not at all (:929) otherwise, whatever the byte; a fourth space in
// a row is dropped (:942). A caret pair shows nothing in the count (:948);
// with nothing shown the name is "Padawan" (:962).
Cleaned JediOutcastClean(const Held& in, std::string& changes) {
  constexpr int kOutSize = kNetnameSize - 1;
  Cleaned result;
  int colorless = 0;
  int spaces = 0;
  bool lead = false;
  bool black = false;
  bool end_caret = false;
  bool many_spaces = false;
  for (int k = 0; k < in.size; ++k) {
    const unsigned char c = in.bytes[k];
    if (result.out.size == 0 && c == ' ') {
      lead = true;
      continue;
    }
    if (c == '^') {
      if (k + 1 == in.size) {
        end_caret = true;
        break;
      }
      const auto next = static_cast<signed char>(in.bytes[k + 1]);
      if (((next - '0') & 7) == 0) {
        black = true;
        ++k;
        continue;
      }
      if (result.out.size > kOutSize - 2) {
        result.cut = true;
        break;
      }
      result.out.Push(c, in.slot_of[k]);
      result.out.Push(in.bytes[k + 1], in.slot_of[k + 1]);
      ++k;
      continue;
    }
    if (c == ' ') {
      if (++spaces > 3) {
        many_spaces = true;
        continue;
      }
    } else {
      spaces = 0;
    }
    if (result.out.size > kOutSize - 1) {
      result.cut = true;
      break;
    }
    result.out.Push(c, in.slot_of[k]);
    ++colorless;
  }
  if (lead) AppendClause(changes, "leading spaces dropped");
  if (black) AppendClause(changes, "caret pairs the game reads as black dropped");
  if (end_caret) AppendClause(changes, "the caret at the end dropped");
  if (many_spaces) AppendClause(changes, "spaces after the third in a row dropped");
  result.padawan = result.out.size == 0 || colorless == 0;
  return result;
}

// The glyphs' bytes, for a verdict.
std::string Bytes(const GameView& view) {
  std::string text;
  for (const ShownGlyph& glyph : view.shown()) text += static_cast<char>(glyph.byte);
  return text;
}

bool SameGlyphs(const GameView& a, const GameView& b) {
  return std::ranges::equal(a.shown(), b.shown());
}

GameView JediOutcast(const NameBytes& name, std::string_view /*line_suffix*/,
                     const ColorScheme& scheme) {
  GameView view;
  if (const std::size_t refused = ClientRefuses(name); refused != std::string::npos) {
    // The game reads a missing name as "" and calls the player Padawan.
    view.fate = NameFate::kRefused;
    view.verdict = "jk2mv's client leaves out a name with " +
                   std::string(NameOfRefused(name.bytes[refused])) +
                   ": the player is called Padawan";
    ShowText(view, kPadawan);
    return view;
  }
  std::string changes;
  // MSG_ReadString (src/qcommon/msg.cpp) turns '%' and every byte above 127
  // into '.' ("don't allow higher ascii values").
  Held read = HeldOf(ReadOverTheNetwork(name, true, changes));
  // jk2mv src/server/sv_client.cpp:1060, SV_UserinfoChanged (mv_fixnamecrash):
  // 60 bytes, and of the bytes above 127 only a few, which MSG_ReadString
  // has already made dots.
  const bool engine_cut = read.size > kJk2mvNameBytes;
  read.size = std::min(read.size, kJk2mvNameBytes);
  const Cleaned clean = JediOutcastClean(read, changes);
  if (clean.padawan) {
    view.fate = NameFate::kChanged;
    view.verdict = "nothing shown: Jedi Outcast calls the player Padawan";
    ShowText(view, kPadawan);
    return view;
  }
  DrawAs(view, clean.out, scheme.drawn_by[0]);
  const int written = static_cast<int>(name.bytes.size());
  // A cut the engine made, with nothing cut after it, is the engine's to say.
  const bool jk2mv_cut = engine_cut && !clean.cut;
  ConcludeInBytes(view, changes, clean.cut || engine_cut, LastShownSlot(view), written,
                  jk2mv_cut ? "jk2mv keeps" : "Jedi Outcast keeps",
                  jk2mv_cut ? kJk2mvNameBytes : kNetnameBytes, written);
  // The row shows 1.04's reading; where a 1.02 server's console reads the
  // kept name otherwise, the verdict says what it shows there.
  GameView old;
  DrawAs(old, clean.out, scheme.drawn_by[1]);
  if (!SameGlyphs(view, old)) {
    AppendClause(view.verdict, "1.02 servers show \"" + Bytes(old) + "\"" +
                                   (Bytes(old) == Bytes(view) ? " in other colours" : ""));
  }
  return view;
}

}  // namespace
}  // namespace rules

namespace {
constexpr std::string_view kJediReplacements[] = {"Padawan"};
constexpr std::string_view kJediAcademySources[] = {
    "OpenJK codemp/qcommon/q_shared.c Info_SetValueForKey",
    "OpenJK codemp/qcommon/msg.cpp MSG_ReadString",
    "OpenJK codemp/game/g_client.c G_ValidateUserinfo, ClientCleanName, ClientUserinfoChanged",
    "OpenJK codemp/game/g_local.h MAX_NETNAME",
    "OpenJK shared/qcommon/q_color.h Q_IsColorStringExt",
};
constexpr std::string_view kJediOutcastSources[] = {
    "jk2mv src/qcommon/q_shared.cpp Info_SetValueForKey",
    "jk2mv src/qcommon/msg.cpp MSG_ReadString",
    "jk2mv src/server/sv_client.cpp SV_UserinfoChanged (mv_fixnamecrash)",
    "JK2SDK code/game/g_client.c ClientCleanName",
    "JK2SDK code/game/g_local.h MAX_NETNAME",
};
}  // namespace

const GameRules kJediAcademyRules = {
    .game = "Star Wars Jedi Knight: Jedi Academy (as OpenJK runs it)",
    .apply = rules::JediAcademy,
    .name_bytes = rules::kNetnameBytes,
    .shown_characters = 0,
    .replacement_names = kJediReplacements,
    .sources = kJediAcademySources,
};

const GameRules kJediOutcastRules = {
    .game = "Star Wars Jedi Knight II: Jedi Outcast (its 1.04 game code, as jk2mv runs it)",
    .apply = rules::JediOutcast,
    .name_bytes = rules::kNetnameBytes,
    .shown_characters = 0,
    .replacement_names = kJediReplacements,
    .sources = kJediOutcastSources,
};

}  // namespace sigil
