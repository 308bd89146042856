// SPDX-License-Identifier: MIT
#include "core/name/effect_setting.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace sigil {
namespace {

constexpr std::array<std::string_view, 4> kKinds = {"one", "rainbow", "alternate", "gradient"};
constexpr std::array<std::string_view, 2> kSteps = {"glyph", "word"};
constexpr std::array<std::string_view, 2> kFits = {"nofit", "fit"};
constexpr std::string_view kHex = "0123456789abcdef";

// The next word of `text`, words being separated by one space.
std::string_view NextWord(std::string_view& text) {
  const std::size_t end = text.find(' ');
  const std::string_view word = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  return word;
}

template <std::size_t N>
std::optional<std::size_t> IndexOf(const std::array<std::string_view, N>& words,
                                   std::string_view word) {
  for (std::size_t i = 0; i < N; ++i) {
    if (words[i] == word) return i;
  }
  return std::nullopt;
}

std::optional<Rgb> ParseColor(std::string_view word) {
  if (word.size() != 6) return std::nullopt;
  std::array<std::uint8_t, 3> channels{};
  for (std::size_t i = 0; i < 6; ++i) {
    const std::size_t digit = kHex.find(word[i]);
    if (digit == std::string_view::npos) return std::nullopt;
    channels[i / 2] = static_cast<std::uint8_t>(channels[i / 2] * 16 + digit);
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

void AppendColor(std::string& text, Rgb color) {
  for (const std::uint8_t channel : {color.r, color.g, color.b}) {
    text += kHex[channel / 16];
    text += kHex[channel % 16];
  }
}

}  // namespace

std::string EffectSettingText(const EffectChoice& choice) {
  const ColorEffect& effect = choice.effect;
  std::string text;
  text += kKinds[static_cast<std::size_t>(effect.kind)];
  text += ' ';
  text += kSteps[static_cast<std::size_t>(effect.step)];
  text += ' ';
  text += kFits[choice.fit ? 1 : 0];
  text += ' ';
  text += static_cast<char>('0' + effect.color_count);
  for (const Rgb& color : effect.colors) {
    text += ' ';
    AppendColor(text, color);
  }
  return text;
}

std::optional<EffectChoice> ParseEffectSetting(std::string_view text) {
  // EffectSettingText puts one space between words and none after the last:
  // a space at the end is as malformed as two between words.
  if (text.ends_with(' ')) return std::nullopt;
  EffectChoice choice;
  ColorEffect& effect = choice.effect;
  const std::optional<std::size_t> kind = IndexOf(kKinds, NextWord(text));
  const std::optional<std::size_t> step = IndexOf(kSteps, NextWord(text));
  const std::optional<std::size_t> fit = IndexOf(kFits, NextWord(text));
  const std::string_view count = NextWord(text);
  if (!kind || !step || !fit || count.size() != 1 || count[0] < '2' ||
      count[0] > '0' + kMaxEffectColors) {
    return std::nullopt;
  }
  effect.kind = static_cast<EffectKind>(*kind);
  effect.step = static_cast<EffectStep>(*step);
  choice.fit = *fit == 1;
  effect.color_count = count[0] - '0';
  for (Rgb& color : effect.colors) {
    const std::optional<Rgb> parsed = ParseColor(NextWord(text));
    if (!parsed) return std::nullopt;
    color = *parsed;
  }
  if (!text.empty()) return std::nullopt;
  return choice;
}

}  // namespace sigil
