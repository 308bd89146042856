// SPDX-License-Identifier: MIT
#pragma once

// The name library's window: every design of the library folder, one row
// each, drawn as the game draws the name (its font and colours) beside its
// file name and mode; a filter box narrows the list by name or mode. Enter or
// a double-click opens a design, Delete removes one after asking, F2 renames
// one. The list paints only the rows in view, and a design is read when its
// row is first painted or filtered, so a library of thousands opens at once.

#include <QAbstractListModel>
#include <QCache>
#include <QImage>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <string>

#include "app/color_sheets.h"
#include "app/design_library.h"
#include "platform/design_files.h"
#include "platform/messages.h"

class QLineEdit;
class QListView;

namespace sigil::ui {

inline constexpr const char* kRemoveDesignCaption = "Remove Design";
inline constexpr const char* kDesignNotRenamed = "The design was not renamed.";
inline constexpr const char* kDesignNotRemoved = "The design was not removed.";

class LibraryModel : public QAbstractListModel {
 public:
  enum Role { kModeRole = Qt::UserRole + 1, kPathRole };

  LibraryModel(app::DesignLibrary& library, platform::Messages& messages, QObject* parent);

  void Reload();
  [[nodiscard]] app::DesignLibrary& library() { return library_; }

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A new file name: the file is renamed, or the user told why not.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  bool Remove(int row);  // true when the file was removed

 private:
  app::DesignLibrary& library_;
  platform::Messages& messages_;
};

// Rows whose file name or mode holds the filter text, in any case.
class LibraryFilter : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  void SetText(const QString& text);

 protected:
  [[nodiscard]] bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

 private:
  std::string text_;
};

// Paints a row: the name on the black strip of the game's console, as the
// in-game row draws it, then the file name and the mode.
class LibraryRowDelegate : public QStyledItemDelegate {
 public:
  LibraryRowDelegate(LibraryModel& model, app::ColorSheets& sheets, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option,
                               const QModelIndex& index) const override;

  static constexpr int kStripWidth = 25 * kGlyphSize;

 private:
  // The row's name as pixels, made when first painted.
  [[nodiscard]] QImage NameImage(int row) const;

  LibraryModel& model_;
  app::ColorSheets& sheets_;
  mutable QCache<QString, QImage> images_{400};
};

struct NameLibraryServices {
  platform::DesignFiles& designs;
  platform::Messages& messages;
  app::ColorSheets& sheets;  // the main window's cache
  // Opens the design at the path in the main window.
  std::function<void(const std::string& path)> open;
};

class NameLibraryWindow : public QWidget {
 public:
  NameLibraryWindow(NameLibraryServices services, QWidget* parent);

  // Lists the folder anew; the filter stays.
  void Reload();

  [[nodiscard]] QListView* list() const { return list_; }
  [[nodiscard]] QLineEdit* filter_box() const { return filter_; }
  [[nodiscard]] LibraryModel& model() { return model_; }

  // The row in view at the list's current index opened, or removed after asking.
  void OpenCurrent();
  void RemoveCurrent();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  [[nodiscard]] int CurrentRow() const;

  NameLibraryServices services_;
  app::DesignLibrary library_;
  LibraryModel model_;
  LibraryFilter filter_model_;
  QLineEdit* filter_ = nullptr;
  QListView* list_ = nullptr;
};

}  // namespace sigil::ui
