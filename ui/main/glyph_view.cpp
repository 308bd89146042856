// SPDX-License-Identifier: MIT
#include "ui/main/glyph_view.h"

#include <QPainter>
#include <algorithm>

namespace sigil::ui {

GlyphView::GlyphView(int scale, QWidget* parent)
    : QWidget(parent), scale_(scale), glyph_(kGlyphSize, kGlyphSize, QImage::Format_ARGB32) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  glyph_.fill(Qt::black);
}

void GlyphView::SetGlyph(const Glyph& glyph) {
  for (int y = 0; y < kGlyphSize; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(glyph_.scanLine(y));
    std::copy_n(glyph.pixels.begin() + y * kGlyphSize, kGlyphSize, row);
  }
  has_glyph_ = true;
  update();
}

void GlyphView::Clear() {
  if (!has_glyph_) return;
  has_glyph_ = false;
  update();
}

QImage GlyphView::Shown() const {
  QImage shown(kGlyphSize * scale_, kGlyphSize * scale_, QImage::Format_ARGB32);
  shown.fill(Qt::black);
  if (has_glyph_) {
    QPainter painter(&shown);
    painter.drawImage(QRect(0, 0, shown.width(), shown.height()), glyph_);
  }
  return shown;
}

void GlyphView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (has_glyph_) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, kGlyphSize * scale_, kGlyphSize * scale_), glyph_);
  }
}

}  // namespace sigil::ui
