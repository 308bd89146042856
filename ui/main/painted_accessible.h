// SPDX-License-Identifier: MIT
#pragma once

// What the painted widgets share to be seen by assistive technology: an item
// that is a painted part of a widget rather than a widget of its own, the
// registry of such items a widget's interface hands out, and the installing
// of a widget class's interface factory.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace sigil::ui {

// A painted part of an Owner widget: it has no object and no children of its
// own, and its parent is the owner's interface.
template <typename Owner>
class PaintedItemAccessible : public QAccessibleInterface {
 public:
  PaintedItemAccessible(Owner* owner, int index) : owner_(owner), index_(index) {}

  [[nodiscard]] bool isValid() const override { return !owner_.isNull(); }
  [[nodiscard]] QObject* object() const override { return nullptr; }
  [[nodiscard]] QWindow* window() const override {
    return owner_ ? owner_->window()->windowHandle() : nullptr;
  }
  [[nodiscard]] QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(owner_.data());
  }
  [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
  [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  [[nodiscard]] int childCount() const override { return 0; }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  QPointer<Owner> owner_;
  int index_;
};

// The painted items a widget's interface hands out, each made when first
// asked for and kept as Qt keeps interfaces, by id, until the widget's
// interface goes.
class PaintedItems {
 public:
  explicit PaintedItems(int count) : ids_(static_cast<std::size_t>(count)) {}
  PaintedItems(const PaintedItems&) = delete;
  PaintedItems& operator=(const PaintedItems&) = delete;
  ~PaintedItems() {
    for (const QAccessible::Id id : ids_) {
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }
  }

  [[nodiscard]] int count() const { return static_cast<int>(ids_.size()); }

  // For a widget whose items change: the items past `count` go.
  void Resize(int count) {
    for (std::size_t index = static_cast<std::size_t>(count); index < ids_.size(); ++index) {
      if (ids_[index] != 0) QAccessible::deleteAccessibleInterface(ids_[index]);
    }
    ids_.resize(static_cast<std::size_t>(count));
  }

  // Item index, made by make() the first time; nullptr out of range.
  template <typename Make>
  QAccessibleInterface* At(int index, Make make) {
    if (index < 0 || index >= count()) return nullptr;
    QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
    if (id == 0) id = QAccessible::registerAccessibleInterface(make());
    return QAccessible::accessibleInterface(id);
  }

  // The index of an item handed out, or -1.
  [[nodiscard]] int IndexOf(const QAccessibleInterface* item) const {
    for (std::size_t index = 0; index < ids_.size(); ++index) {
      if (ids_[index] != 0 && QAccessible::accessibleInterface(ids_[index]) == item) {
        return static_cast<int>(index);
      }
    }
    return -1;
  }

 private:
  std::vector<QAccessible::Id> ids_;
};

// Makes Qt ask for an Interface for every Widget, once per program.
template <typename Widget, typename Interface>
void InstallAccessibleFactory() {
  static const bool installed = [] {
    QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
      if (auto* widget = dynamic_cast<Widget*>(object)) return new Interface(widget);
      return nullptr;
    });
    return true;
  }();
  (void)installed;
}

}  // namespace sigil::ui
