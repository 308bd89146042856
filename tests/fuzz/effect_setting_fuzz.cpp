// SPDX-License-Identifier: MIT
// The colour effect's settings value (core/name/effect_setting.h): whatever the
// settings file holds there, reading it either fails or gives a choice that
// writes out as a text reading back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/name/effect_setting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<sigil::EffectChoice> choice = sigil::ParseEffectSetting(text);
  if (!choice) return 0;
  const int count = choice->effect.color_count;
  if (count < 2 || count > sigil::kMaxEffectColors) std::abort();
  if (sigil::ParseEffectSetting(sigil::EffectSettingText(*choice)) != choice) std::abort();
  return 0;
}
