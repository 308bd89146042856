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
  // Both tests come before the table lookup because cell is used as an index there; a negative one
  // means no cell was picked.
  if (!slot.glyph || slot.cell < 0) return std::nullopt;
  const std::string& code = table[slot.cell];
  // Blanks before the glyph are stepped over, so a cell whose code is " A" counts as A, and a cell
  // of blanks alone counts as showing no colour.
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
  // Every append adds as many slot numbers as bytes, so slot_of[i] names the slot that wrote
  // bytes[i]. Anything added to the name must go through here to keep the two in step.
  const auto put = [&](std::string_view bytes, int k) {
    name.bytes += bytes;
    name.slot_of.insert(name.slot_of.end(), bytes.size(), static_cast<std::int8_t>(k));
  };
  for (int k = 1; k <= kSlotCount; ++k) {
    const Slot& slot = strip.slot(k);
    // For a slot before the range the difference is negative and wraps to a huge index, which is
    // why the next line tests k first. With first_slot 3, slot 5 gives index 2, the third colour.
    const std::size_t i = static_cast<std::size_t>(k - range.first_slot);
    // A space in glyphs marks a slot without a colour, and such a slot keeps the code it has. Any
    // other glyph came from ColoredByte, which has already required a cell of 0 or more, so the
    // table lookup below needs no test of its own.
    if (k >= range.first_slot && i < range.glyphs.size() && range.glyphs[i] != ' ') {
      put(scheme.CodeOf(colors[i]), k);
      put(controller.table()[slot.cell], k);
    } else {
      put(slot.code, k);
    }
  }
  // As NameBytesOf and WrittenNameBytes write it.
  const std::size_t last = name.bytes.find_last_not_of(' ');
  // Blanks at the end are dropped and slot_of is cut to the same length. "ab  " has its last glyph
  // at index 1 and is cut to 2 bytes; a name of blanks alone becomes empty.
  name.bytes.resize(last == std::string::npos ? 0 : last + 1);
  name.slot_of.resize(name.bytes.size());
  // The mode is copied so that the name can be worked out for codes the user has not switched on,
  // with the controller left as it is.
  ModeSettings mode = controller.mode();
  mode.color_codes = codes;
  return WritesCompactCodes(mode) ? CompactColorCodes(name, scheme) : name;
}

// How the name around the effect's slots is written, as the fit counts its
// bytes: the colour in force before them, a caret glyph just before them,
// and the colour the first glyph after them is written in by a code of its
// own; and the code the line closes the name with inside its quotes.
WrittenContext ContextOf(const MainController& controller, const EffectRange& range,
                         ColorCodes codes) {
  WrittenContext context;
  ModeSettings mode = controller.mode();
  mode.color_codes = codes;
  context.compact = WritesCompactCodes(mode);
  const std::string_view suffix = controller.mode().line_suffix;
  // These are the suffix's bytes ahead of its first quote. A suffix of ^7" counts 2; without a
  // quote, find gives npos and the whole suffix counts.
  context.closing = static_cast<int>(suffix.substr(0, suffix.find('"')).size());
  // Without compact codes the neighbouring slots are not examined, and before, caret_before and
  // after keep their defaults.
  if (!context.compact) return context;

  const ColorScheme& scheme = controller.scheme();
  const NameStrip& strip = controller.strip();
  // An empty range puts last one below first_slot, so each slot then falls on one side or the
  // other and none is skipped.
  const int last = range.first_slot + static_cast<int>(range.glyphs.size()) - 1;
  std::string before;
  std::string after;
  for (int k = 1; k <= kSlotCount; ++k) {
    if (k < range.first_slot) before += strip.slot(k).code;
    if (k > last) after += strip.slot(k).code;
  }
  // The scheme must list at least one reading here, and its first one is used for both sides of
  // the range.
  const CodeReading& reading = scheme.drawn_by.front();
  const std::vector<ColoredGlyph> shown_before = ParseColoredGlyphs(before, reading);
  // The search runs backwards for the nearest glyph that is not a space, since a space shows no
  // colour. If there is none, before keeps its default.
  for (auto glyph = shown_before.rbegin(); glyph != shown_before.rend(); ++glyph) {
    if (glyph->byte == ' ') continue;
    context.before = glyph->color;
    break;
  }
  // Unlike the colour search, this looks at the very last glyph, spaces included: a caret followed
  // by a space does not count.
  context.caret_before = !shown_before.empty() && shown_before.back().byte == '^';
  const std::vector<ColoredGlyph> shown_after = ParseColoredGlyphs(after, reading);
  for (std::size_t i = 0; i < shown_after.size(); ++i) {
    if (shown_after[i].byte == ' ') continue;
    // After a caret glyph the writer puts its code whatever the colour.
    const bool after_caret = i == 0 && !range.glyphs.empty() && range.glyphs.back() == '^' &&
                             CodeAfterCaret(scheme, shown_after[i].byte);
    if (!after_caret) context.after = shown_after[i].color;
    break;
  }
  return context;
}

// The result of one colouring, in the same form whether the colours were fitted or simply the
// nearest, so that PreviewEffect can compare two of them.
struct Outcome {
  std::vector<int> colors;
  int bytes = 0;
  bool fits = false;
  bool reduced = false;
  int steps = 0;
  double error = 0;
};

// With the fit on, FitEffect searches for colours and measures candidates through the size
// callback. With it off, the nearest colours are kept whatever their length and are just measured,
// so reduced stays false even when the name is too long.
Outcome Colour(const MainController& controller, const EffectRange& range,
               const EffectChoice& choice, ColorCodes codes, int limit) {
  // The whole name is written out and counted, because trimming and compact codes make the length
  // depend on more than the coloured slots.
  const auto size = [&](std::span<const int> colors) {
    return static_cast<int>(RecoloredName(controller, range, colors, codes).bytes.size());
  };
  const ColorScheme& scheme = controller.scheme();
  const WrittenContext context = ContextOf(controller, range, codes);
  if (choice.fit) {
    EffectFit fit = FitEffect(choice.effect, range.glyphs, scheme, context, size, limit);
    return {std::move(fit.colors), fit.bytes, fit.fits, fit.reduced, fit.steps, fit.error};
  }
  Outcome outcome{NearestColors(choice.effect, range.glyphs, scheme)};
  outcome.bytes = size(outcome.colors);
  outcome.fits = KeptWhole(outcome.bytes, limit, context.closing);
  outcome.steps = ColorSteps(range.glyphs, outcome.colors);
  outcome.error = EffectError(choice.effect, range.glyphs, scheme, outcome.colors);
  return outcome;
}

}  // namespace

EffectRange EffectRangeOf(const MainController& controller,
                          std::optional<std::pair<int, int>> selection) {
  const NameStrip& strip = controller.strip();
  // First 1 and last 0 describe an empty range. A strip with nothing in it keeps them, and the
  // loop below then adds no glyphs.
  int first = 1;
  int last = 0;
  if (selection) {
    first = std::clamp(selection->first, 1, kSlotCount);
    // The end is clamped against the start already clamped, so a pair given in reverse, such as 5
    // and 2, becomes slot 5 alone.
    last = std::clamp(selection->second, first, kSlotCount);
  } else {
    // The search goes from the end and stops at the first slot in use, so blanks inside the name
    // stay in the range. A slot without a glyph still counts if its code is anything but one
    // space.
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
  // With no limit the largest int takes its place, so the fit needs no separate case;
  // preview.limit keeps 0 for the texts.
  const int limit = preview.limit > 0 ? preview.limit : std::numeric_limits<int>::max();
  Outcome outcome = Colour(controller, range, choice, codes, limit);
  // This copy serves to ask whether the mode would write compact codes at all if they were on.
  // Where it would not, a second attempt is pointless.
  ModeSettings compact = controller.mode();
  compact.color_codes = ColorCodes::kCompact;
  if (choose == CodesChoice::kCompactWhenNeeded && codes == ColorCodes::kEveryGlyph &&
      WritesCompactCodes(compact) && (!outcome.fits || outcome.reduced)) {
    // Compact codes merge neighbours of one colour, so they may fit the name
    // or keep it nearer the effect: the fit with them is taken when it alone
    // fits or misses the effect by less.
    Outcome compacted = Colour(controller, range, choice, ColorCodes::kCompact, limit);
    // Two errors that differ by no more than rounding count as equal, so the codes are not
    // switched for nothing.
    constexpr double kNoNearer = 1e-9;
    if (compacted.fits && (!outcome.fits || compacted.error < outcome.error - kNoNearer)) {
      // The figures without compact codes must be noted before the move on the next lines replaces
      // them.
      preview.fits_without_compact = outcome.fits;
      preview.steps_without_compact = outcome.steps;
      outcome = std::move(compacted);
      codes = ColorCodes::kCompact;
      preview.compact_needed = true;
    }
  }
  preview.codes = codes;
  preview.bytes = outcome.bytes;
  preview.fits = outcome.fits;
  preview.too_long_in_one_colour = choice.fit && !outcome.fits;
  preview.reduced = choice.fit && outcome.reduced;
  preview.steps = outcome.steps;
  preview.nearest_steps =
      ColorSteps(range.glyphs, NearestColors(choice.effect, range.glyphs, controller.scheme()));
  // The colours are moved out last, and the code from here on reads them from the preview.
  preview.colors = std::move(outcome.colors);

  const ColorScheme& scheme = controller.scheme();
  for (std::size_t i = 0; i < range.glyphs.size(); ++i) {
    if (range.glyphs[i] == ' ') continue;
    if (HardToRead(scheme.RgbOf(preview.colors[i]))) ++preview.hard_to_read;
  }
  // The name is written again with the colours and codes finally chosen, so the verdict belongs to
  // the same bytes that were counted.
  preview.game = ApplyGameRules(rules, RecoloredName(controller, range, preview.colors, codes),
                                controller.mode().line_suffix, scheme);
  return preview;
}

std::string CompactCodesLine(const EffectPreview& preview) {
  if (!preview.compact_needed || preview.limit <= 0) return {};
  if (!preview.fits_without_compact) {
    return "Compact colour codes checked: the name fits the game's " +
           std::to_string(preview.limit) + " bytes only with them.";
  }
  // The name fits both ways here. With 5 steps against 3, the text says 5 are kept and without
  // them only 3.
  if (preview.steps > preview.steps_without_compact) {
    return "Compact colour codes checked: with them the name keeps " +
           std::to_string(preview.steps) + " colour steps, without them only " +
           std::to_string(preview.steps_without_compact) + ".";
  }
  // Neither length nor steps explain the switch, so what remains is the smaller error that made
  // PreviewEffect take it.
  return "Compact colour codes checked: with them the colours stay nearer the effect's.";
}

std::string EffectSizeLine(const EffectPreview& preview) {
  std::string line = std::to_string(preview.bytes) + " bytes as written";
  if (preview.limit > 0) line += ", the game keeps " + std::to_string(preview.limit);
  if (preview.too_long_in_one_colour) {
    // This case comes first because a failed fit may also be marked reduced, and its length
    // matters more.
    line += ": too long even in one colour";
  } else if (preview.reduced && preview.steps < preview.nearest_steps) {
    line += ": " + std::to_string(preview.steps) + " colour steps in place of " +
            std::to_string(preview.nearest_steps) + " to fit";
  } else if (preview.reduced) {
    // The fit changed colours without lowering the number of steps, so a count such as "4 in place
    // of 4" would tell the user nothing.
    line += ": colours with shorter codes to fit";
  }
  return line;
}

}  // namespace sigil::app
