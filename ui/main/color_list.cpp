// SPDX-License-Identifier: MIT
#include "ui/main/color_list.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "ui/main/painted_accessible.h"

namespace sigil::ui {
namespace {

// Shows names in rows of fixed height and keeps two positions apart: the current row and the row
// at the top. Arrows, track, thumb and wheel move the top row through ScrollTo, which keeps it in
// range. Clicks, keys and assistive presses all end in Choose, which shows the row, announces it
// and then calls on_choose. No rectangle is stored: painting, hit tests and accessibility work
// them out from the same methods, so they agree after a resize or a scroll.
constexpr int kFrame = 1;
constexpr int kTextMargin = 3;
constexpr int kMinThumb = 6;
const QColor kDimmedYellow(0x80, 0x80, 0x00);
const QColor kArrowYellow(0xFF, 0xFF, 0x00);

// The flat side lies opposite the tip: for an up arrow rise is -2, which puts the base 2 below the
// centre and the tip 2 above it.
void PaintArrow(QPainter& painter, QRect button, bool up, const QColor& colour) {
  const QPointF centre = QRectF(button).center();
  const qreal half = 3.5;
  const qreal rise = up ? -2 : 2;
  const QPointF points[] = {{centre.x() - half, centre.y() - rise},
                            {centre.x() + half, centre.y() - rise},
                            {centre.x(), centre.y() + rise}};
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(points, 3);
}

}  // namespace

ColorList::ColorList(const QStringList& rows, QWidget* parent) : QWidget(parent), rows_(rows) {
  InstallColorListAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Old row numbers mean nothing in the new list, so both positions start over. on_choose is not
// called.
void ColorList::SetRows(const QStringList& rows) {
  rows_ = rows;
  current_ = -1;
  top_ = 0;
  update();
}

// Counts whole rows only: a height of 90 leaves 88 inside the frame, so 6 rows and 10 spare pixels
// that stay background. It is at least 1, even for a list too low for a row.
int ColorList::visible_rows() const { return std::max(1, (height() - 2 * kFrame) / kRowHeight); }

// The last top row that still fills the view: 10 rows with 6 visible give 4, and 0 when all fit.
int ColorList::MaxTop() const { return std::max(0, count() - visible_rows()); }

// With row 2 at the top, row 4 starts at 1 + 2 * 13 = 27. The width stops short of the scroll bar,
// so a row never lies under it.
QRect ColorList::RowRect(int row) const {
  if (row < top_ || row >= std::min(count(), top_ + visible_rows())) return {};
  const int right = width() - kFrame - (HasScrollBar() ? kScrollBarWidth : 0);
  return {kFrame, kFrame + (row - top_) * kRowHeight, right - kFrame, kRowHeight};
}

QRect ColorList::UpArrowRect() const {
  if (!HasScrollBar()) return {};
  return {width() - kFrame - kScrollBarWidth, kFrame, kScrollBarWidth, kScrollBarWidth};
}

QRect ColorList::DownArrowRect() const {
  if (!HasScrollBar()) return {};
  return {width() - kFrame - kScrollBarWidth, height() - kFrame - kScrollBarWidth, kScrollBarWidth,
          kScrollBarWidth};
}

QRect ColorList::TrackRect() const {
  if (!HasScrollBar()) return {};
  const QRect up = UpArrowRect();
  // QRect::bottom() is the last row of pixels inside, hence the ones: in a list 80 high the up
  // arrow covers 1 to 14, the down arrow starts at 65, and the track gets 50 pixels from 15.
  return {up.x(), up.bottom() + 1, kScrollBarWidth, DownArrowRect().top() - up.bottom() - 1};
}

QRect ColorList::ThumbRect() const {
  const QRect track = TrackRect();
  if (track.isEmpty()) return {};
  // The thumb's share of the track is the visible share of the rows: 6 of 10 rows on a track of 50
  // give 30. With top_ at 2 of at most 4 it starts halfway along the 20 left over, 10 below the
  // track's top. A scroll bar implies more rows than fit, so count() is not zero here.
  const int length =
      std::min(track.height(), std::max(kMinThumb, track.height() * visible_rows() / count()));
  const int top = track.top() + (track.height() - length) * top_ / std::max(1, MaxTop());
  return {track.x(), top, track.width(), length};
}

// Scrolls no further than needed: a row above the view becomes the top one, a row below it the
// bottom one. With 6 visible, row 8 brings the top to 3. A row out of range leaves none current.
void ColorList::ShowRow(int row) {
  current_ = row >= 0 && row < count() ? row : -1;
  if (current_ >= 0) {
    if (current_ < top_) {
      ScrollTo(current_);
    } else if (current_ >= top_ + visible_rows()) {
      ScrollTo(current_ - visible_rows() + 1);
    }
  }
  // ScrollTo repaints only when the top row changes, but the highlight may have moved without
  // that.
  update();
}

void ColorList::ScrollTo(int top) {
  top = std::clamp(top, 0, MaxTop());
  if (top == top_) return;
  top_ = top;
  update();
}

// The row must be in the list, as it goes to the events and to on_choose just as given. ShowRow
// comes first so that whoever hears of the choice finds the row current and in view. on_choose
// comes last, and nothing here reads the rows after it, so it may replace them.
void ColorList::Choose(int row) {
  ShowRow(row);
  QAccessibleEvent selected(this, QAccessible::Selection);
  selected.setChild(row);
  QAccessible::updateAccessibility(&selected);
  if (hasFocus()) {
    QAccessibleEvent focused(this, QAccessible::Focus);
    focused.setChild(row);
    QAccessible::updateAccessibility(&focused);
  }
  if (on_choose) on_choose(row);
}

void ColorList::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  const QColor text = isEnabled() ? palette().color(QPalette::Text) : kDimmedYellow;
  for (int row = top_; row < std::min(count(), top_ + visible_rows()); ++row) {
    const QRect box = RowRect(row);
    // A disabled list shows no highlight, though it keeps its current row.
    const bool current = row == current_ && isEnabled();
    if (current) painter.fillRect(box, palette().color(QPalette::Highlight));
    painter.setPen(current ? palette().color(QPalette::HighlightedText) : text);
    painter.drawText(box.adjusted(kTextMargin, 0, -kTextMargin, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, rows_[row]);
  }
  if (hasFocus()) {
    // With no current row the dotted frame marks the top one, so that the focus can be seen. A
    // current row scrolled out of view has an empty rectangle and gets no frame.
    const QRect focus = RowRect(current_ >= 0 ? current_ : top_);
    if (!focus.isEmpty()) {
      painter.setPen(QPen(text, 1, Qt::DotLine));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(focus.adjusted(0, 0, -1, -1));
    }
  }
  if (HasScrollBar()) PaintScrollBar(painter);
}

void ColorList::PaintScrollBar(QPainter& painter) const {
  const QColor face = palette().color(QPalette::Button);
  const QColor edge = palette().color(QPalette::Mid);
  const QColor arrow = isEnabled() ? kArrowYellow : kDimmedYellow;
  painter.fillRect(TrackRect(), face.darker(108));
  for (const QRect& button : {UpArrowRect(), DownArrowRect()}) {
    painter.fillRect(button, face);
    painter.setPen(edge);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(button.adjusted(0, 0, -1, -1));
  }
  // Smoothing is on for the slanted arrows alone; the straight one-pixel edges are drawn without
  // it.
  painter.setRenderHint(QPainter::Antialiasing);
  PaintArrow(painter, UpArrowRect(), true, arrow);
  PaintArrow(painter, DownArrowRect(), false, arrow);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QRect thumb = ThumbRect();
  painter.fillRect(thumb, face.lighter(104));
  // PaintArrow leaves the painter with no pen and a filled brush, so both are set again for the
  // thumb's outline.
  painter.setPen(edge);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(thumb.adjusted(0, 0, -1, -1));
}

void ColorList::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  event->accept();
  const QPoint at = event->position().toPoint();
  // The whole strip from the arrows' left edge belongs to the scroll bar, so a press there never
  // chooses a row.
  if (HasScrollBar() && at.x() >= UpArrowRect().x()) {
    const QRect thumb = ThumbRect();
    if (UpArrowRect().contains(at) || DownArrowRect().contains(at)) {
      repeat_step_ = UpArrowRect().contains(at) ? -1 : 1;
      ScrollTo(top_ + repeat_step_);
      // The first step is taken at once; the timer waits 300 ms before the next, so a short click
      // scrolls one row.
      repeat_.start(300, this);
    } else if (thumb.contains(at)) {
      // An offset of 0 or more also marks a drag as under way; -1 means none.
      drag_offset_ = at.y() - thumb.top();
    } else if (at.y() < thumb.top()) {
      ScrollTo(top_ - visible_rows());
    } else {
      ScrollTo(top_ + visible_rows());
    }
    return;
  }
  for (int row = top_; row < std::min(count(), top_ + visible_rows()); ++row) {
    if (RowRect(row).contains(at)) {
      Choose(row);
      return;
    }
  }
}

void ColorList::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (drag_offset_ < 0) return;
  const QRect track = TrackRect();
  // The distance the thumb can travel. With none there is nothing to drag, and the division below
  // would be by zero.
  const int room = track.height() - ThumbRect().height();
  if (room <= 0) return;
  const int moved = static_cast<int>(event->position().y()) - drag_offset_ - track.top();
  // The nearest row to where the thumb is dragged.
  ScrollTo((std::clamp(moved, 0, room) * MaxTop() * 2 + room) / (2 * room));
}

void ColorList::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  drag_offset_ = -1;
  repeat_.stop();
}

void ColorList::timerEvent(QTimerEvent* event) {
  if (event->timerId() != repeat_.timerId()) {
    QWidget::timerEvent(event);
    return;
  }
  // Starting the timer again replaces the first long wait with a tick every 50 ms.
  repeat_.start(50, this);
  ScrollTo(top_ + repeat_step_);
}

void ColorList::wheelEvent(QWheelEvent* event) {
  event->accept();
  // A wheel step is 120 units, and fine devices send less at a time. Three turns of 50 make 150:
  // one step, with 30 kept for the next event. Division rounds toward zero, so both directions
  // behave alike.
  wheel_eighths_ += event->angleDelta().y();
  const int steps = wheel_eighths_ / 120;
  if (steps == 0) return;
  wheel_eighths_ -= steps * 120;
  // No more than a view for each step, so that a single step passes over no row unseen.
  const int lines = std::min(QApplication::wheelScrollLines(), visible_rows());
  ScrollTo(top_ - steps * lines);
}

std::optional<ListKey> ColorList::KeyOf(int key) {
  switch (key) {
    case Qt::Key_Up:
      return ListKey::kUp;
    case Qt::Key_Down:
      return ListKey::kDown;
    case Qt::Key_PageUp:
      return ListKey::kPageUp;
    case Qt::Key_PageDown:
      return ListKey::kPageDown;
    case Qt::Key_Home:
      return ListKey::kFirst;
    case Qt::Key_End:
      return ListKey::kLast;
    default:
      return std::nullopt;
  }
}

void ColorList::keyPressEvent(QKeyEvent* event) {
  const std::optional<ListKey> action = KeyOf(event->key());
  // An empty list leaves its keys to the base class; the clamp below needs at least one row.
  if (count() == 0 || !action) {
    QWidget::keyPressEvent(event);
    return;
  }
  const int from = current_;
  int to = from;
  switch (*action) {
    case ListKey::kUp:
      to = from < 0 ? 0 : from - 1;
      break;
    case ListKey::kDown:
      to = from + 1;
      break;
    case ListKey::kPageUp:
      // A page is one row less than the view, so one row of the old page remains as a guide.
      to = from < 0 ? 0 : from - (visible_rows() - 1);
      break;
    case ListKey::kPageDown:
      to = std::max(0, from) + (visible_rows() - 1);
      break;
    case ListKey::kFirst:
      to = 0;
      break;
    case ListKey::kLast:
      to = count() - 1;
      break;
  }
  event->accept();
  to = std::clamp(to, 0, count() - 1);
  // At either end the key is still taken, but the row is not chosen a second time, unlike a click
  // on it.
  if (to != from) Choose(to);
}

void ColorList::changeEvent(QEvent* event) {
  // A list disabled during a press may not get the release, which would leave the drag or the
  // repeating arrow running.
  if (event->type() == QEvent::EnabledChange) {
    drag_offset_ = -1;
    repeat_.stop();
  }
  QWidget::changeEvent(event);
}

namespace {

// One row for assistive technology: an item named by its text, which a press
// chooses as a click does.
class RowAccessible : public PaintedItemAccessible<ColorList>, public QAccessibleActionInterface {
 public:
  using PaintedItemAccessible::PaintedItemAccessible;

  [[nodiscard]] QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && owner_ ? owner_->text(index_) : QString();
  }
  [[nodiscard]] QRect rect() const override {
    if (!owner_) return {};
    const QRect local = owner_->RowRect(index_);
    // Assistive technology works in screen coordinates. A row out of view stays empty rather than
    // becoming a place on the screen.
    return local.isEmpty() ? QRect() : QRect(owner_->mapToGlobal(local.topLeft()), local.size());
  }
  [[nodiscard]] QAccessible::Role role() const override { return QAccessible::ListItem; }
  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state;
    if (!owner_) return state;
    state.selectable = true;
    state.focusable = true;
    state.selected = owner_->currentRow() == index_;
    // Uses the same condition as focusChild() in the list's interface, so the two name the same
    // row.
    state.focused = state.selected && owner_->hasFocus();
    state.offscreen = owner_->RowRect(index_).isEmpty();
    state.disabled = !owner_->isEnabled();
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: with two bases the action part may lie at another address than the object,
    // and a void pointer cannot correct that later.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  [[nodiscard]] QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    // An action does not come through the mouse events that Qt withholds from a disabled widget,
    // so the state is checked here.
    if (name == pressAction() && owner_ && owner_->isEnabled()) owner_->Choose(index_);
  }
  [[nodiscard]] QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

class ListAccessible : public QAccessibleWidget {
 public:
  explicit ListAccessible(ColorList* list)
      : QAccessibleWidget(list, QAccessible::List), rows_(list->count()) {}

  // The rows follow the mode's colours.
  [[nodiscard]] int childCount() const override {
    // SetRows tells this object nothing, so the number of rows is brought up to date whenever it
    // is asked for.
    rows_.Resize(list()->count());
    return rows_.count();
  }
  [[nodiscard]] QAccessibleInterface* child(int index) const override {
    rows_.Resize(list()->count());
    return rows_.At(index, [&] { return new RowAccessible(list(), index); });
  }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
    return rows_.IndexOf(child);
  }
  [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    // Rows out of view have empty rectangles and match nothing; a point on the scroll bar or the
    // frame finds no row.
    for (int row = 0; row < list()->count(); ++row) {
      if (list()->RowRect(row).contains(local)) return child(row);
    }
    return nullptr;
  }
  [[nodiscard]] QAccessibleInterface* focusChild() const override {
    const int row = list()->currentRow();
    return row >= 0 && widget()->hasFocus() ? child(row) : nullptr;
  }

 private:
  // The cast holds because the constructor accepts nothing but a ColorList.
  [[nodiscard]] ColorList* list() const { return static_cast<ColorList*>(widget()); }

  // Mutable because Qt's const queries are what bring it up to date.
  mutable PaintedItems rows_;
};

}  // namespace

void InstallColorListAccessibility() { InstallAccessibleFactory<ColorList, ListAccessible>(); }

}  // namespace sigil::ui
