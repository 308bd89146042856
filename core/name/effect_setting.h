// SPDX-License-Identifier: MIT
#pragma once

// The colour effect dialog's last choice as one settings value, such as
// "gradient word fit 3 ff0000 0000ff ffff00 00ff00": the effect's kind, its
// step, whether the fit is on, the gradient's number of colours and the four
// chosen colours. What is not such a text reads as nothing, and the dialog
// then starts from its first-time choice.

#include <optional>
#include <string>
#include <string_view>

#include "core/name/color_effects.h"

namespace sigil {

struct EffectChoice {
  ColorEffect effect;  // a rainbow by default
  bool fit = true;     // "Fit the game's limit"

  friend bool operator==(const EffectChoice&, const EffectChoice&) = default;
};

[[nodiscard]] std::string EffectSettingText(const EffectChoice& choice);
[[nodiscard]] std::optional<EffectChoice> ParseEffectSetting(std::string_view text);

}  // namespace sigil
