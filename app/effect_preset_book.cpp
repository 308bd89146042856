// SPDX-License-Identifier: MIT
#include "app/effect_preset_book.h"

#include <algorithm>

#include "app/settings.h"

namespace sigil::app {

std::vector<EffectPreset> EffectPresetBook::All() const {
  const std::span<const EffectPreset> own = BuiltInPresets();
  std::vector<EffectPreset> all(own.begin(), own.end());
  if (std::optional<std::vector<EffectPreset>> user =
          ParseUserPresets(ReadSetting(files_, kEffectPresetsKey))) {
    all.insert(all.end(), user->begin(), user->end());
  }
  return all;
}

std::optional<std::string> EffectPresetBook::Save(std::string_view name,
                                                  const ColorEffect& effect) {
  if (!IsPresetName(name)) {
    return std::string(kPresetNotSaved) + " A preset's name is 1 to " +
           std::to_string(kMaxPresetNameBytes) +
           " bytes, without \"|\", \"=\" or control characters, and no space at either end.";
  }
  const std::span<const EffectPreset> own = BuiltInPresets();
  if (std::any_of(own.begin(), own.end(), [&](const EffectPreset& p) { return p.name == name; })) {
    return std::string(kPresetNotSaved) + " \"" + std::string(name) +
           "\" is one of the program's own presets: choose another name.";
  }
  std::optional<std::vector<EffectPreset>> user =
      ParseUserPresets(ReadSetting(files_, kEffectPresetsKey));
  if (!user) {
    return std::string(kPresetNotSaved) +
           " The presets kept in the settings file cannot be read, and saving would lose them.";
  }
  const bool replaces = std::any_of(user->begin(), user->end(),
                                    [&](const EffectPreset& p) { return p.name == name; });
  if (!replaces && user->size() >= kMaxUserPresets) {
    return std::string(kPresetNotSaved) + " There are " + std::to_string(kMaxUserPresets) +
           " presets of your own already.";
  }
  const std::vector<EffectPreset> kept = WithPreset(std::move(*user), {std::string(name), effect});
  if (const std::optional<Failure> failure =
          WriteSetting(files_, kEffectPresetsKey, UserPresetsText(kept))) {
    return FailureMessage(kPresetNotSaved, *failure);
  }
  return std::nullopt;
}

}  // namespace sigil::app
