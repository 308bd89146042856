// SPDX-License-Identifier: MIT
#include "ui/main/grid_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <array>

#include "core/char_table.h"
#include "core/grid_geometry.h"
#include "ui/main/char_grid.h"

namespace sigil::ui {
namespace {

class CellAccessible : public QAccessibleInterface {
 public:
  CellAccessible(CharGrid* grid, int cell) : grid_(grid), cell_(cell) {}

  [[nodiscard]] bool isValid() const override { return !grid_.isNull(); }
  [[nodiscard]] QObject* object() const override { return nullptr; }
  [[nodiscard]] QWindow* window() const override {
    return grid_ ? grid_->window()->windowHandle() : nullptr;
  }
  [[nodiscard]] QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(grid_.data());
  }
  [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
  [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  [[nodiscard]] int childCount() const override { return 0; }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  [[nodiscard]] QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !grid_ || !grid_->describe_cell) return {};
    return grid_->describe_cell(cell_);
  }
  void setText(QAccessible::Text, const QString&) override {}
  [[nodiscard]] QRect rect() const override {
    if (!grid_) return {};
    const PixelRect cell = CellRect(cell_);
    return {grid_->mapToGlobal(QPoint(cell.x, cell.y)), QSize(cell.width, cell.height)};
  }
  [[nodiscard]] QAccessible::Role role() const override { return QAccessible::ListItem; }
  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.selectable = true;
    state.focused = grid_ && grid_->hasFocus() && grid_->focus_cell() == cell_;
    return state;
  }

 private:
  QPointer<CharGrid> grid_;
  int cell_;
};

class GridAccessible : public QAccessibleWidget {
 public:
  explicit GridAccessible(CharGrid* grid) : QAccessibleWidget(grid, QAccessible::List) {}
  ~GridAccessible() override {
    for (QAccessible::Id id : cells_) {
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }
  }

  [[nodiscard]] int childCount() const override { return kCellCount; }
  [[nodiscard]] QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= kCellCount) return nullptr;
    QAccessible::Id& id = cells_[index];
    // Made when first asked for, and kept as Qt keeps interfaces: by id.
    if (id == 0) {
      id = QAccessible::registerAccessibleInterface(
          new CellAccessible(static_cast<CharGrid*>(widget()), index));
    }
    return QAccessible::accessibleInterface(id);
  }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
    for (int index = 0; index < kCellCount; ++index) {
      if (cells_[index] != 0 && QAccessible::accessibleInterface(cells_[index]) == child) {
        return index;
      }
    }
    return -1;
  }
  [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    const auto cell = CellAt(local.x(), local.y());
    return cell ? child(*cell) : nullptr;
  }
  [[nodiscard]] QAccessibleInterface* focusChild() const override {
    const int cell = static_cast<CharGrid*>(widget())->focus_cell();
    return cell >= 0 && widget()->hasFocus() ? child(cell) : nullptr;
  }

 private:
  mutable std::array<QAccessible::Id, kCellCount> cells_{};
};

QAccessibleInterface* GridFactory(const QString&, QObject* object) {
  if (auto* grid = dynamic_cast<CharGrid*>(object)) return new GridAccessible(grid);
  return nullptr;
}

}  // namespace

void InstallGridAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(GridFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace sigil::ui
