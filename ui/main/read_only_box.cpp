// SPDX-License-Identifier: MIT
#include "ui/main/read_only_box.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace sigil::ui {
namespace {

// QLineEdit's own margins around its text, inside the frame.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

}  // namespace

ReadOnlyBox::ReadOnlyBox(QWidget* parent) : QLabel(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::black);
  colours.setColor(QPalette::Text, QColor(0xFF, 0xFF, 0x00));
  setPalette(colours);
}

void ReadOnlyBox::SetText(const QString& text) {
  setText(text);
  if (editor_) editor_->setText(text);
}

void ReadOnlyBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.rect = rect();
  frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
  frame.midLineWidth = 0;
  frame.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
  painter.fillRect(rect(), palette().color(QPalette::Base));
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
  const QRect contents =
      style()
          ->subElementRect(QStyle::SE_LineEditContents, &frame, this)
          .adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
  painter.setClipRect(contents);
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(contents, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

void ReadOnlyBox::enterEvent(QEnterEvent* event) {
  Editor();
  QLabel::enterEvent(event);
}

// The window hands its first focus to the first box when it is activated;
// only a user moving to the box, or typing in it, needs the line edit.
void ReadOnlyBox::focusInEvent(QFocusEvent* event) {
  QLabel::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
      reason == Qt::ShortcutFocusReason || reason == Qt::MouseFocusReason) {
    Editor()->setFocus(reason);
  }
}

void ReadOnlyBox::keyPressEvent(QKeyEvent* event) {
  // A key the line edit leaves alone comes back up here: let it go on.
  if (editor_ && editor_->hasFocus()) {
    QLabel::keyPressEvent(event);
    return;
  }
  QLineEdit* editor = Editor();
  editor->setFocus(Qt::OtherFocusReason);
  QCoreApplication::sendEvent(editor, event);
}

QLineEdit* ReadOnlyBox::Editor() {
  if (editor_) return editor_;
  editor_ = new QLineEdit(text(), this);
  editor_->setReadOnly(true);
  editor_->setPalette(palette());
  editor_->setGeometry(rect());
  editor_->setAttribute(Qt::WA_NoMousePropagation);
  // The line edit takes the box's place in the tab order.
  QWidget::setTabOrder(this, editor_);
  setFocusPolicy(Qt::NoFocus);
  editor_->show();
  return editor_;
}

}  // namespace sigil::ui
