// SPDX-License-Identifier: MIT
#include "core/name/color_effects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text/darkplaces_text.h"

namespace sigil {
namespace {

OkLab Mix(const OkLab& x, const OkLab& y, double f) {
  return {x.l + (y.l - x.l) * f, x.a + (y.a - x.a) * f, x.b + (y.b - x.b) * f};
}

// The hues of the colour wheel in the order a rainbow shows them, each at
// full strength; every scheme has them all.
constexpr Rgb kRainbow[] = {{255, 0, 0},   {255, 255, 0}, {0, 255, 0},
                            {0, 255, 255}, {0, 0, 255},   {255, 0, 255}};

// Whether effects may give a glyph this colour of the scheme: EffectsUse,
// and in DarkPlaces not the half-transparent "^8", whose look depends on what
// is drawn behind it (gl_draw.c, string_colors[8] has alpha 0.5).
bool EffectsUseIn(const ColorScheme& scheme, const SchemeColor& color) {
  if (!EffectsUse(color)) return false;
  return !scheme.reading.rgb_codes ||
         darkplaces::DrawnRgba(darkplaces::TextColor::Palette(color.index)).a == 255;
}

// The scheme's colours that effects use, in OKLab, in list order; in a scheme
// of "^xRGB" colours the 4096 of them besides.
class Palette {
 public:
  struct Entry {
    OkLab lab;
    int index;
  };

  explicit Palette(const ColorScheme& scheme) : scheme_(scheme) {
    colors_.reserve(scheme.colors.size());
    for (const SchemeColor& color : scheme.colors) {
      if (EffectsUseIn(scheme, color)) colors_.push_back({ToOkLab(color.rgb), color.index});
    }
  }

  [[nodiscard]] const ColorScheme& scheme() const { return scheme_; }
  [[nodiscard]] std::span<const Entry> list() const { return colors_; }
  [[nodiscard]] bool rgb() const { return scheme_.reading.rgb_codes; }

  [[nodiscard]] bool Uses(int color) const {
    if (rgb() && IsRgbColor(color)) return true;
    return std::any_of(colors_.begin(), colors_.end(),
                       [color](const Entry& entry) { return entry.index == color; });
  }

  // The nearest colour effects use; a list colour where it is as near as
  // the nearest "^xRGB" (it is the shorter code).
  [[nodiscard]] int Nearest(const OkLab& target) const {
    // The list's nearest, in the same shape as the "^xRGB" one.
    NearestRgb best{colors_[0].index, SquaredDistance(target, colors_[0].lab)};
    for (std::size_t i = 1; i < colors_.size(); ++i) {
      const double squared = SquaredDistance(target, colors_[i].lab);
      if (squared < best.squared) best = {colors_[i].index, squared};
    }
    if (rgb()) {
      const NearestRgb grid = NearestRgbTo(target);
      if (grid.squared < best.squared) return grid.color;
    }
    return best.color;
  }

 private:
  const ColorScheme& scheme_;
  std::vector<Entry> colors_;  // never empty: every scheme has usable colours
};

// The effect at `steps` evenly spread points, its first colour at step 0 and
// its last at step `steps` - 1.
class Sampler {
 public:
  explicit Sampler(const ColorEffect& effect) : effect_(effect), stops_(EffectStops(effect)) {
    for (std::size_t i = 0; i < stops_.size(); ++i) lab_[i] = ToOkLab(stops_[i]);
  }

  [[nodiscard]] Rgb At(int step, int steps) const {
    switch (effect_.kind) {
      case EffectKind::kOneColor:
        return stops_[0];
      case EffectKind::kAlternate:
        return stops_[step % 2];
      case EffectKind::kRainbow:
      case EffectKind::kGradient:
        break;
    }
    if (steps <= 1) return stops_[0];
    const int last = static_cast<int>(stops_.size()) - 1;
    if (step >= steps - 1) return stops_[last];
    // Exact at the stops, so a gradient's chosen colours show as chosen.
    const int scaled = step * last;  // the position times (steps - 1)
    const int segment = scaled / (steps - 1);
    const int within = scaled % (steps - 1);
    if (within == 0) return stops_[segment];
    return ToRgb(Mix(lab_[segment], lab_[segment + 1], static_cast<double>(within) / (steps - 1)));
  }

 private:
  const ColorEffect& effect_;
  std::span<const Rgb> stops_;
  std::array<OkLab, std::size(kRainbow)> lab_{};
};

bool IsSpace(unsigned char glyph) { return glyph == ' '; }

// The unit (glyph or word, per the effect's step) of each glyph, -1 for a
// space; returns how many units there are.
int NumberUnits(EffectStep step, std::span<const unsigned char> glyphs, std::vector<int>& unit_of) {
  unit_of.assign(glyphs.size(), -1);
  int units = 0;
  bool in_word = false;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (IsSpace(glyphs[i])) {
      in_word = false;
      continue;
    }
    if (step == EffectStep::kPerGlyph || !in_word) ++units;
    unit_of[i] = units - 1;
    in_word = true;
  }
  return units;
}

// Spaces take the colour before them, or the first glyph's when they lead
// (the effect's first colour when the name has no glyph).
void ColorSpaces(std::span<const unsigned char> glyphs, int first, std::vector<int>& colors) {
  std::size_t leading = 0;
  while (leading < glyphs.size() && IsSpace(glyphs[leading])) ++leading;
  if (leading < glyphs.size()) first = colors[leading];
  std::fill_n(colors.begin(), leading, first);
  for (std::size_t i = leading; i < glyphs.size(); ++i) {
    if (IsSpace(glyphs[i])) colors[i] = colors[i - 1];
  }
}

// What the effect wants for each glyph that is not a space, in OKLab.
struct Wanted {
  std::vector<std::size_t> at;  // the glyph's place in the name
  std::vector<OkLab> lab;
};

Wanted WantedColors(const ColorEffect& effect, std::span<const unsigned char> glyphs) {
  const std::vector<std::optional<Rgb>> targets = TargetColors(effect, glyphs);
  Wanted wanted;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (!targets[i]) continue;
    wanted.at.push_back(i);
    wanted.lab.push_back(ToOkLab(*targets[i]));
  }
  return wanted;
}

// The fit's search. The name's glyphs that are not spaces are cut into runs,
// each in one colour; a run's bytes are the codes the writer puts in it
// (compact codes: one at its start, left out when the colour before it is
// the same, and one after each caret glyph that would make a code; every
// glyph's code otherwise), and its error the summed distance of its glyphs'
// wanted colours to its colour. least[e][b] is the least error of the first
// e glyphs cut into runs that take b bytes; two neighbouring runs of one
// colour are counted as two codes, which the run over both never exceeds.
class RunSearch {
 public:
  RunSearch(const Palette& palette, const Wanted& wanted, const WrittenContext& context,
            std::span<const unsigned char> glyphs)
      : palette_(palette), wanted_(wanted), context_(context), m_(wanted.lab.size()) {
    Candidates();
    // Glyphs that take a code after a caret glyph whatever their colour.
    forced_before_.assign(m_ + 1, 0);
    for (std::size_t k = 0; k < m_; ++k) {
      const std::size_t i = wanted.at[k];
      const bool after_caret = i == 0 ? context.caret_before : glyphs[i - 1] == '^';
      const bool forced =
          context.compact && after_caret && CodeAfterCaret(palette.scheme(), glyphs[i]);
      forced_.push_back(forced);
      forced_before_[k + 1] = forced_before_[k] + (forced ? 1 : 0);
    }
  }

  // The code bytes the writer puts before the glyphs in `colors`, one per
  // glyph that is not a space.
  [[nodiscard]] int Bytes(std::span<const int> colors) const {
    int bytes = 0;
    for (std::size_t k = 0; k < m_; ++k) {
      if (!context_.compact) {
        bytes += CodeBytes(colors[k]);
        continue;
      }
      const int before = k == 0 ? context_.before : colors[k - 1];
      if (colors[k] != before || forced_[k]) bytes += CodeBytes(colors[k]);
    }
    if (m_ > 0) bytes += AfterBytes(colors[m_ - 1]);
    return bytes;
  }

  // The colouring of least error within `budget` code bytes whose total,
  // `base` more, `keep` accepts; empty when there is none.
  template <typename Keep>
  [[nodiscard]] std::vector<int> Least(int budget, int base, Keep keep) const {
    if (budget < 0) return {};
    // No colouring takes more than a code per glyph and one after the name.
    int longest = 0;
    for (const int length : lengths_) longest = std::max(longest, length);
    budget = std::min<long long>(budget, static_cast<long long>(m_ + 1) * longest);
    const std::size_t width = static_cast<std::size_t>(budget) + 1;
    constexpr double kNone = std::numeric_limits<double>::infinity();
    std::vector<double> least((m_ + 1) * width, kNone);
    struct Step {
      std::uint32_t from;
      int color;
    };
    std::vector<Step> how((m_ + 1) * width);
    least[0] = 0;
    std::vector<Option> options;
    for (std::size_t s = 0; s < m_; ++s) {
      const double* row = &least[s * width];
      int lowest = -1;
      for (std::size_t b = 0; b < width && lowest < 0; ++b) {
        if (row[b] < kNone) lowest = static_cast<int>(b);
      }
      if (lowest < 0) continue;
      for (std::size_t e = s + 1; e <= m_; ++e) {
        RunOptions(s, e, options);
        double* next = &least[e * width];
        Step* next_how = &how[e * width];
        for (const Option& option : options) {
          for (int b = lowest; b + option.bytes <= budget; ++b) {
            const double error = row[b] + option.error;
            double& slot = next[b + option.bytes];
            if (error < slot) {
              slot = error;
              next_how[b + option.bytes] = {static_cast<std::uint32_t>(s), option.color};
            }
          }
        }
      }
    }
    int best = -1;
    for (int b = 0; b <= budget; ++b) {
      const double error = least[m_ * width + b];
      if (error < kNone && keep(base + b) && (best < 0 || error < least[m_ * width + best])) {
        best = b;
      }
    }
    if (best < 0) return {};
    std::vector<int> colors(m_);
    std::size_t e = m_;
    int b = best;
    while (e > 0) {
      const Step step = how[e * width + b];
      std::fill(colors.begin() + step.from, colors.begin() + e, step.color);
      b -= RunBytes(step.from, e, step.color);
      e = step.from;
    }
    return colors;
  }

 private:
  struct Option {
    int color;
    int bytes;
    double error;
  };

  [[nodiscard]] int CodeBytes(int color) const {
    const ColorScheme& scheme = palette_.scheme();
    return static_cast<int>(context_.compact ? scheme.ShortCodeOf(color).size()
                                             : scheme.CodeOf(color).size());
  }

  // The code of the glyph after the name's last run, left out when that run
  // has its colour.
  [[nodiscard]] int AfterBytes(int last) const {
    if (!context_.compact || context_.after == kNoColor || last == context_.after) return 0;
    return CodeBytes(context_.after);
  }

  [[nodiscard]] int RunBytes(std::size_t s, std::size_t e, int color) const {
    const int code = CodeBytes(color);
    if (!context_.compact) return code * static_cast<int>(e - s);
    const bool kept_from_before = s == 0 && color == context_.before && !forced_[0];
    int bytes = kept_from_before ? 0 : code;
    bytes += code * (forced_before_[e] - forced_before_[s + 1]);
    if (e == m_) bytes += AfterBytes(color);
    return bytes;
  }

  // The colours a run may take: in each length of code the one of least
  // error, and the colours before and after the name where they may save a
  // code. Any other colour costs as many bytes as the best of its length
  // and misses by no less.
  void RunOptions(std::size_t s, std::size_t e, std::vector<Option>& options) const {
    options.clear();
    std::array<Option, kLengths> best{};
    for (Option& option : best) option.error = std::numeric_limits<double>::infinity();
    for (std::size_t c = 0; c < candidates_.size(); ++c) {
      const double* sums = &sums_[c * (m_ + 1)];
      const double error = sums[e] - sums[s];
      const int color = candidates_[c];
      if ((s == 0 && color == context_.before) || (e == m_ && color == context_.after)) {
        options.push_back({color, RunBytes(s, e, color), error});
      } else if (error < best[length_of_[c]].error) {
        best[length_of_[c]] = {color, 0, error};
      }
    }
    for (Option& option : best) {
      if (option.error == std::numeric_limits<double>::infinity()) continue;
      option.bytes = RunBytes(s, e, option.color);
      options.push_back(option);
    }
  }

  // The colours the runs choose from, each with its distances summed along
  // the glyphs (sums_[c][k]: glyphs 0 to k - 1). A small palette gives all
  // its colours. Among "^xRGB" colours the best for a run lies near the mean
  // of its glyphs' wanted colours: the nearest to each run's mean and to
  // each glyph's wanted colour stand for them.
  void Candidates() {
    for (const Palette::Entry& entry : palette_.list()) Add(entry.index);
    if (palette_.rgb()) {
      for (const OkLab& lab : wanted_.lab) Add(NearestRgbTo(lab).color);
      for (std::size_t s = 0; s < m_; ++s) {
        OkLab sum;
        for (std::size_t e = s + 1; e <= m_; ++e) {
          sum.l += wanted_.lab[e - 1].l;
          sum.a += wanted_.lab[e - 1].a;
          sum.b += wanted_.lab[e - 1].b;
          const double n = static_cast<double>(e - s);
          Add(NearestRgbTo({sum.l / n, sum.a / n, sum.b / n}).color);
        }
      }
    }
    for (const int color : {context_.before, context_.after}) {
      if (color != kNoColor && palette_.Uses(color)) Add(color);
    }
    sums_.assign(candidates_.size() * (m_ + 1), 0);
    for (std::size_t c = 0; c < candidates_.size(); ++c) {
      const OkLab lab = ToOkLab(palette_.scheme().RgbOf(candidates_[c]));
      double* sums = &sums_[c * (m_ + 1)];
      for (std::size_t k = 0; k < m_; ++k) {
        sums[k + 1] = sums[k] + std::sqrt(SquaredDistance(wanted_.lab[k], lab));
      }
      // Codes are two bytes, three for Quake III's "^^0", five for "^xRGB".
      const int bytes = CodeBytes(candidates_[c]);
      auto length = std::find(lengths_.begin(), lengths_.end(), bytes);
      if (length == lengths_.end()) length = lengths_.insert(length, bytes);
      length_of_.push_back(static_cast<std::size_t>(length - lengths_.begin()) % kLengths);
    }
  }

  void Add(int color) {
    const auto at = static_cast<std::size_t>(color) % seen_.size();
    if (seen_[at]) return;
    seen_[at] = true;
    candidates_.push_back(color);
  }

  static constexpr std::size_t kLengths = 3;

  const Palette& palette_;
  const Wanted& wanted_;
  const WrittenContext& context_;
  std::size_t m_;
  std::vector<int> candidates_;
  std::vector<bool> seen_ = std::vector<bool>(2 * kRgbColor);
  std::vector<int> lengths_;            // the code lengths met
  std::vector<std::size_t> length_of_;  // each candidate's, in lengths_
  std::vector<double> sums_;
  std::vector<bool> forced_;
  std::vector<int> forced_before_;
};

}  // namespace

int NearestSchemeColor(const ColorScheme& scheme, Rgb color) {
  return Palette(scheme).Nearest(ToOkLab(color));
}

bool EffectsUse(const SchemeColor& color) { return color.code.size() == 2; }

bool HardToRead(Rgb color) { return ToOkLab(color).l < kReadableLightness; }

std::span<const Rgb> EffectStops(const ColorEffect& effect) {
  switch (effect.kind) {
    case EffectKind::kOneColor:
      return {effect.colors.data(), 1};
    case EffectKind::kAlternate:
      return {effect.colors.data(), 2};
    case EffectKind::kRainbow:
      return kRainbow;
    case EffectKind::kGradient:
      break;
  }
  return {effect.colors.data(),
          static_cast<std::size_t>(std::clamp(effect.color_count, 2, kMaxEffectColors))};
}

std::vector<std::optional<Rgb>> TargetColors(const ColorEffect& effect,
                                             std::span<const unsigned char> glyphs) {
  std::vector<int> unit_of;
  const int units = NumberUnits(effect.step, glyphs, unit_of);
  const Sampler sampler(effect);
  std::vector<std::optional<Rgb>> targets(glyphs.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (unit_of[i] >= 0) targets[i] = sampler.At(unit_of[i], units);
  }
  return targets;
}

std::vector<int> NearestColors(const ColorEffect& effect, std::span<const unsigned char> glyphs,
                               const ColorScheme& scheme) {
  const Palette palette(scheme);
  const Wanted wanted = WantedColors(effect, glyphs);
  std::vector<int> colors(glyphs.size());
  for (std::size_t k = 0; k < wanted.at.size(); ++k) {
    colors[wanted.at[k]] = palette.Nearest(wanted.lab[k]);
  }
  ColorSpaces(glyphs, palette.Nearest(ToOkLab(EffectStops(effect).front())), colors);
  return colors;
}

double EffectError(const ColorEffect& effect, std::span<const unsigned char> glyphs,
                   const ColorScheme& scheme, std::span<const int> colors) {
  const Wanted wanted = WantedColors(effect, glyphs);
  double error = 0;
  for (std::size_t k = 0; k < wanted.at.size(); ++k) {
    error += std::sqrt(SquaredDistance(wanted.lab[k], ToOkLab(scheme.RgbOf(colors[wanted.at[k]]))));
  }
  return error;
}

int ColorSteps(std::span<const unsigned char> glyphs, std::span<const int> colors) {
  int steps = 0;
  std::optional<int> last;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (IsSpace(glyphs[i])) continue;
    if (last != colors[i]) ++steps;
    last = colors[i];
  }
  return steps;
}

bool KeptWhole(int bytes, int limit, int closing) {
  return bytes <= limit && (bytes + closing <= limit || bytes == limit);
}

EffectFit FitEffect(const ColorEffect& effect, std::span<const unsigned char> glyphs,
                    const ColorScheme& scheme, const WrittenContext& context,
                    WrittenSizeRef written_size, int limit) {
  const auto keep = [&](int bytes) { return KeptWhole(bytes, limit, context.closing); };
  const auto result = [&](std::vector<int> colors, int bytes, bool reduced) {
    EffectFit fit;
    fit.bytes = bytes;
    fit.fits = keep(bytes);
    fit.reduced = reduced;
    fit.steps = ColorSteps(glyphs, colors);
    fit.error = EffectError(effect, glyphs, scheme, colors);
    fit.colors = std::move(colors);
    return fit;
  };

  const Palette palette(scheme);
  std::vector<int> nearest = NearestColors(effect, glyphs, scheme);
  const int nearest_bytes = written_size(nearest);
  if (keep(nearest_bytes)) return result(std::move(nearest), nearest_bytes, false);

  const Wanted wanted = WantedColors(effect, glyphs);
  const RunSearch search(palette, wanted, context, glyphs);
  std::vector<int> own(wanted.at.size());
  for (std::size_t k = 0; k < own.size(); ++k) own[k] = nearest[wanted.at[k]];
  // What the writer adds to the codes the search counts: the glyphs, the
  // rest of the name, and whatever the search does not tell apart.
  const int base = nearest_bytes - search.Bytes(own);
  // The writer has the last word: should it count a colouring otherwise,
  // search again within what it left over.
  int over = 0;
  for (int attempt = 0; attempt < 4; ++attempt) {
    const std::vector<int> runs = search.Least(limit - base - over, base + over, keep);
    if (runs.empty()) break;
    std::vector<int> colors(glyphs.size());
    for (std::size_t k = 0; k < runs.size(); ++k) colors[wanted.at[k]] = runs[k];
    ColorSpaces(glyphs, runs.front(), colors);
    const int bytes = written_size(colors);
    if (keep(bytes)) return result(std::move(colors), bytes, true);
    over = std::max(over + 1, bytes - base - search.Bytes(runs));
  }
  // Nothing is kept whole: the effect's first colour over the whole name,
  // the fewest bytes the name can take.
  std::vector<int> one(glyphs.size(), palette.Nearest(ToOkLab(EffectStops(effect).front())));
  const int one_bytes = written_size(one);
  return result(std::move(one), one_bytes, true);
}

}  // namespace sigil
