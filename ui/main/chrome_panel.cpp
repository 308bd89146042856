// SPDX-License-Identifier: MIT
#include "ui/main/chrome_panel.h"

#include <QPaintEvent>
#include <QPainter>

namespace sigil::ui {
namespace {

const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kBevelGrey(0x80, 0x80, 0x80);

}  // namespace

void PaintTexts(QPainter& painter, const std::vector<ChromeText>& texts) {
  for (const ChromeText& text : texts) {
    painter.setPen(text.colour);
    painter.drawText(text.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text.text);
  }
}

ChromePanel::ChromePanel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChromePanel::AddPicture(const QImage& picture, QRect rect) {
  pictures_.push_back({picture, rect});
}

void ChromePanel::AddFrame(const QString& caption, QRect rect) {
  frames_.push_back({caption, rect, kYellow});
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
      painter.drawImage(picture.rect, picture.image);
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
    painter.drawRect(QRect(r.x(), r.y() + middle, r.width() - 1, r.height() - middle - 1));
    const int caption_width = metrics.horizontalAdvance(frame.text) + 4;
    painter.fillRect(QRect(r.x() + 6, r.y(), caption_width, metrics.height()), Qt::black);
    painter.setPen(frame.colour);
    painter.drawText(r.x() + 8, r.y() + metrics.ascent(), frame.text);
  }
  PaintTexts(painter, texts_);
}

}  // namespace sigil::ui
