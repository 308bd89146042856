// SPDX-License-Identifier: MIT
#include "core/name/effect_setting.h"

#include <gtest/gtest.h>

namespace sigil {
namespace {

TEST(EffectSettingTest, EveryChoiceReadsBackAsWritten) {
  const EffectChoice first_time;
  EXPECT_EQ(EffectSettingText(first_time), "rainbow glyph fit 2 ff0000 0000ff ffff00 00ff00");
  EffectChoice gradient{
      .effect = {.kind = EffectKind::kGradient,
                 .colors = {{{0x1A, 0x2B, 0x3C}, {255, 255, 255}, {}, {127, 0, 9}}},
                 .color_count = 4,
                 .step = EffectStep::kPerWord},
      .fit = false};
  EXPECT_EQ(EffectSettingText(gradient), "gradient word nofit 4 1a2b3c ffffff 000000 7f0009");
  for (const EffectKind kind : {EffectKind::kOneColor, EffectKind::kRainbow, EffectKind::kAlternate,
                                EffectKind::kGradient}) {
    gradient.effect.kind = kind;
    EXPECT_EQ(ParseEffectSetting(EffectSettingText(gradient)), gradient);
  }
  EXPECT_EQ(ParseEffectSetting(EffectSettingText(first_time)), first_time);
}

TEST(EffectSettingTest, AnythingElseReadsAsNothing) {
  for (const std::string_view text : {
           "",
           "rainbow",
           "sparkle glyph fit 2 ff0000 0000ff ffff00 00ff00",
           "rainbow letter fit 2 ff0000 0000ff ffff00 00ff00",
           "rainbow glyph maybe 2 ff0000 0000ff ffff00 00ff00",
           "rainbow glyph fit 1 ff0000 0000ff ffff00 00ff00",
           "rainbow glyph fit 5 ff0000 0000ff ffff00 00ff00",
           "rainbow glyph fit 2 ff0000 0000ff ffff00",
           "rainbow glyph fit 2 ff0000 0000ff ffff00 00ff0",
           "rainbow glyph fit 2 ff0000 0000ff ffff00 00FF00",
           "rainbow glyph fit 2 ff0000 0000ff ffff00 00ff00 00ff00",
           "rainbow  glyph fit 2 ff0000 0000ff ffff00 00ff00",
           "rainbow glyph fit 2 ff0000 0000ff ffff00 00ff00 ",
           " rainbow glyph fit 2 ff0000 0000ff ffff00 00ff00",
       }) {
    EXPECT_EQ(ParseEffectSetting(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace sigil
