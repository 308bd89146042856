// SPDX-License-Identifier: MIT
#include "core/name/name_strip.h"

#include <algorithm>
#include <cassert>

#include "core/formats/name_script.h"
#include "core/name/compact_codes.h"

namespace sigil {

AddOutcome NameStrip::PickCell(int cell, const CharTable& table, const CharSheet& sheet,
                               const ModeSettings& mode) {
  assert(cell >= 0 && cell < kCellCount);
  picked_origin_ = OriginOfCell(cell);
  picked_code_ = table[cell];
  Glyph glyph;
  sheet.CopyBlock(picked_origin_.x, picked_origin_.y, glyph);
  const int s = std::min(cursor_slot_, kSlotCount);
  const AddOutcome outcome = AddChar(glyph, picked_code_, mode);
  slots_[s - 1].cell = cell;
  return outcome;
}

AddOutcome NameStrip::AddChar(const Glyph& glyph, std::string_view picked_code,
                              const ModeSettings& mode) {
  const int s = std::min(cursor_slot_, kSlotCount);
  Slot& slot = slots_[s - 1];
  slot.glyph = glyph;
  slot.cell = -1;

  AddOutcome outcome = AddOutcome::kPlaced;
  switch (mode.code_style) {
    case CodeStyle::kColored:
      slot.code = mode.color_code;
      slot.code += picked_code;
      break;
    case CodeStyle::kPlain:
      slot.code = picked_code;
      break;
    case CodeStyle::kUnset:
      outcome = AddOutcome::kUnknownCodeStyle;
      break;
  }
  cursor_slot_ = s + 1;
  RebuildOutputs(mode);
  return outcome;
}

void NameStrip::ReplaceSlots(int first, std::span<const Slot> slots, const ModeSettings& mode) {
  assert(first >= 1);
  for (std::size_t i = 0; i < slots.size() && first + static_cast<int>(i) <= kSlotCount; ++i) {
    slots_[first - 1 + static_cast<int>(i)] = slots[i];
  }
  RebuildOutputs(mode);
}

void NameStrip::DeleteSlot(const ModeSettings& mode) {
  slots_[marker_slot() - 1] = Slot{};
  RebuildOutputs(mode);
}

void NameStrip::NewName(const ModeSettings& mode) {
  raw_source_.clear();
  command_line_ = mode.line_prefix + mode.line_suffix;
  cursor_slot_ = 1;
  for (Slot& slot : slots_) slot = Slot{};
}

void NameStrip::Backspace(const ModeSettings& mode) {
  cursor_slot_ = std::max(1, std::min(cursor_slot_, kFullCursor) - 1);
  DeleteSlot(mode);
}

int NameStrip::EndSlot() const {
  for (int k = kSlotCount; k >= 1; --k) {
    const Slot& slot = slots_[k - 1];
    if (slot.glyph || slot.code != " ") return std::min(k + 1, kSlotCount);
  }
  return 1;
}

void NameStrip::SelectSlot(int k) {
  assert(k >= 1 && k <= kFullCursor);
  cursor_slot_ = k;
}

std::string NameStrip::ComposeRawSource() const {
  std::string joined;
  for (const Slot& slot : slots_) joined += slot.code;
  const auto last = joined.find_last_not_of(' ');
  joined.erase(last == std::string::npos ? 0 : last + 1);
  return joined;
}

std::string NameStrip::ComposeRawSource(const ModeSettings& mode) const {
  if (!WritesCompactCodes(mode)) {
    return ComposeRawSource();
  }
  return WrittenNameBytes(*this, mode).bytes;
}

void NameStrip::SetOutputs(std::string raw_source, std::string command_line) {
  raw_source_ = std::move(raw_source);
  command_line_ = std::move(command_line);
}

void NameStrip::RebuildOutputs(const ModeSettings& mode) {
  raw_source_ = ComposeRawSource(mode);
  command_line_ = ConsoleNameLine(mode, raw_source_);
}

std::string ComposeNameLine(const NameStrip& strip, const ModeSettings& mode) {
  return ConsoleNameLine(mode, strip.ComposeRawSource(mode));
}

std::string MarkedNameLine(const NameStrip& strip, const ModeSettings& mode) {
  std::string line = ComposeNameLine(strip, mode);
  line += SignatureMarker();
  return line;
}

}  // namespace sigil
