// SPDX-License-Identifier: MIT
#include "ui/main/read_only_box.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ui/main/painted_accessible.h"

namespace sigil::ui {
namespace {

// QLineEdit's own margins around its text, inside the frame.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

}  // namespace

ReadOnlyBox::ReadOnlyBox(QWidget* parent) : QWidget(parent) {
  InstallReadOnlyBoxAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::black);
  colours.setColor(QPalette::Text, QColor(0xFF, 0xFF, 0x00));
  setPalette(colours);
}

void ReadOnlyBox::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
  if (editor_) editor_->setText(text);
  QAccessibleValueChangeEvent changed(this, text);
  QAccessible::updateAccessibility(&changed);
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
  painter.drawText(contents, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

void ReadOnlyBox::enterEvent(QEnterEvent* event) {
  Editor();
  QWidget::enterEvent(event);
}

// The window hands its first focus to the first box when it is activated;
// only a user moving to the box, or typing in it, needs the line edit.
void ReadOnlyBox::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
      reason == Qt::ShortcutFocusReason || reason == Qt::MouseFocusReason) {
    Editor()->setFocus(reason);
  }
}

void ReadOnlyBox::keyPressEvent(QKeyEvent* event) {
  // A key the line edit leaves alone comes back up here: let it go on.
  if (editor_ && editor_->hasFocus()) {
    QWidget::keyPressEvent(event);
    return;
  }
  QLineEdit* editor = Editor();
  editor->setFocus(Qt::OtherFocusReason);
  QCoreApplication::sendEvent(editor, event);
}

QLineEdit* ReadOnlyBox::Editor() {
  if (editor_) return editor_;
  editor_ = new QLineEdit(text_, this);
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

namespace {

class BoxAccessible : public QAccessibleWidget {
 public:
  explicit BoxAccessible(ReadOnlyBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

  [[nodiscard]] QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return static_cast<ReadOnlyBox*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
  }
};

}  // namespace

void InstallReadOnlyBoxAccessibility() { InstallAccessibleFactory<ReadOnlyBox, BoxAccessible>(); }

}  // namespace sigil::ui
