// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QWidget>

#include "core/name/char_sheet.h"

namespace sigil::ui {

// A black box showing one 16 x 16 glyph at its top-left corner, at a whole
// scale (each pixel doubled at scale 2, never smoothed).
class GlyphView : public QWidget {
 public:
  GlyphView(int scale, QWidget* parent);

  void SetGlyph(const Glyph& glyph);
  void Clear();
  [[nodiscard]] bool has_glyph() const { return has_glyph_; }
  // The glyph as shown, at its scale (black where empty).
  [[nodiscard]] QImage Shown() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int scale_;
  bool has_glyph_ = false;
  QImage glyph_;  // 16 x 16, allocated once
};

}  // namespace sigil::ui
