// SPDX-License-Identifier: MIT
#pragma once

// The colour effect dialog's presets: the program's own, then the user's,
// kept in the settings file (core/effect_presets.h) and read at each use.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/name/effect_presets.h"
#include "platform/files.h"

namespace sigil::app {

inline constexpr const char* kEffectPresetsKey = "effectpresets";
inline constexpr const char* kPresetNotSaved = "The preset was not saved.";

class EffectPresetBook {
 public:
  explicit EffectPresetBook(platform::Files& files) : files_(files) {}

  // The program's presets, then the user's; only the program's while the
  // settings value cannot be read.
  [[nodiscard]] std::vector<EffectPreset> All() const;

  // Keeps `effect` under `name`, in place of the user's preset of that name.
  // Nothing, or why it was not kept (the settings are then as they were).
  [[nodiscard]] std::optional<std::string> Save(std::string_view name, const ColorEffect& effect);

 private:
  platform::Files& files_;
};

}  // namespace sigil::app
