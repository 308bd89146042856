// SPDX-License-Identifier: MIT
#include "app/design_library.h"

#include <algorithm>
#include <cctype>

#include "platform/files.h"

namespace sigil::app {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The sheet of a mode without colours: its own, or for a MOD mode that of
// its game's mode (the picture the user chose stays out of the library).
std::string_view PlainSheetOf(const ModeEntry& entry) {
  if (!entry.sheet.empty()) return entry.sheet;
  for (const ModeEntry& other : ModeCatalogue()) {
    if (other.submenu == entry.submenu && !other.sheet.empty()) return other.sheet;
  }
  return {};
}

}  // namespace

std::vector<Glyph> DesignGlyphs(const Design& design, ColorSheets& sheets) {
  const ModeEntry& entry = ModeOf(design.mode);
  const ColorScheme& scheme = SchemeOf(entry.scheme);
  int last = kSlotCount;
  while (last > 0 && design.glyphs[static_cast<std::size_t>(last - 1)].cell == kBlankCell) --last;
  std::vector<Glyph> glyphs;
  glyphs.reserve(static_cast<std::size_t>(last));
  for (int k = 0; k < last; ++k) {
    const DecodedGlyph& slot = design.glyphs[static_cast<std::size_t>(k)];
    if (slot.cell == kBlankCell) {
      glyphs.push_back(Glyph{});
    } else if (slot.color != kNoGlyphColor) {
      glyphs.push_back(sheets.Of(scheme, slot.color).GlyphOfCell(slot.cell));
    } else {
      glyphs.push_back(sheets.File(PlainSheetOf(entry)).GlyphOfCell(slot.cell));
    }
  }
  return glyphs;
}

DesignLibrary::DesignLibrary(platform::DesignFiles& files, std::string folder)
    : files_(files), folder_(std::move(folder)) {}

void DesignLibrary::Reload() {
  entries_.clear();
  for (std::string& name : files_.List(folder_)) entries_.push_back({std::move(name), {}});
}

std::string DesignLibrary::path(int row) const {
  std::string path = folder_;
  if (!path.empty() && path.back() != platform::kPathSeparator) path += platform::kPathSeparator;
  return path + entries_[row].file_name;
}

const Design* DesignLibrary::design(int row) const {
  const Entry& entry = entries_[row];
  if (!entry.read) {
    FailureOr<std::string> bytes = files_.Read(path(row), kMaxDesignBytes);
    entry.read = bytes.ok() ? ReadDesign(bytes.value())
                            : DesignRead(DesignError{0, FailureMessage(bytes.failure())});
  }
  return std::get_if<Design>(&*entry.read);
}

std::string DesignLibrary::mode_text(int row) const {
  if (const Design* found = design(row)) {
    std::string caption(ModeOf(found->mode).caption);
    std::erase(caption, '&');
    return caption;
  }
  return "Not a sound design: " + std::get<DesignError>(*entries_[row].read).Message();
}

bool DesignLibrary::Matches(int row, std::string_view filter) const {
  if (filter.empty()) return true;
  const std::string wanted = Lower(filter);
  return Lower(entries_[row].file_name).find(wanted) != std::string::npos ||
         Lower(mode_text(row)).find(wanted) != std::string::npos;
}

std::optional<Failure> DesignLibrary::Remove(int row) {
  if (std::optional<Failure> failure = files_.Remove(path(row))) return failure;
  entries_.erase(entries_.begin() + row);
  return std::nullopt;
}

std::optional<Failure> DesignLibrary::Rename(int row, std::string new_name) {
  if (new_name.empty() || new_name.find_first_of("/\\") != std::string::npos) {
    return FileFailure("rename", path(row), "a design's name holds no folder separator");
  }
  if (!Lower(new_name).ends_with(kDesignExtension)) new_name += kDesignExtension;
  const std::string from = path(row);
  std::string to = folder_;
  if (!to.empty() && to.back() != platform::kPathSeparator) to += platform::kPathSeparator;
  to += new_name;
  if (std::optional<Failure> failure = files_.Rename(from, to)) return failure;
  entries_[row].file_name = std::move(new_name);
  return std::nullopt;
}

}  // namespace sigil::app
