// SPDX-License-Identifier: MIT
#include "core/name/effect_presets.h"

#include <algorithm>

#include "core/name/effect_setting.h"

namespace sigil {
namespace {

constexpr char kEntrySeparator = '|';
constexpr char kNameEnd = '=';

EffectPreset Gradient(std::string_view name, std::initializer_list<Rgb> stops) {
  EffectPreset preset{std::string(name), {}};
  preset.effect.kind = EffectKind::kGradient;
  preset.effect.color_count = static_cast<int>(stops.size());
  std::copy(stops.begin(), stops.end(), preset.effect.colors.begin());
  return preset;
}

EffectPreset Alternation(std::string_view name, Rgb first, Rgb second) {
  EffectPreset preset{std::string(name), {}};
  preset.effect.kind = EffectKind::kAlternate;
  preset.effect.colors[0] = first;
  preset.effect.colors[1] = second;
  return preset;
}

// The length of the well-formed UTF-8 character at the start of `text`, or
// 0: no overlong forms, surrogates or code points past U+10FFFF.
std::size_t Utf8CharLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t code_point = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code_point = (code_point << 6) | (byte(i) & 0x3F);
  }
  const bool overlong =
      (length == 3 && code_point < 0x800) || (length == 4 && code_point < 0x10000);
  const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
  if (overlong || surrogate || code_point > 0x10FFFF) return 0;
  // C1 control characters.
  if (code_point >= 0x80 && code_point < 0xA0) return 0;
  return length;
}

}  // namespace

std::span<const EffectPreset> BuiltInPresets() {
  static const std::vector<EffectPreset> presets = {
      Gradient("Fire", {{255, 255, 0}, {255, 128, 0}, {255, 0, 0}}),
      Gradient("Ice", {{255, 255, 255}, {0, 255, 255}, {0, 0, 255}}),
      Alternation("Toxic", {0, 255, 0}, {255, 255, 0}),
      Gradient("Sunset", {{255, 255, 0}, {255, 0, 0}, {255, 0, 255}, {0, 0, 255}}),
      Gradient("Ocean", {{0, 255, 255}, {0, 0, 255}}),
      Gradient("Gold", {{255, 255, 255}, {255, 255, 0}, {255, 128, 0}}),
      Gradient("Blood", {{255, 0, 0}, {128, 0, 0}}),
      Gradient("Forest", {{255, 255, 0}, {0, 255, 0}, {0, 128, 0}}),
      Gradient("Royal", {{0, 0, 255}, {255, 0, 255}}),
      Gradient("Neon", {{0, 255, 255}, {255, 0, 255}}),
      Alternation("Police", {255, 0, 0}, {0, 0, 255}),
      Alternation("Candy", {255, 0, 255}, {255, 255, 255}),
  };
  return presets;
}

bool IsPresetName(std::string_view name) {
  if (name.empty() || name.size() > kMaxPresetNameBytes || name.front() == ' ' ||
      name.back() == ' ') {
    return false;
  }
  for (std::size_t at = 0; at < name.size();) {
    const char c = name[at];
    if (c == kEntrySeparator || c == kNameEnd || (static_cast<unsigned char>(c) < 0x20) ||
        c == 0x7F) {
      return false;
    }
    const std::size_t length = Utf8CharLength(name.substr(at));
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string UserPresetsText(std::span<const EffectPreset> presets) {
  std::string text;
  for (const EffectPreset& preset : presets) {
    if (!text.empty()) text += kEntrySeparator;
    text += preset.name;
    text += kNameEnd;
    text += EffectSettingText({preset.effect, true});
  }
  return text;
}

std::optional<std::vector<EffectPreset>> ParseUserPresets(std::string_view text) {
  std::vector<EffectPreset> presets;
  if (text.empty()) return presets;
  while (true) {
    if (presets.size() == kMaxUserPresets) return std::nullopt;
    const std::size_t end = text.find(kEntrySeparator);
    const std::string_view entry = text.substr(0, end);
    const std::size_t name_end = entry.find(kNameEnd);
    if (name_end == std::string_view::npos) return std::nullopt;
    const std::string_view name = entry.substr(0, name_end);
    if (!IsPresetName(name)) return std::nullopt;
    const std::optional<EffectChoice> choice = ParseEffectSetting(entry.substr(name_end + 1));
    if (!choice) return std::nullopt;
    const bool taken = std::any_of(presets.begin(), presets.end(),
                                   [&](const EffectPreset& p) { return p.name == name; });
    if (taken) return std::nullopt;
    presets.push_back({std::string(name), choice->effect});
    if (end == std::string_view::npos) return presets;
    text.remove_prefix(end + 1);
  }
}

std::vector<EffectPreset> WithPreset(std::vector<EffectPreset> presets, EffectPreset preset) {
  const auto same = std::find_if(presets.begin(), presets.end(),
                                 [&](const EffectPreset& p) { return p.name == preset.name; });
  if (same != presets.end()) {
    same->effect = preset.effect;
  } else {
    presets.push_back(std::move(preset));
  }
  return presets;
}

}  // namespace sigil
