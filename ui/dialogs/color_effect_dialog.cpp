// SPDX-License-Identifier: MIT
#include "ui/dialogs/color_effect_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/main/glyph_view.h"

namespace sigil::ui {
namespace {

// Edits a colour effect and shows its result on the selected glyphs as the user works. The
// widgets' handlers write into choice_, or codes_ for the compact box, and then call Update(),
// which shows the controls that fit the kind of effect, gets a fresh preview from
// app::PreviewEffect and fills the glyph row and the lines of text from it. ShowChoice() runs the
// other way, from choice_ to the widgets, at the start and after a preset is picked. The
// constructor fills the widgets first, connects most handlers afterwards and ends with one
// Update().
constexpr int kPreviewScale = 2;

QColor QtColor(Rgb color) { return {color.r, color.g, color.b}; }

QIcon Swatch(Rgb color) {
  QPixmap swatch(16, 16);
  swatch.fill(QtColor(color));
  return QIcon(swatch);
}

// Only a count of 1 takes the singular: 1 gives "1 glyph is", 0 and 3 take the plural words.
QString Plural(int count, const char* one, const char* many) {
  return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

}  // namespace

// The range is read from the controller's selection once, here, so the dialog keeps working on
// that range. Without a preset book no preset widgets are made and their pointers must not be
// used; without a chooser ChooseColor() falls back to the system's.
ColorEffectDialog::ColorEffectDialog(app::MainController& controller, const EffectChoice& start,
                                     QWidget* parent, app::EffectPresetBook* presets,
                                     platform::ColorChooser* chooser)
    : QDialog(parent),
      controller_(controller),
      range_(app::EffectRangeOf(controller, controller.selection())),
      choice_(start),
      codes_(controller.mode().color_codes),
      presets_(presets),
      colors_chooser_(chooser) {
  setObjectName(QStringLiteral("ColourEffectDialog"));
  setWindowTitle(QStringLiteral("Colour effect"));
  auto* layout = new QVBoxLayout(this);
  form_ = new QFormLayout;
  QFormLayout* form = form_;
  layout->addLayout(form);

  if (presets_ != nullptr) {
    auto* preset_row = new QWidget(this);
    auto* row = new QHBoxLayout(preset_row);
    row->setContentsMargins(0, 0, 0, 0);
    preset_ = new QComboBox(preset_row);
    preset_->setObjectName(QStringLiteral("EffectPreset"));
    row->addWidget(preset_, 1);
    auto* save = new QPushButton(QStringLiteral("Save as preset..."), preset_row);
    save->setObjectName(QStringLiteral("SaveEffectPreset"));
    save->setAutoDefault(false);
    row->addWidget(save);
    form->addRow(QStringLiteral("&Preset:"), preset_row);
    preset_problem_ = new QLabel(this);
    preset_problem_->setObjectName(QStringLiteral("EffectPresetProblem"));
    preset_problem_->setWordWrap(true);
    preset_problem_->setVisible(false);
    // This row stays hidden until a save fails.
    form->addRow(preset_problem_);
    ListPresets({});
    connect(save, &QPushButton::clicked, this, [this] {
      bool ok = false;
      const QString name =
          QInputDialog::getText(this, QStringLiteral("Save as preset"), QStringLiteral("Name:"),
                                QLineEdit::Normal, QString(), &ok);
      // Cancel leaves ok false. OK with nothing typed still goes on, with an empty name, and the
      // preset book decides whether to take it.
      if (ok) SaveAsPreset(name.trimmed());
    });
  }

  kind_ = new QComboBox(this);
  kind_->setObjectName(QStringLiteral("EffectKind"));
  // In EffectKind's order.
  kind_->addItems({QStringLiteral("One colour"), QStringLiteral("Rainbow"),
                   QStringLiteral("Two alternating colours"), QStringLiteral("Gradient")});
  form->addRow(QStringLiteral("&Effect:"), kind_);

  auto* colors = new QWidget(this);
  auto* color_row = new QHBoxLayout(colors);
  color_row->setContentsMargins(0, 0, 0, 0);
  // Two is the least a gradient can have here. The other kinds ignore this number when Update()
  // decides how many buttons to show.
  stops_ = new QSpinBox(colors);
  stops_->setObjectName(QStringLiteral("EffectStops"));
  stops_->setRange(2, kMaxEffectColors);
  stops_label_ = new QLabel(QStringLiteral("colours:"), colors);
  // All the buttons are made once and later only shown or hidden. Each handler captures its index
  // by value, counted from 0, while the object names count from 1: EffectColour1 edits colour 0.
  for (int i = 0; i < kMaxEffectColors; ++i) {
    auto* button = new QToolButton(colors);
    button->setObjectName(QStringLiteral("EffectColour%1").arg(i + 1));
    button->setAccessibleName(QStringLiteral("Colour %1").arg(i + 1));
    button->setIconSize(QSize(24, 16));
    connect(button, &QToolButton::clicked, this, [this, i] { ChooseColor(i); });
    colors_[static_cast<std::size_t>(i)] = button;
    color_row->addWidget(button);
  }
  color_row->addWidget(stops_label_);
  color_row->addWidget(stops_);
  color_row->addStretch();
  form->addRow(QStringLiteral("&Colours:"), colors);
  color_row_ = colors;

  step_ = new QComboBox(this);
  step_->setObjectName(QStringLiteral("EffectStep"));
  // The row index is cast straight to EffectStep, so these texts must stand in that enum's order.
  step_->addItems({QStringLiteral("One colour per glyph"), QStringLiteral("One colour per word")});
  form->addRow(QStringLiteral("&Step:"), step_);

  fit_ = new QCheckBox(QStringLiteral("&Fit the game's limit"), this);
  fit_->setObjectName(QStringLiteral("EffectFit"));
  layout->addWidget(fit_);
  compact_ = new QCheckBox(QStringLiteral("Compact colour c&odes"), this);
  compact_->setObjectName(QStringLiteral("EffectCompact"));
  // A copy of the mode with compact codes switched on, made to ask whether the mode can write them
  // at all. The controller's own settings are untouched.
  ModeSettings compact_mode = controller.mode();
  compact_mode.color_codes = ColorCodes::kCompact;
  compact_->setEnabled(WritesCompactCodes(compact_mode));
  layout->addWidget(compact_);

  // The name as the game draws it, at twice its size, on black; a mark under
  // each glyph hard to read.
  auto* preview = new QWidget(this);
  preview->setObjectName(QStringLiteral("EffectPreview"));
  preview->setAutoFillBackground(true);
  QPalette black = preview->palette();
  black.setColor(QPalette::Window, Qt::black);
  black.setColor(QPalette::WindowText, QColor(255, 200, 0));
  preview->setPalette(black);
  auto* grid = new QGridLayout(preview);
  grid->setSpacing(0);
  for (int k = 0; k < kSlotCount; ++k) {
    auto* view = new GlyphView(kPreviewScale, preview);
    view->setObjectName(QStringLiteral("EffectGlyph%1").arg(k + 1));
    view->setFixedSize(kGlyphSize * kPreviewScale, kGlyphSize * kPreviewScale);
    glyphs_[static_cast<std::size_t>(k)] = view;
    grid->addWidget(view, 0, k);
    auto* mark = new QLabel(preview);
    mark->setObjectName(QStringLiteral("EffectMark%1").arg(k + 1));
    mark->setAlignment(Qt::AlignCenter);
    marks_[static_cast<std::size_t>(k)] = mark;
    grid->addWidget(mark, 1, k);
  }
  // The empty column after the last slot takes up all spare width, so the glyphs stay side by side
  // at the left.
  grid->setColumnStretch(kSlotCount, 1);
  layout->addWidget(preview);

  // Each call appends a label to the layout, so the order of the four calls is their order on
  // screen.
  const auto line = [this, layout](const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
  };
  bytes_ = line("EffectBytes");
  verdict_ = line("EffectVerdict");
  compact_why_ = line("EffectCompactWhy");
  readability_ = line("EffectReadability");

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // Done before the handlers below are connected, so filling the widgets does not set off a series
  // of previews.
  ShowChoice();
  if (preset_ != nullptr) {
    connect(preset_, &QComboBox::activated, this, [this](int index) {
      // Row 0 is the prompt and holds no preset; row 3 stands for listed_presets_[2].
      if (index < 1 || index > static_cast<int>(listed_presets_.size())) return;
      // The whole effect is replaced before ShowChoice() touches a widget. The handlers that
      // ShowChoice() sets off then work on the new effect, not on a mix of old and new. The fit
      // setting is not part of a preset and stays as it was.
      choice_.effect = listed_presets_[static_cast<std::size_t>(index - 1)].effect;
      ShowChoice();
      Update();
    });
  }
  connect(kind_, &QComboBox::currentIndexChanged, this, [this](int index) {
    choice_.effect.kind = static_cast<EffectKind>(index);
    Update();
  });
  connect(stops_, &QSpinBox::valueChanged, this, [this](int count) {
    choice_.effect.color_count = count;
    Update();
  });
  connect(step_, &QComboBox::currentIndexChanged, this, [this](int index) {
    choice_.effect.step = static_cast<EffectStep>(index);
    Update();
  });
  connect(fit_, &QCheckBox::toggled, this, [this](bool on) {
    choice_.fit = on;
    Update();
  });
  // A choice made here is kept as made; until then the dialog checks the
  // compact codes when only they make the name fit.
  connect(compact_, &QCheckBox::clicked, this, [this](bool on) {
    // The signal is clicked, not toggled, because Update() sets this box itself. Only a click by
    // the user may change codes_ and end the automatic choice.
    codes_ = on ? ColorCodes::kCompact : ColorCodes::kEveryGlyph;
    codes_choice_ = app::CodesChoice::kAsGiven;
    Update();
  });
  Update();
}

// Refills the list and the combo box together, since the preset handler relies on row n matching
// entry n - 1. A name that matches nothing, as at the start, leaves the prompt selected. Needs a
// preset book.
void ColorEffectDialog::ListPresets(const QString& current) {
  listed_presets_ = presets_->All();
  preset_->clear();
  preset_->addItem(QStringLiteral("(choose a preset)"));
  int current_row = 0;
  for (const EffectPreset& preset : listed_presets_) {
    const QString name = QString::fromStdString(preset.name);
    preset_->addItem(name);
    // The row just added is the last one: after the prompt and two presets the count is 3 and the
    // row is 2.
    if (name == current) current_row = preset_->count() - 1;
  }
  preset_->setCurrentIndex(current_row);
}

// Save() returns a text when it refuses and nothing on success. A refusal is shown under the combo
// box and leaves the list alone; success clears the old message, reads the list again and selects
// the new name. Fit and compact codes are not saved.
void ColorEffectDialog::SaveAsPreset(const QString& name) {
  if (presets_ == nullptr) return;
  const std::optional<std::string> problem = presets_->Save(name.toStdString(), choice_.effect);
  preset_problem_->setText(problem ? QString::fromStdString(*problem) : QString());
  preset_problem_->setVisible(problem.has_value());
  if (!problem) ListPresets(name);
}

// The compact box is left out because Update() sets it from the preview. Every button gets its
// swatch, hidden ones too, so a colour is right when its button appears.
void ColorEffectDialog::ShowChoice() {
  kind_->setCurrentIndex(static_cast<int>(choice_.effect.kind));
  stops_->setValue(choice_.effect.color_count);
  step_->setCurrentIndex(static_cast<int>(choice_.effect.step));
  fit_->setChecked(choice_.fit);
  for (std::size_t i = 0; i < colors_.size(); ++i) {
    colors_[i]->setIcon(Swatch(choice_.effect.colors[i]));
  }
}

// The scheme's colours, each as the engine draws it, then any colour at all.
void ColorEffectDialog::ChooseColor(int i) {
  // The menu can live on the stack because exec() returns only after it has closed.
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("EffectColourMenu"));
  for (const SchemeColor& color : controller_.scheme().colors) {
    if (!EffectsUse(color)) continue;
    const Rgb rgb = color.rgb;
    menu.addAction(Swatch(rgb), QString::fromUtf8(color.name.data(), color.name.size()), this,
                   [this, i, rgb] { SetColor(i, rgb); });
  }
  menu.addSeparator();
  menu.addAction(QStringLiteral("Other colour..."), this, [this, i] {
    platform::ColorChooser& chooser =
        colors_chooser_ ? *colors_chooser_ : platform::SystemColorChooser();
    const Rgb now = choice_.effect.colors[static_cast<std::size_t>(i)];
    // No colour picked means no change and no new preview.
    if (const std::optional<Rgb> picked = chooser.Choose(now, "Colour")) SetColor(i, *picked);
  });
  QToolButton* button = colors_[static_cast<std::size_t>(i)];
  menu.exec(button->mapToGlobal(QPoint(0, button->height())));
}

// A button sends no signal when its colour changes, so the swatch and the preview are refreshed
// here.
void ColorEffectDialog::SetColor(int i, Rgb color) {
  choice_.effect.colors[static_cast<std::size_t>(i)] = color;
  colors_[static_cast<std::size_t>(i)]->setIcon(Swatch(color));
  Update();
}

void ColorEffectDialog::Update() {
  const EffectKind kind = choice_.effect.kind;
  // Buttons 0 up to this number are shown, the last not included: a gradient of 3 shows buttons 0,
  // 1 and 2. Hidden colours stay in choice_ and come back when the kind changes again.
  const int shown_colors = kind == EffectKind::kRainbow     ? 0
                           : kind == EffectKind::kOneColor  ? 1
                           : kind == EffectKind::kAlternate ? 2
                                                            : choice_.effect.color_count;
  for (int i = 0; i < kMaxEffectColors; ++i) {
    colors_[static_cast<std::size_t>(i)]->setVisible(i < shown_colors);
  }
  form_->setRowVisible(color_row_, shown_colors > 0);
  stops_->setVisible(kind == EffectKind::kGradient);
  stops_label_->setVisible(kind == EffectKind::kGradient);

  // Everything below reads preview_, so this must come first.
  preview_ = app::PreviewEffect(controller_, range_, choice_, codes_, codes_choice_);
  // Shows the codes the preview settled on, which may differ from codes_. setChecked() does not
  // emit clicked, so this neither counts as the user's choice nor calls Update() again.
  compact_->setChecked(preview_.codes == ColorCodes::kCompact);

  const NameStrip& strip = controller_.strip();
  const ColorScheme& scheme = controller_.scheme();
  for (int k = 1; k <= kSlotCount; ++k) {
    GlyphView* view = glyphs_[static_cast<std::size_t>(k - 1)];
    QLabel* mark = marks_[static_cast<std::size_t>(k - 1)];
    // Slots count from 1, the range's glyphs from 0: with a first slot of 4, slot 6 gives 2. For
    // slot 2 the difference is negative and turns into a huge number, which is why in_effect also
    // compares k itself.
    const std::size_t i = static_cast<std::size_t>(k - range_.first_slot);
    const bool in_effect = k >= range_.first_slot && i < range_.glyphs.size();
    const Slot& slot = strip.slot(k);
    bool hard = false;
    // Spaces in the range and slots outside it show their present glyph and are never marked,
    // whatever their colour.
    if (in_effect && range_.glyphs[i] != ' ') {
      const int color = preview_.colors[i];
      if (const std::optional<Glyph> glyph = controller_.GlyphOf({slot.cell, color})) {
        view->SetGlyph(*glyph);
      }
      hard = HardToRead(scheme.RgbOf(color));
    } else if (slot.glyph) {
      view->SetGlyph(*slot.glyph);
    } else {
      view->Clear();
    }
    // The empty text also removes a mark left by the previous preview.
    mark->setText(hard ? QStringLiteral("\u25B2") : QString());
  }

  bytes_->setText(QString::fromStdString(app::EffectSizeLine(preview_)));
  verdict_->setText(QStringLiteral("In game: ") + QString::fromStdString(preview_.game.verdict));
  compact_why_->setText(QString::fromStdString(app::CompactCodesLine(preview_)));
  compact_why_->setVisible(preview_.compact_needed);
  // The number comes from the preview, not from counting the marks set above. At 0 the line is
  // emptied and hidden.
  const int marked = preview_.hard_to_read;
  readability_->setText(marked == 0 ? QString()
                                    : Plural(marked, "glyph is", "glyphs are") +
                                          QStringLiteral(" hard to read on the game's dark "
                                                         "console (marked \u25B2)."));
  readability_->setVisible(marked > 0);
}

}  // namespace sigil::ui
