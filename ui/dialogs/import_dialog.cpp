// SPDX-License-Identifier: MIT
#include "ui/dialogs/import_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "ui/main/glyph_view.h"

namespace sigil::ui {

ImportDialog::ImportDialog(const QString& text, Decode decode, GlyphOf glyph_of, QWidget* parent)
    : QDialog(parent), decode_(std::move(decode)), glyph_of_(std::move(glyph_of)) {
  setObjectName(QStringLiteral("ImportDialog"));
  setWindowTitle(QStringLiteral("Import name"));
  auto* layout = new QVBoxLayout(this);
  auto* prompt = new QLabel(
      QStringLiteral("A coded name, a command line or a config file's name line:"), this);
  layout->addWidget(prompt);
  field_ = new QLineEdit(this);
  field_->setObjectName(QStringLiteral("ImportText"));
  prompt->setBuddy(field_);
  layout->addWidget(field_);

  auto* strip = new QWidget(this);
  strip->setObjectName(QStringLiteral("ImportPreview"));
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (GlyphView*& view : glyphs_) {
    view = new GlyphView(1, strip);
    view->setFixedSize(kGlyphSize, kGlyphSize);
    row->addWidget(view);
  }
  row->addStretch();
  layout->addWidget(strip);

  reason_ = new QLabel(this);
  reason_->setObjectName(QStringLiteral("ImportReason"));
  reason_->setWordWrap(true);
  layout->addWidget(reason_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  connect(field_, &QLineEdit::textChanged, this, [this] { Preview(); });
  field_->setText(text);
  Preview();
}

void ImportDialog::Preview() {
  decoded_ = decode_(field_->text().toStdString());
  for (std::size_t i = 0; i < glyphs_.size(); ++i) {
    const std::optional<Glyph> glyph =
        i < decoded_.glyphs.size() ? glyph_of_(decoded_.glyphs[i]) : std::nullopt;
    if (glyph) {
      glyphs_[i]->SetGlyph(*glyph);
    } else {
      glyphs_[i]->Clear();
    }
  }
  reason_->setText(decoded_.ok() ? QString() : QString::fromStdString(decoded_.refusal->Message()));
  ok_->setEnabled(decoded_.ok());
}

std::optional<std::string> DialogImportPrompt::Ask(const std::string& text) {
  ImportDialog dialog(
      QString::fromStdString(text),
      [this](std::string_view utf8) { return DecodeNameUtf8(utf8, controller_.name_format()); },
      [this](const DecodedGlyph& glyph) { return controller_.GlyphOf(glyph); }, parent_);
  if (dialog.exec() != QDialog::Accepted || !dialog.decoded().ok()) return std::nullopt;
  return dialog.findChild<QLineEdit*>(QStringLiteral("ImportText"))->text().toStdString();
}

}  // namespace sigil::ui
