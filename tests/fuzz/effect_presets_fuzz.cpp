// SPDX-License-Identifier: MIT
// The user's colour effect presets (core/effect_presets.h): whatever the
// settings file holds there, reading it either fails or gives presets with
// allowed, distinct names, no more than are kept, that write out as a text
// reading back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/name/effect_presets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::vector<sigil::EffectPreset>> presets = sigil::ParseUserPresets(text);
  if (!presets) return 0;
  if (presets->size() > sigil::kMaxUserPresets) std::abort();
  std::set<std::string> names;
  for (const sigil::EffectPreset& preset : *presets) {
    if (!sigil::IsPresetName(preset.name) || !names.insert(preset.name).second) std::abort();
  }
  if (sigil::ParseUserPresets(sigil::UserPresetsText(*presets)) != presets) std::abort();
  return 0;
}
