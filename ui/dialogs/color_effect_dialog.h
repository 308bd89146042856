// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <array>

#include "app/color_effect.h"
#include "app/effect_preset_book.h"
#include "app/main_controller.h"
#include "core/name/name_strip.h"
#include "platform/color_chooser.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QSpinBox;
class QToolButton;

namespace sigil::ui {

class GlyphView;

// Edit > Colour effect: the effect, its colours and step, "Fit the game's
// limit" and the compact codes; under them the name as the game will draw
// it, the bytes as written, the in-game verdict and the glyphs hard to read,
// following every change. What it shows is app::PreviewEffect's. With a
// preset book, named presets beside the effects: choosing one takes its
// effect, and "Save as preset..." keeps the effect shown under a name.
class ColorEffectDialog : public QDialog {
 public:
  ColorEffectDialog(app::MainController& controller, const EffectChoice& start,
                    QWidget* parent = nullptr, app::EffectPresetBook* presets = nullptr,
                    platform::ColorChooser* chooser = nullptr);

  // Keeps the effect shown as a preset of this name and lists it, or shows
  // why it was not kept. What "Save as preset..." does once named.
  void SaveAsPreset(const QString& name);

  // The choice and the codes shown now.
  [[nodiscard]] app::EffectAnswer answer() const { return {choice_, preview_.codes}; }
  [[nodiscard]] const app::EffectPreview& preview() const { return preview_; }

 private:
  void ChooseColor(int i);
  void SetColor(int i, Rgb color);
  void ShowChoice();
  void Update();
  void ListPresets(const QString& current);

  app::MainController& controller_;
  app::EffectRange range_;
  EffectChoice choice_;
  ColorCodes codes_;
  app::CodesChoice codes_choice_ = app::CodesChoice::kCompactWhenNeeded;
  app::EffectPreview preview_;

  app::EffectPresetBook* presets_;
  platform::ColorChooser* colors_chooser_;    // nullptr: platform::SystemColorChooser()
  std::vector<EffectPreset> listed_presets_;  // the preset box's rows after the first
  QComboBox* preset_ = nullptr;
  QLabel* preset_problem_ = nullptr;
  QComboBox* kind_;
  QFormLayout* form_;
  QWidget* color_row_;  // the chosen colours' buttons, hidden for a rainbow
  QSpinBox* stops_;
  QLabel* stops_label_;
  std::array<QToolButton*, kMaxEffectColors> colors_{};
  QComboBox* step_;
  QCheckBox* fit_;
  QCheckBox* compact_;
  std::array<GlyphView*, kSlotCount> glyphs_{};
  std::array<QLabel*, kSlotCount> marks_{};
  QLabel* bytes_;
  QLabel* verdict_;
  QLabel* compact_why_;
  QLabel* readability_;
};

}  // namespace sigil::ui
