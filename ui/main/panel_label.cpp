// SPDX-License-Identifier: MIT
#include "ui/main/panel_label.h"

#include <QMouseEvent>
#include <QPainter>

namespace sigil::ui {
namespace {

const QColor kCaptionColour(0xFF, 0xFF, 0x00);
const QColor kBorderColour(0x80, 0x80, 0x80);

}  // namespace

// Drops each marker and keeps the character after it, so "A&&B&C" becomes "A&BC". An "&" at the
// very end has nothing to mark and is shown.
QString ShownCaption(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

// Must skip markers exactly as ShownCaption does, since the result indexes its string: for
// "A&&B&C" the pair counts as one shown character, and C is found at 3.
qsizetype AccessLetterIndex(const QString& caption) {
  qsizetype shown = 0;
  for (qsizetype i = 0; i < caption.size(); ++i, ++shown) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != QLatin1Char('&')) return shown;
    }
  }
  return -1;
}

PanelLabel::PanelLabel(const QString& caption, QWidget* parent)
    : QLabel(ShownCaption(caption), parent), caption_(caption) {
  // Without tracking, moves arrive only while a button is held, and on_hover would miss plain
  // hovering.
  setMouseTracking(true);
}

QChar PanelLabel::access_letter() const {
  const qsizetype at = AccessLetterIndex(caption_);
  // Holds only while text() is still the ShownCaption of caption_, as the constructor set it.
  return at >= 0 ? text()[at] : QChar();
}

// Drawn by hand: a rich-text label would bring a whole text document along
// for one underlined letter.
void PanelLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(kBorderColour);
  // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the -1.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(kCaptionColour);
  const QString shown = text();
  const QFontMetrics metrics(font());
  const int width = metrics.horizontalAdvance(shown);
  const int left = (this->width() - width) / 2;
  // Centres ascent plus descent: height 20, ascent 11 and descent 3 give baseline 14, with 3
  // pixels free above and below.
  const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
  painter.drawText(left, baseline, shown);
  const qsizetype at = AccessLetterIndex(caption_);
  if (at >= 0) {
    const int start = left + metrics.horizontalAdvance(shown.left(at));
    const int end = start + metrics.horizontalAdvance(shown[at]);
    const int underline = baseline + metrics.underlinePos();
    painter.drawLine(start, underline, end - 1, underline);
  }
}

void PanelLabel::mouseMoveEvent(QMouseEvent* event) {
  if (on_hover) on_hover();
  event->accept();
}

void PanelLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void PanelLabel::mouseReleaseEvent(QMouseEvent* event) {
  // The release comes here even when the pointer has left the label, so the position is checked
  // too.
  const bool clicked =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  // Cleared before the callback, which may open a popup and run for a while.
  pressed_ = false;
  if (clicked && on_click) on_click();
  event->accept();
}

}  // namespace sigil::ui
