// SPDX-License-Identifier: MIT
#include "ui/main/in_game_row.h"

#include <QPainter>
#include <algorithm>

namespace sigil::ui {
namespace {

const QColor kWarning(0xC0, 0x00, 0x00);
constexpr int kLabelLeft = 16;  // under the side panel's captions
constexpr int kStripTop = 2;

}  // namespace

InGameRow::InGameRow(QWidget* parent, int strip_left) : QWidget(parent), strip_left_(strip_left) {
  setObjectName(QStringLiteral("InGameRow"));
  setAttribute(Qt::WA_NoMousePropagation);
}

void InGameRow::Show(const QString& verdict, bool warning, std::span<const Glyph> glyphs) {
  verdict_ = verdict;
  warning_ = warning;
  const int count = static_cast<int>(glyphs.size());
  if (count == 0) {
    glyphs_ = QImage();
  } else {
    if (glyphs_.width() != count * kGlyphSize) {
      glyphs_ = QImage(count * kGlyphSize, kGlyphSize, QImage::Format_ARGB32);
    }
    for (int i = 0; i < count; ++i) {
      for (int y = 0; y < kGlyphSize; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(glyphs_.scanLine(y)) + i * kGlyphSize;
        std::copy_n(glyphs[i].pixels.begin() + y * kGlyphSize, kGlyphSize, row);
      }
    }
  }
  update();
}

QColor InGameRow::verdict_color() const { return warning_ ? kWarning : QColor(Qt::black); }

QRect InGameRow::strip_rect() const {
  return {strip_left_, kStripTop, width() - strip_left_ - 8, kGlyphSize};
}

int InGameRow::glyph_step() const {
  const int count = glyphs_.width() / kGlyphSize;
  if (count == 0) return kGlyphSize;
  return std::min(kGlyphSize, strip_rect().width() / count);
}

void InGameRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  painter.setPen(Qt::black);
  painter.drawText(kLabelLeft, kStripTop + metrics.ascent(), QStringLiteral("In game:"));

  const QRect strip = strip_rect();
  painter.fillRect(strip, Qt::black);
  const int step = glyph_step();
  for (int i = 0; i * kGlyphSize < glyphs_.width(); ++i) {
    painter.drawImage(QRect(strip.left() + i * step, strip.top(), step, kGlyphSize), glyphs_,
                      QRect(i * kGlyphSize, 0, kGlyphSize, kGlyphSize));
  }

  painter.setPen(verdict_color());
  painter.drawText(strip.left(), strip.bottom() + 2 + metrics.ascent(), verdict_);
}

}  // namespace sigil::ui
