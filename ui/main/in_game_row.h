// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <span>

#include "core/name/char_sheet.h"

namespace sigil::ui {

// The in-game row across the foot of the main window: "In game:", the name
// drawn as the game keeps it (a black strip like the name strip's, glyphs
// narrowed when the game shows more than fit), and the verdict under it, in
// the warning colour when the game changes the name. One painted widget.
class InGameRow : public QWidget {
 public:
  InGameRow(QWidget* parent, int strip_left);

  void Show(const QString& verdict, bool warning, std::span<const Glyph> glyphs);

  [[nodiscard]] const QString& verdict() const { return verdict_; }
  [[nodiscard]] bool warning() const { return warning_; }
  [[nodiscard]] QColor verdict_color() const;
  // The glyphs side by side at full size, as given.
  [[nodiscard]] const QImage& glyphs() const { return glyphs_; }
  // Where the strip's glyphs stand, and how far apart.
  [[nodiscard]] QRect strip_rect() const;
  [[nodiscard]] int glyph_step() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int strip_left_;
  QString verdict_;
  bool warning_ = false;
  QImage glyphs_;
};

}  // namespace sigil::ui
