// SPDX-License-Identifier: MIT
#include "ui/main/strip_view.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "core/name/grid_geometry.h"
#include "ui/main/painted_accessible.h"

namespace sigil::ui {
namespace {

const QColor kCursorYellow(0xFF, 0xFF, 0x00);

// The cursor marker: yellow, above the slot markers, swallowing their clicks.
class CursorMarker : public QWidget {
 public:
  explicit CursorMarker(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::UpArrowCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kCursorYellow); }
  // A Shift+click goes on to the slot marker below, whose slot it selects.
  void mousePressEvent(QMouseEvent* event) override { Swallow(*event); }
  void mouseReleaseEvent(QMouseEvent* event) override { Swallow(*event); }

 private:
  static void Swallow(QMouseEvent& event) {
    event.setAccepted(!(event.modifiers() & Qt::ShiftModifier));
  }
};

// One painted slot marker for assistive technology: a button named "Slot k"
// (its index) whose press selects the slot, as a click on it does.
class SlotMarkerAccessible : public PaintedItemAccessible<StripView>,
                             public QAccessibleActionInterface {
 public:
  using PaintedItemAccessible::PaintedItemAccessible;

  QString text(QAccessible::Text kind) const override {
    if (!owner_) return {};
    if (kind == QAccessible::Name) return QStringLiteral("Slot %1").arg(index_);
    if (kind == QAccessible::Description) {
      return owner_->has_glyph(index_) ? QStringLiteral("holds a glyph") : QStringLiteral("empty");
    }
    return {};
  }
  QRect rect() const override {
    if (!owner_) return {};
    const QRect local = StripView::MarkerRect(index_);
    return {owner_->mapToGlobal(local.topLeft()), local.size()};
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !owner_ || !owner_->isVisible();
    state.selectable = true;
    state.selected = owner_ && owner_->selected(index_);
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && owner_ && owner_->on_marker_click) owner_->on_marker_click(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// The strip for assistive technology: its 25 slot markers, then its child
// widgets (the cursor marker).
class StripAccessible : public QAccessibleWidget {
 public:
  explicit StripAccessible(StripView* strip) : QAccessibleWidget(strip, QAccessible::Grouping) {}

  int childCount() const override { return kSlotCount + QAccessibleWidget::childCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index >= kSlotCount) return QAccessibleWidget::child(index - kSlotCount);
    return markers_.At(index, [&] {
      return new SlotMarkerAccessible(static_cast<StripView*>(widget()), index + 1);
    });
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (const int marker = markers_.IndexOf(child); marker >= 0) return marker;
    const int widget_index = QAccessibleWidget::indexOfChild(child);
    return widget_index < 0 ? -1 : kSlotCount + widget_index;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    if (QWidget* on_top = widget()->childAt(local)) {
      return QAccessible::queryAccessibleInterface(on_top);
    }
    const auto k = SlotMarkerAt(local.x(), local.y());
    return k ? child(*k - 1) : nullptr;
  }

 private:
  mutable PaintedItems markers_{kSlotCount};
};

}  // namespace

StripView::StripView(QWidget* parent)
    : QWidget(parent), glyphs_(kGlyphSize * kSlotCount, kGlyphSize, QImage::Format_RGB32) {
  InstallAccessibleFactory<StripView, StripAccessible>();
  // The window names the strip by the name it holds once there is one.
  setAccessibleName(QStringLiteral("Name strip"));
  glyphs_.fill(Qt::black);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  cursor_ = new CursorMarker(this);
  cursor_->setObjectName(QStringLiteral("Picture6"));
  MoveCursor(1);
}

void StripView::SetGlyph(int k, const Glyph& glyph) {
  for (int y = 0; y < kGlyphSize; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(glyphs_.scanLine(y)) + (k - 1) * kGlyphSize;
    std::copy_n(glyph.pixels.begin() + y * kGlyphSize, kGlyphSize, row);
  }
  has_glyph_[k - 1] = true;
  const PixelRect box = SlotGlyphRect(k);
  update(box.x, box.y, kGlyphSize, kGlyphSize);
}

void StripView::ClearSlot(int k) {
  if (!has_glyph_[k - 1]) return;
  has_glyph_[k - 1] = false;
  const PixelRect box = SlotGlyphRect(k);
  update(box.x, box.y, kGlyphSize, kGlyphSize);
}

void StripView::MoveCursor(int k) {
  const PixelRect marker = SlotMarkerRect(k);
  cursor_->setGeometry(marker.x, marker.y, marker.width, marker.height);
}

void StripView::ShowSelection(std::optional<std::pair<int, int>> selection) {
  if (selection == selection_) return;
  selection_ = selection;
  update(QRect(MarkerRect(1).topLeft(), MarkerRect(kSlotCount).bottomRight()));
}

QImage StripView::Shown(int k) const {
  QImage shown(kGlyphSize, kGlyphSize, QImage::Format_ARGB32);
  shown.fill(Qt::black);
  if (has_glyph_[k - 1]) {
    for (int y = 0; y < kGlyphSize; ++y) {
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(glyphs_.constScanLine(y)) + (k - 1) * kGlyphSize;
      std::copy_n(row, kGlyphSize, reinterpret_cast<std::uint32_t*>(shown.scanLine(y)));
    }
  }
  return shown;
}

QRect StripView::MarkerRect(int k) {
  const PixelRect marker = SlotMarkerRect(k);
  return {marker.x, marker.y, marker.width, marker.height};
}

void StripView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  for (int k = 1; k <= kSlotCount; ++k) {
    if (!has_glyph_[k - 1]) continue;
    const PixelRect box = SlotGlyphRect(k);
    painter.drawImage(QPoint(box.x, box.y), glyphs_,
                      QRect((k - 1) * kGlyphSize, 0, kGlyphSize, kGlyphSize));
  }
  // The markers lie side by side, overlapping by a pixel: one band of the
  // window-background colour.
  const QRect first = MarkerRect(1);
  painter.fillRect(QRect(first.topLeft(), MarkerRect(kSlotCount).bottomRight()),
                   QGuiApplication::palette().color(QPalette::Base));
  if (selection_) {
    painter.fillRect(QRect(MarkerRect(selection_->first).topLeft(),
                           MarkerRect(selection_->second).bottomRight()),
                     QGuiApplication::palette().color(QPalette::Highlight));
  }
}

void StripView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (SlotMarkerAt(p.x(), p.y())) {
    setCursor(Qt::UpArrowCursor);
  } else {
    unsetCursor();
  }
  event->accept();
}

void StripView::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const auto k = SlotMarkerAt(p.x(), p.y());
  pressed_ = (event->button() == Qt::LeftButton && k) ? *k : 0;
  event->accept();
}

// A click is a press and a release on the same marker.
void StripView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const auto k = SlotMarkerAt(p.x(), p.y());
  const int pressed = pressed_;
  pressed_ = 0;
  event->accept();
  if (event->button() != Qt::LeftButton || !k || *k != pressed) return;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  if (const auto& report = shift ? on_marker_shift_click : on_marker_click) report(*k);
}

}  // namespace sigil::ui
