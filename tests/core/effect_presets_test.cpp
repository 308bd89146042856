// SPDX-License-Identifier: MIT
#include "core/name/effect_presets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace sigil {
namespace {

TEST(EffectPresetsTest, TheProgramsOwnAreADozenNamedGradientsAndAlternations) {
  const std::span<const EffectPreset> own = BuiltInPresets();
  EXPECT_GE(own.size(), 12u);
  std::set<std::string> names;
  for (const EffectPreset& preset : own) {
    SCOPED_TRACE(preset.name);
    EXPECT_TRUE(IsPresetName(preset.name));
    EXPECT_TRUE(names.insert(preset.name).second) << "named twice";
    EXPECT_TRUE(preset.effect.kind == EffectKind::kGradient ||
                preset.effect.kind == EffectKind::kAlternate);
    // Two stops alike would be a preset that shows fewer colours than it says.
    const std::span<const Rgb> stops = EffectStops(preset.effect);
    for (std::size_t i = 1; i < stops.size(); ++i) EXPECT_NE(stops[i], stops[i - 1]);
  }
  for (const char* name : {"Fire", "Ice", "Toxic", "Sunset", "Ocean", "Gold"}) {
    EXPECT_TRUE(names.count(name)) << name;
  }
}

TEST(EffectPresetsTest, UserPresetsReadBackAsWritten) {
  std::vector<EffectPreset> presets;
  EXPECT_EQ(UserPresetsText(presets), "");
  EXPECT_EQ(ParseUserPresets(""), presets);
  ColorEffect word_gradient{.kind = EffectKind::kGradient,
                            .colors = {{{1, 2, 3}, {250, 251, 252}, {0, 0, 0}, {9, 9, 9}}},
                            .color_count = 3,
                            .step = EffectStep::kPerWord};
  presets = WithPreset(presets, {"Mine", word_gradient});
  presets = WithPreset(presets, {"Été à deux", BuiltInPresets()[2].effect});
  EXPECT_EQ(UserPresetsText(presets),
            "Mine=gradient word fit 3 010203 fafbfc 000000 090909|"
            "Été à deux=alternate glyph fit 2 00ff00 ffff00 ffff00 00ff00");
  EXPECT_EQ(ParseUserPresets(UserPresetsText(presets)), presets);
  // Either fit word reads: a preset keeps no fit of its own.
  EXPECT_EQ(ParseUserPresets("Mine=gradient word nofit 3 010203 fafbfc 000000 090909"),
            std::vector<EffectPreset>{presets[0]});
}

TEST(EffectPresetsTest, SavingUnderANameTakenReplacesItInPlace) {
  ColorEffect red;
  red.kind = EffectKind::kOneColor;
  std::vector<EffectPreset> presets = {{"a", {}}, {"b", {}}};
  presets = WithPreset(presets, {"a", red});
  ASSERT_EQ(presets.size(), 2u);
  EXPECT_EQ(presets[0], (EffectPreset{"a", red}));
  presets = WithPreset(presets, {"A", red});  // names tell case apart
  EXPECT_EQ(presets.size(), 3u);
}

TEST(EffectPresetsTest, NamesAreShortPrintableUtf8WithoutTheSeparators) {
  const std::string longest(kMaxPresetNameBytes, 'x');
  for (const std::string_view name : {"x", "Fire 2", "Lava-ø", "日本", longest.c_str()}) {
    EXPECT_TRUE(IsPresetName(name)) << name;
  }
  const std::string too_long(kMaxPresetNameBytes + 1, 'x');
  for (const std::string_view name : {
           std::string_view(""), std::string_view(too_long), std::string_view(" lead"),
           std::string_view("trail "), std::string_view("a|b"), std::string_view("a=b"),
           std::string_view("tab\there"), std::string_view("nul\0x", 5), std::string_view("\x7F"),
           std::string_view("\xC3"),              // cut short
           std::string_view("\xC0\xAF"),          // overlong
           std::string_view("\xED\xA0\x80"),      // a surrogate
           std::string_view("\xF4\x90\x80\x80"),  // past U+10FFFF
           std::string_view("\xC2\x85"),          // a C1 control
       }) {
    EXPECT_FALSE(IsPresetName(name)) << testing::PrintToString(std::string(name));
  }
}

TEST(EffectPresetsTest, AnyFlawReadsAsNothingRatherThanPart) {
  const std::string good = "a=one glyph fit 2 ff0000 0000ff ffff00 00ff00";
  std::string full;
  for (std::size_t i = 0; i <= kMaxUserPresets; ++i) {
    if (i > 0) full += '|';
    full += "p" + std::to_string(i) + "=one glyph fit 2 ff0000 0000ff ffff00 00ff00";
  }
  for (const std::string& text : std::vector<std::string>{
           good + "|",                                       // an empty entry
           "|" + good,                                       //
           good + "|" + good,                                // a name twice
           "=one glyph fit 2 ff0000 0000ff ffff00 00ff00",   // no name
           "a one glyph fit 2 ff0000 0000ff ffff00 00ff00",  // no "="
           "a=one glyph fit 2 ff0000 0000ff ffff00",         // a colour short
           " a=one glyph fit 2 ff0000 0000ff ffff00 00ff00",
           full,  // one more than kept
       }) {
    EXPECT_EQ(ParseUserPresets(text), std::nullopt) << text;
  }
  EXPECT_TRUE(ParseUserPresets(good));
  EXPECT_TRUE(ParseUserPresets(full.substr(0, full.rfind('|'))));  // exactly the most kept
}

}  // namespace
}  // namespace sigil
