// SPDX-License-Identifier: MIT
#pragma once

// Named colour effects: a dozen of the program's own, and those the user saved
// from the colour effect dialog, kept in the settings file as one value:
// entries separated by "|", each a name, "=" and the effect as the dialog's
// own setting text (core/effect_setting.h), such as
// "Lava=gradient glyph fit 3 ffff00 ff8000 ff0000 000000". A preset holds
// only the effect; whether it is fitted to the game's limit stays the
// dialog's choice, so a preset applies in every mode as any effect does.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/name/color_effects.h"

namespace sigil {

struct EffectPreset {
  std::string name;
  ColorEffect effect;

  friend bool operator==(const EffectPreset&, const EffectPreset&) = default;
};

// The program's own presets, each a gradient or an alternation.
[[nodiscard]] std::span<const EffectPreset> BuiltInPresets();

inline constexpr std::size_t kMaxPresetNameBytes = 40;
inline constexpr std::size_t kMaxUserPresets = 50;

// Whether a preset may have this name: 1 to kMaxPresetNameBytes bytes of
// well-formed UTF-8 without control characters, "|" or "=", and no space at
// either end.
[[nodiscard]] bool IsPresetName(std::string_view name);

[[nodiscard]] std::string UserPresetsText(std::span<const EffectPreset> presets);
// The user's presets; nothing when the text is not exactly such a value
// (every name allowed, none twice, at most kMaxUserPresets). The empty text
// is no presets.
[[nodiscard]] std::optional<std::vector<EffectPreset>> ParseUserPresets(std::string_view text);

// The presets with `preset` in place of the one of its name, or added last.
[[nodiscard]] std::vector<EffectPreset> WithPreset(std::vector<EffectPreset> presets,
                                                   EffectPreset preset);

}  // namespace sigil
