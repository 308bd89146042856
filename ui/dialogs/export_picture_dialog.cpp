// SPDX-License-Identifier: MIT
#include "ui/dialogs/export_picture_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace sigil::ui {

ExportPictureDialog::ExportPictureDialog(const PictureOptions& start, bool shadow_drawn,
                                         QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("ExportPictureDialog"));
  setWindowTitle(QStringLiteral("Export Picture"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);

  scale_ = new QComboBox(this);
  scale_->setObjectName(QStringLiteral("PictureScale"));
  for (int k = kMinPictureScale; k <= kMaxPictureScale; ++k) {
    scale_->addItem(QStringLiteral("%1x").arg(k), k);
  }
  scale_->setCurrentIndex(std::clamp(start.scale, kMinPictureScale, kMaxPictureScale) -
                          kMinPictureScale);
  form->addRow(QStringLiteral("&Size:"), scale_);

  black_ = new QRadioButton(QStringLiteral("The console's &black"), this);
  black_->setObjectName(QStringLiteral("PictureBlack"));
  transparent_ = new QRadioButton(QStringLiteral("&Transparent"), this);
  transparent_->setObjectName(QStringLiteral("PictureTransparent"));
  (start.background == PictureBackground::kTransparent ? transparent_ : black_)->setChecked(true);
  auto* backgrounds = new QVBoxLayout;
  backgrounds->addWidget(black_);
  backgrounds->addWidget(transparent_);
  form->addRow(QStringLiteral("Background:"), backgrounds);

  shadow_ = new QCheckBox(QStringLiteral("The game's text &shadow"), this);
  shadow_->setObjectName(QStringLiteral("PictureShadow"));
  shadow_->setChecked(start.shadow);
  shadow_->setEnabled(shadow_drawn);
  if (!shadow_drawn) shadow_->setToolTip(QStringLiteral("This game draws names without a shadow."));
  layout->addWidget(shadow_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

PictureOptions ExportPictureDialog::options() const {
  return {scale_->currentData().toInt(),
          transparent_->isChecked() ? PictureBackground::kTransparent
                                    : PictureBackground::kConsoleBlack,
          shadow_->isChecked()};
}

}  // namespace sigil::ui
