// SPDX-License-Identifier: MIT
#include "ui/main/grid_accessible.h"

#include "core/name/char_table.h"
#include "core/name/grid_geometry.h"
#include "ui/main/char_grid.h"
#include "ui/main/painted_accessible.h"

namespace sigil::ui {
namespace {

class CellAccessible : public PaintedItemAccessible<CharGrid> {
 public:
  using PaintedItemAccessible::PaintedItemAccessible;

  [[nodiscard]] QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !owner_ || !owner_->describe_cell) return {};
    return owner_->describe_cell(index_);
  }
  [[nodiscard]] QRect rect() const override {
    if (!owner_) return {};
    const PixelRect cell = CellRect(index_);
    return {owner_->mapToGlobal(QPoint(cell.x, cell.y)), QSize(cell.width, cell.height)};
  }
  [[nodiscard]] QAccessible::Role role() const override { return QAccessible::ListItem; }
  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.selectable = true;
    state.focused = owner_ && owner_->hasFocus() && owner_->focus_cell() == index_;
    return state;
  }
};

class GridAccessible : public QAccessibleWidget {
 public:
  explicit GridAccessible(CharGrid* grid) : QAccessibleWidget(grid, QAccessible::List) {}

  [[nodiscard]] int childCount() const override { return kCellCount; }
  [[nodiscard]] QAccessibleInterface* child(int index) const override {
    return cells_.At(index, [&] { return new CellAccessible(grid(), index); });
  }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
    return cells_.IndexOf(child);
  }
  [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    const auto cell = CellAt(local.x(), local.y());
    return cell ? child(*cell) : nullptr;
  }
  [[nodiscard]] QAccessibleInterface* focusChild() const override {
    const int cell = grid()->focus_cell();
    return cell >= 0 && widget()->hasFocus() ? child(cell) : nullptr;
  }

 private:
  [[nodiscard]] CharGrid* grid() const { return static_cast<CharGrid*>(widget()); }

  mutable PaintedItems cells_{kCellCount};
};

}  // namespace

void InstallGridAccessibility() { InstallAccessibleFactory<CharGrid, GridAccessible>(); }

}  // namespace sigil::ui
