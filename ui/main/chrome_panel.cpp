// SPDX-License-Identifier: MIT
#include "ui/main/chrome_panel.h"

#include <QPaintEvent>
#include <QPainter>

namespace sigil::ui {
namespace {

// Paints fixed decoration from three stored lists, so that pictures, frames and texts need no
// child widgets. A picture is scaled once, when it is added; a paint then draws pictures, frames
// and texts in that order, a later kind covering an earlier one where they overlap. Adding a piece
// asks for no repaint, while a changed caption does.
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kBevelGrey(0x80, 0x80, 0x80);

}  // namespace

void PaintTexts(QPainter& painter, const std::vector<ChromeText>& texts) {
  for (const ChromeText& text : texts) {
    painter.setPen(text.colour);
    painter.drawText(text.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text.text);
  }
}

QImage StretchedPicture(const QImage& picture, QSize size) {
  if (picture.isNull() || size.isEmpty()) return {};
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage stretched(size, QImage::Format_ARGB32_Premultiplied);
  if (stretched.isNull()) return {};
  const qint64 source_width = source.width();
  const qint64 source_height = source.height();
  for (int y = 0; y < size.height(); ++y) {
    // The source row under the middle of row y, in whole numbers: 4 rows shrunk to 2 take rows 1
    // and 3, and 2 rows stretched to 4 take 0, 0, 1, 1. The result stays below source_height, and
    // the 64-bit factor keeps the product from overflowing.
    const auto from_y = static_cast<int>((2 * y + 1) * source_height / (2 * size.height()));
    const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(from_y));
    auto* to = reinterpret_cast<QRgb*>(stretched.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      to[x] = from[(2 * x + 1) * source_width / (2 * size.width())];
    }
  }
  return stretched;
}

ChromePanel::ChromePanel(QWidget* parent) : QWidget(parent) {
  // Qt then clears nothing behind the panel, so paintEvent has to fill the whole exposed area
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChromePanel::AddPicture(const QImage& picture, QRect rect) {
  pictures_.push_back({StretchedPicture(picture, rect.size()), rect});
}

int ChromePanel::AddFrame(const QString& caption, QRect rect) {
  frames_.push_back({caption, rect, kYellow});
  return static_cast<int>(frames_.size()) - 1;
}

// The number must be one that AddFrame returned, as it indexes the list directly.
void ChromePanel::SetFrameCaption(int frame, const QString& caption) {
  if (frames_[frame].text == caption) return;
  frames_[frame].text = caption;
  update(frames_[frame].rect);
}

void ChromePanel::AddText(const QString& text, QRect rect, QColor colour) {
  texts_.push_back({text, rect, colour});
}

void ChromePanel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::black);
  for (const Picture& picture : pictures_) {
    if (!picture.rect.intersects(event->rect())) continue;
    if (picture.image.isNull()) {
      painter.fillRect(picture.rect, kBevelGrey);
    } else {
      painter.drawImage(picture.rect.topLeft(), picture.image);
    }
  }
  // A frame: a grey outline from the middle of its caption down, broken by
  // the caption.
  const QFontMetrics metrics(font());
  const int middle = metrics.height() / 2;
  for (const ChromeText& frame : frames_) {
    if (!frame.rect.intersects(event->rect())) continue;
    const QRect r = frame.rect;
    painter.setPen(kBevelGrey);
    // A one-pixel pen draws a pixel beyond the given width and height, hence the 1 taken off each.
    painter.drawRect(QRect(r.x(), r.y() + middle, r.width() - 1, r.height() - middle - 1));
    // Two pixels of black on either side of the text, which starts at 8 where the gap starts at 6.
    const int caption_width = metrics.horizontalAdvance(frame.text) + 4;
    painter.fillRect(QRect(r.x() + 6, r.y(), caption_width, metrics.height()), Qt::black);
    painter.setPen(frame.colour);
    painter.drawText(r.x() + 8, r.y() + metrics.ascent(), frame.text);
  }
  PaintTexts(painter, texts_);
}

}  // namespace sigil::ui
