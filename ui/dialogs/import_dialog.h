// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "app/import_commands.h"
#include "core/name/name_decoder.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace sigil::ui {

class GlyphView;

// Edit > Import name: a text field, and under it, as the user types, the
// glyphs the text decodes to (drawn like the name strip) or the reason it
// cannot be decoded. OK is enabled only while the text decodes.
class ImportDialog : public QDialog {
 public:
  using Decode = std::function<DecodedName(std::string_view utf8)>;
  // The pixels a decoded glyph shows in the strip; nothing for a blank slot.
  using GlyphOf = std::function<std::optional<Glyph>(const DecodedGlyph&)>;

  ImportDialog(const QString& text, Decode decode, GlyphOf glyph_of, QWidget* parent = nullptr);

  // What the field's text decodes to now.
  [[nodiscard]] const DecodedName& decoded() const { return decoded_; }

 private:
  void Preview();

  Decode decode_;
  GlyphOf glyph_of_;
  DecodedName decoded_;
  QLineEdit* field_;
  std::array<GlyphView*, kSlotCount> glyphs_{};
  QLabel* reason_;
  QPushButton* ok_;
};

// The dialog as the import command asks for it: the current mode's decoding
// and the controller's glyphs.
class DialogImportPrompt : public app::ImportPrompt {
 public:
  DialogImportPrompt(app::MainController& controller, QWidget* parent)
      : controller_(controller), parent_(parent) {}
  [[nodiscard]] std::optional<std::string> Ask(const std::string& text) override;

 private:
  app::MainController& controller_;
  QWidget* parent_;
};

}  // namespace sigil::ui
