// SPDX-License-Identifier: MIT
#include "app/color_effect.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/name/compact_codes.h"

namespace sigil::app {
namespace {

// Whether a slot shows a colour: a glyph picked from a cell whose code is not
// blanks, as the recolouring takes it (MainController::RecolorSlots).
std::optional<unsigned char> ColoredByte(const Slot& slot, const CharTable& table) {
  if (!slot.glyph || slot.cell < 0) return std::nullopt;
  const std::string& code = table[slot.cell];
  const std::size_t shown = code.find_first_not_of(' ');
  if (shown == std::string::npos) return std::nullopt;
  return static_cast<unsigned char>(code[shown]);
}

// The name as the mode writes it when the effect's slots take `colors`.
NameBytes RecoloredName(const MainController& controller, const EffectRange& range,
                        std::span<const int> colors, ColorCodes codes) {
  const NameStrip& strip = controller.strip();
  const ColorScheme& scheme = controller.scheme();
  NameBytes name;
  const auto put = [&](std::string_view bytes, int k) {
    name.bytes += bytes;
    name.slot_of.insert(name.slot_of.end(), bytes.size(), static_cast<std::int8_t>(k));
  };
  for (int k = 1; k <= kSlotCount; ++k) {
    const Slot& slot = strip.slot(k);
    const std::size_t i = static_cast<std::size_t>(k - range.first_slot);
    if (k >= range.first_slot && i < range.glyphs.size() && range.glyphs[i] != ' ') {
      put(scheme.CodeOf(colors[i]), k);
      put(controller.table()[slot.cell], k);
    } else {
      put(slot.code, k);
    }
  }
  // As NameBytesOf and WrittenNameBytes write it.
  const std::size_t last = name.bytes.find_last_not_of(' ');
  name.bytes.resize(last == std::string::npos ? 0 : last + 1);
  name.slot_of.resize(name.bytes.size());
  ModeSettings mode = controller.mode();
  mode.color_codes = codes;
  return WritesCompactCodes(mode) ? CompactColorCodes(name, scheme) : name;
}

struct Outcome {
  std::vector<int> colors;
  int bytes = 0;
  bool fits = false;
  int units_per_step = 1;
};

Outcome Colour(const MainController& controller, const EffectRange& range,
               const EffectChoice& choice, ColorCodes codes, int limit) {
  const auto size = [&](std::span<const int> colors) {
    return static_cast<int>(RecoloredName(controller, range, colors, codes).bytes.size());
  };
  if (choice.fit) {
    EffectFit fit = FitEffect(choice.effect, range.glyphs, controller.scheme(), size, limit);
    return {std::move(fit.colors), fit.bytes, fit.fits, fit.units_per_step};
  }
  Outcome outcome{NearestColors(choice.effect, range.glyphs, controller.scheme())};
  outcome.bytes = size(outcome.colors);
  outcome.fits = outcome.bytes <= limit;
  return outcome;
}

}  // namespace

EffectRange EffectRangeOf(const MainController& controller,
                          std::optional<std::pair<int, int>> selection) {
  const NameStrip& strip = controller.strip();
  int first = 1;
  int last = 0;
  if (selection) {
    first = std::clamp(selection->first, 1, kSlotCount);
    last = std::clamp(selection->second, first, kSlotCount);
  } else {
    for (int k = kSlotCount; k >= 1 && last == 0; --k) {
      if (strip.slot(k).glyph || strip.slot(k).code != " ") last = k;
    }
  }
  EffectRange range{first, {}};
  for (int k = first; k <= last; ++k) {
    range.glyphs.push_back(ColoredByte(strip.slot(k), controller.table()).value_or(' '));
  }
  return range;
}

EffectPreview PreviewEffect(const MainController& controller, const EffectRange& range,
                            const EffectChoice& choice, ColorCodes codes, CodesChoice choose) {
  EffectPreview preview;
  preview.range = range;
  const GameRules* rules = controller.game_rules();
  preview.limit = rules != nullptr ? rules->name_bytes : 0;
  const int limit = preview.limit > 0 ? preview.limit : std::numeric_limits<int>::max();
  Outcome outcome = Colour(controller, range, choice, codes, limit);
  ModeSettings compact = controller.mode();
  compact.color_codes = ColorCodes::kCompact;
  if (choose == CodesChoice::kCompactWhenNeeded && codes == ColorCodes::kEveryGlyph &&
      WritesCompactCodes(compact) && (!outcome.fits || outcome.units_per_step > 1)) {
    // Compact codes are the fit's first means: they merge neighbours of one
    // colour. They are needed when the name fits only with them, or keeps
    // finer colour steps with them.
    Outcome compacted = Colour(controller, range, choice, ColorCodes::kCompact, limit);
    if (compacted.fits && (!outcome.fits || compacted.units_per_step < outcome.units_per_step)) {
      if (outcome.fits) preview.units_without_compact = outcome.units_per_step;
      outcome = std::move(compacted);
      codes = ColorCodes::kCompact;
      preview.compact_needed = true;
    }
  }
  preview.codes = codes;
  preview.bytes = outcome.bytes;
  preview.fits = outcome.fits;
  preview.too_long_in_one_colour = choice.fit && !outcome.fits;
  preview.units_per_step = outcome.units_per_step;
  preview.step = choice.effect.step;
  preview.colors = std::move(outcome.colors);

  const ColorScheme& scheme = controller.scheme();
  for (std::size_t i = 0; i < range.glyphs.size(); ++i) {
    if (range.glyphs[i] == ' ') continue;
    if (HardToRead(scheme.RgbOf(preview.colors[i]))) ++preview.hard_to_read;
  }
  preview.game = ApplyGameRules(rules, RecoloredName(controller, range, preview.colors, codes),
                                controller.mode().line_suffix, scheme);
  return preview;
}

std::string CompactCodesLine(const EffectPreview& preview) {
  if (!preview.compact_needed || preview.limit <= 0) return {};
  const std::string unit = preview.step == EffectStep::kPerWord ? " words" : " glyphs";
  if (preview.units_without_compact > 0) {
    return "Compact colour codes checked: with them the colour changes every " +
           (preview.units_per_step == 1 ? unit.substr(1, unit.size() - 2)
                                        : std::to_string(preview.units_per_step) + unit) +
           ", without them only every " + std::to_string(preview.units_without_compact) + unit +
           ".";
  }
  return "Compact colour codes checked: the name fits the game's " + std::to_string(preview.limit) +
         " bytes only with them.";
}

std::string EffectSizeLine(const EffectPreview& preview) {
  std::string line = std::to_string(preview.bytes) + " bytes as written";
  if (preview.limit > 0) line += ", the game keeps " + std::to_string(preview.limit);
  if (preview.too_long_in_one_colour) {
    line += ": too long even in one colour";
  } else if (preview.units_per_step > 1) {
    line += ": " + std::to_string(preview.units_per_step) +
            (preview.step == EffectStep::kPerWord ? " words" : " glyphs") + " to a colour to fit";
  }
  return line;
}

}  // namespace sigil::app
