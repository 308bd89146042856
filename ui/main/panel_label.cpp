#include "ui/main/panel_label.h"

#include <QMouseEvent>

namespace sigil::ui {

QString AccessLetterHtml(const QString& caption) {
  QString html;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
      ++i;
      if (caption[i] == QLatin1Char('&')) {
        html += QStringLiteral("&amp;");
      } else {
        html +=
            QStringLiteral("<u>") + QString(caption[i]).toHtmlEscaped() + QStringLiteral("</u>");
      }
      continue;
    }
    html += QString(caption[i]).toHtmlEscaped();
  }
  return html;
}

PanelLabel::PanelLabel(const QString& caption, QWidget* parent)
    : QLabel(parent), caption_(caption) {
  setTextFormat(Qt::RichText);
  setText(AccessLetterHtml(caption));
  setAlignment(Qt::AlignCenter);
  setMouseTracking(true);
}

QChar PanelLabel::access_letter() const {
  const qsizetype at = caption_.indexOf(QLatin1Char('&'));
  return at >= 0 && at + 1 < caption_.size() ? caption_[at + 1] : QChar();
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
  const bool clicked =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (clicked && on_click) on_click();
  event->accept();
}

}  // namespace sigil::ui
