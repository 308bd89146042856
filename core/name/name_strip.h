// SPDX-License-Identifier: MIT
#pragma once

// The name under construction: 25 slots, each a glyph (a copy of sheet pixels
// taken at the pick) and the code text the game reads for it, a cursor, and
// the two outputs the window shows: the raw source and the command line.
//
// A small value type on purpose: copying it is a snapshot of the whole name.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/name/char_sheet.h"
#include "core/name/char_table.h"
#include "core/text/mode_settings.h"

namespace sigil {

inline constexpr int kSlotCount = 25;
inline constexpr int kFullCursor = kSlotCount + 1;  // the cursor past the last slot
inline constexpr int kSlotStepTwips = 240;

struct Slot {
  std::optional<Glyph> glyph;  // empty: a blank slot, drawn black
  std::string code = " ";      // bytes of the mode's text encoding
  // The sheet cell the glyph was picked from, so that it can be drawn again
  // in another colour (two cells may share a code); -1 for a blank slot or a
  // glyph placed without a cell.
  int cell = -1;

  friend bool operator==(const Slot&, const Slot&) = default;
};

enum class AddOutcome {
  kPlaced,
  kUnknownCodeStyle,  // glyph placed and cursor moved, but the slot's code kept
};

class NameStrip {
 public:
  // Copies cell `cell` of the sheet and its code from the table into the
  // cursor slot (see AddChar).
  AddOutcome PickCell(int cell, const CharTable& table, const CharSheet& sheet,
                      const ModeSettings& mode);

  // Writes a glyph and its code into the cursor slot, moves the cursor one
  // slot right and rebuilds both outputs. With the cursor on or past the last
  // slot, the last slot is rewritten.
  AddOutcome AddChar(const Glyph& glyph, std::string_view picked_code, const ModeSettings& mode);

  // Gives slots first, first + 1, ... the slots `slots` and rebuilds both
  // outputs once; the cursor stays. Slots past the last one are left out.
  void ReplaceSlots(int first, std::span<const Slot> slots, const ModeSettings& mode);

  // Blanks the slot under the cursor (the last slot when the strip is full);
  // the cursor stays. The outputs are rebuilt so they never show a deleted code.
  void DeleteSlot(const ModeSettings& mode);

  // Moves the cursor one slot left (not before slot 1) and blanks that slot,
  // as Delete does.
  void Backspace(const ModeSettings& mode);

  // Empties every slot, puts the cursor on slot 1, clears the raw source and
  // shows the mode's prefix and suffix as the command line.
  void NewName(const ModeSettings& mode);

  // Moves the cursor onto slot k (1 to 25, or kFullCursor past the last
  // slot); the slot keeps its content.
  void SelectSlot(int k);

  // The slot after the last one holding a glyph or a code, at most the last
  // slot; slot 1 for an empty name.
  [[nodiscard]] int EndSlot() const;

  // The 25 slot codes joined, trailing spaces (byte 32 only) removed.
  [[nodiscard]] std::string ComposeRawSource() const;
  // The same, written as the mode writes names: in the coloured code style
  // with compact colour codes, the shortest text the game shows alike.
  [[nodiscard]] std::string ComposeRawSource(const ModeSettings& mode) const;

  // Outputs as shown. Mode routines may show a fixed text until the first pick.
  void SetOutputs(std::string raw_source, std::string command_line);
  [[nodiscard]] const std::string& raw_source() const { return raw_source_; }
  [[nodiscard]] const std::string& command_line() const { return command_line_; }

  [[nodiscard]] const Slot& slot(int k) const { return slots_[k - 1]; }
  [[nodiscard]] int cursor_slot() const { return cursor_slot_; }
  // The slot the cursor marker stands under: the cursor's, or the last one when full.
  [[nodiscard]] int marker_slot() const {
    return cursor_slot_ < kSlotCount ? cursor_slot_ : kSlotCount;
  }
  [[nodiscard]] int marker_left_twips() const { return kSlotStepTwips * (marker_slot() - 1); }

  [[nodiscard]] CellOrigin picked_origin() const { return picked_origin_; }
  [[nodiscard]] const std::string& picked_code() const { return picked_code_; }

  friend bool operator==(const NameStrip&, const NameStrip&) = default;

 private:
  void RebuildOutputs(const ModeSettings& mode);

  Slot slots_[kSlotCount];
  int cursor_slot_ = 1;
  CellOrigin picked_origin_{0, 0};
  std::string picked_code_;
  std::string raw_source_;
  std::string command_line_;
};

// The mode's prefix, the name's raw source (quoted) and the mode's suffix, composed
// from the strip as it stands now (so a Delete after the last pick counts,
// although the Command Line box does not show it yet).
[[nodiscard]] std::string ComposeNameLine(const NameStrip& strip, const ModeSettings& mode);

// The name line followed by the signature marker.
[[nodiscard]] std::string MarkedNameLine(const NameStrip& strip, const ModeSettings& mode);

}  // namespace sigil
