// SPDX-License-Identifier: MIT
// The Jedi Knight games' name rules for the in-game row: Jedi Academy as
// OpenJK runs it and Jedi Outcast as jk2mv runs it, each from the console
// line that sets the cvar "name" to the console that prints the name.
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

#include "core/games/game_rules_today.h"
#include "core/games/held_name.h"

namespace sigil {
namespace {

constexpr int kWhite = 7;

// OpenJK codemp/game/g_local.h and JK2SDK code/game/g_local.h: MAX_NETNAME,
// the size of the netname ClientCleanName fills: 35 bytes and the end.
constexpr int kNetnameSize = 36;
constexpr int kNetnameBytes = kNetnameSize - 1;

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
void Draw(GameView& view, const Held& text, const CodeReading& reading) {
  view.glyph_count = 0;
  int color = kWhite;
  const std::string_view bytes = text.View();
  for (int k = 0; k < text.size && view.glyph_count < kMaxShownGlyphs; ++k) {
    if (bytes[k] == '^') {
      const CodeReading::Code code = reading.At(bytes, static_cast<std::size_t>(k));
      if (code.size == 2) {
        color = code.color;
        ++k;
        continue;
      }
    }
    view.glyphs[view.glyph_count++] = {text.bytes[k], static_cast<std::int8_t>(color),
                                       text.slot_of[k]};
  }
}

void ShowPadawan(GameView& view) {
  view.glyph_count = 0;
  for (char c : std::string_view("Padawan")) {
    view.glyphs[view.glyph_count++] = {static_cast<unsigned char>(c), kWhite, 0};
  }
}

int LastShownSlot(const GameView& view) {
  int slot = 0;
  for (const ShownGlyph& glyph : view.shown()) slot = std::max<int>(slot, glyph.slot);
  return slot;
}

// The client's Info_SetValueForKey (OpenJK codemp/qcommon/q_shared.c, jk2mv
// src/qcommon/q_shared.cpp) refuses a value with any of these, so
// Cvar_InfoString builds a userinfo without the name.
std::size_t ClientRefuses(const NameBytes& name) { return name.bytes.find_first_of("\\;\""); }

// The server reads a client command with MSG_ReadString (OpenJK
// codemp/qcommon/msg.cpp, jk2mv src/qcommon/msg.cpp), which turns '%' into
// '.', and in jk2mv every byte above 127 too ("don't allow higher ascii
// values"; OpenJK has that test commented out).
Held ReadString(Held text, bool high_bytes_too, std::string& changes) {
  bool dotted = false;
  for (int k = 0; k < text.size; ++k) {
    if (text.bytes[k] == '%' || (high_bytes_too && text.bytes[k] > 127)) {
      text.bytes[k] = '.';
      dotted = true;
    }
  }
  if (dotted) {
    AppendClause(changes, high_bytes_too ? "the server reads % and bytes above 127 as dots"
                                         : "the server reads % as a dot");
  }
  return text;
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

GameView JediAcademy(const NameBytes& name) {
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
  const Held read = ReadString(HeldOf(name), false, changes);
  const Cleaned clean = JediAcademyClean(read, changes);
  if (clean.padawan) {
    view.fate = NameFate::kChanged;
    view.verdict = "nothing shown: Jedi Academy calls the player Padawan";
    ShowPadawan(view);
  } else {
    Draw(view, clean.out, SchemeOf(ColorSchemeId::kJediAcademy).reading);
    if (clean.cut) {
      view.fate = NameFate::kChanged;
      view.verdict = "cut after slot " + std::to_string(LastShownSlot(view)) + ": " +
                     std::to_string(name.bytes.size()) + " bytes, Jedi Academy keeps " +
                     std::to_string(kNetnameBytes);
      AppendClause(view.verdict, changes);
    } else if (!changes.empty()) {
      view.fate = NameFate::kChanged;
      view.verdict = changes;
    } else {
      view.fate = NameFate::kKept;
      view.verdict = "fits: " + std::to_string(name.bytes.size()) + " of " +
                     std::to_string(kNetnameBytes) + " bytes";
    }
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

GameView JediOutcast(const NameBytes& name) {
  GameView view;
  if (const std::size_t refused = ClientRefuses(name); refused != std::string::npos) {
    // The game reads a missing name as "" and calls the player Padawan.
    view.fate = NameFate::kRefused;
    view.verdict = "jk2mv's client leaves out a name with " +
                   std::string(NameOfRefused(name.bytes[refused])) +
                   ": the player is called Padawan";
    ShowPadawan(view);
    return view;
  }
  std::string changes;
  Held read = ReadString(HeldOf(name), true, changes);
  // jk2mv src/server/sv_client.cpp:1060, SV_UserinfoChanged (mv_fixnamecrash):
  // 60 bytes, and of the bytes above 127 only a few, which MSG_ReadString
  // has already made dots.
  const bool engine_cut = read.size > kJk2mvNameBytes;
  read.size = std::min(read.size, kJk2mvNameBytes);
  const Cleaned clean = JediOutcastClean(read, changes);
  if (clean.padawan) {
    view.fate = NameFate::kChanged;
    view.verdict = "nothing shown: Jedi Outcast calls the player Padawan";
    ShowPadawan(view);
    return view;
  }
  const ColorScheme& scheme = SchemeOf(ColorSchemeId::kJediOutcast);
  Draw(view, clean.out, scheme.drawn_by[0]);
  if (clean.cut || engine_cut) {
    view.fate = NameFate::kChanged;
    view.verdict = "cut after slot " + std::to_string(LastShownSlot(view)) + ": " +
                   std::to_string(name.bytes.size()) + " bytes, " +
                   (clean.cut ? "Jedi Outcast keeps " + std::to_string(kNetnameBytes)
                              : "jk2mv keeps " + std::to_string(kJk2mvNameBytes));
    AppendClause(view.verdict, changes);
  } else if (!changes.empty()) {
    view.fate = NameFate::kChanged;
    view.verdict = changes;
  } else {
    view.fate = NameFate::kKept;
    view.verdict = "fits: " + std::to_string(name.bytes.size()) + " of " +
                   std::to_string(kNetnameBytes) + " bytes";
  }
  // The row shows 1.04's reading; where a 1.02 server's console reads the
  // kept name otherwise, the verdict says what it shows there.
  GameView old;
  Draw(old, clean.out, scheme.drawn_by[1]);
  if (!SameGlyphs(view, old)) {
    AppendClause(view.verdict, "1.02 servers show \"" + Bytes(old) + "\"" +
                                   (Bytes(old) == Bytes(view) ? " in other colours" : ""));
  }
  return view;
}

}  // namespace

GameView ApplyJediAcademyRules(const NameBytes& name) { return JediAcademy(name); }

GameView ApplyJediOutcastRules(const NameBytes& name) { return JediOutcast(name); }

}  // namespace sigil
