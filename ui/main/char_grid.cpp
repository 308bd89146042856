// SPDX-License-Identifier: MIT
#include "ui/main/char_grid.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include "core/name/grid_geometry.h"
#include "ui/main/grid_accessible.h"

namespace sigil::ui {

QImage SheetImage(const CharSheet& sheet) {
  QImage image(kSheetSize, kSheetSize, QImage::Format_ARGB32);
  const auto& pixels = sheet.pixels();
  for (int y = 0; y < kSheetSize; ++y) {
    std::copy_n(pixels.begin() + y * kSheetSize, kSheetSize,
                reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
  }
  return image;
}

namespace {

QImage OnPixels(const CharSheet& sheet, QImage::Format format) {
  return QImage(reinterpret_cast<const uchar*>(sheet.pixels().data()), kSheetSize, kSheetSize,
                kSheetSize * 4, format);
}

}  // namespace

// Black until a sheet is shown: the window shows its sheet before its first
// frame, so the empty sheet's pixels are never made for it.
CharGrid::CharGrid(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedSize(kGridExtent, kGridExtent);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("Character grid"));
  InstallGridAccessibility();
}

void CharGrid::ShowSheet(const CharSheet& sheet) {
  sheet_ = sheet;
  image_ = OnPixels(sheet_, QImage::Format_ARGB32);
  opaque_ = OnPixels(sheet_, QImage::Format_RGB32);
  update();
}

void CharGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  if (opaque_.isNull()) {
    painter.fillRect(event->rect(), Qt::black);
    return;
  }
  painter.drawImage(event->rect().topLeft(), opaque_, event->rect());
  // The grid reaches a little past the sheet; that edge stays black.
  for (const QRect& edge : QRegion(event->rect()).subtracted(QRect(0, 0, kSheetSize, kSheetSize)))
    painter.fillRect(edge, Qt::black);
}

void CharGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (const auto cell = CellAt(p.x(), p.y()); cell && on_hover) on_hover(*cell);
  event->accept();
}

void CharGrid::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const auto cell = CellAt(p.x(), p.y());
  pressed_cell_ = (event->button() == Qt::LeftButton && cell) ? *cell : -1;
}

// A click is a press and a release on the same cell.
void CharGrid::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const auto cell = CellAt(p.x(), p.y());
  if (event->button() == Qt::LeftButton && cell && *cell == pressed_cell_ && on_click) {
    on_click(*cell);
  }
  pressed_cell_ = -1;
}

std::optional<GridKey> CharGrid::KeyOf(int key) {
  switch (key) {
    case Qt::Key_Left:
      return GridKey::kLeft;
    case Qt::Key_Right:
      return GridKey::kRight;
    case Qt::Key_Up:
      return GridKey::kUp;
    case Qt::Key_Down:
      return GridKey::kDown;
    case Qt::Key_Home:
      return GridKey::kRowStart;
    case Qt::Key_End:
      return GridKey::kRowEnd;
    case Qt::Key_Return:
    case Qt::Key_Enter:  // the keypad's
      return GridKey::kPlace;
    default:
      return std::nullopt;
  }
}

// The grid takes every one of its keys, also at its edges, so that none
// reaches the window as a key of the name.
void CharGrid::keyPressEvent(QKeyEvent* event) {
  const std::optional<GridKey> action = KeyOf(event->key());
  if (!action) {
    QWidget::keyPressEvent(event);
    return;
  }
  const bool started = focus_cell_ >= 0;
  int cell = started ? focus_cell_ : 0;
  const int row = cell / kCellsPerRow;
  const int column = cell % kCellsPerRow;
  switch (*action) {
    case GridKey::kLeft:
      if (started && column > 0) --cell;
      break;
    case GridKey::kRight:
      if (started && column < kCellsPerRow - 1) ++cell;
      break;
    case GridKey::kUp:
      if (started && row > 0) cell -= kCellsPerRow;
      break;
    case GridKey::kDown:
      if (started && row < kCellsPerRow - 1) cell += kCellsPerRow;
      break;
    case GridKey::kRowStart:
      cell = row * kCellsPerRow;
      break;
    case GridKey::kRowEnd:
      cell = row * kCellsPerRow + kCellsPerRow - 1;
      break;
    case GridKey::kPlace:
      // The first key only shows where the keyboard stands.
      if (started) {
        if (on_click) on_click(focus_cell_);
        event->accept();
        return;
      }
      break;
  }
  event->accept();
  focus_cell_ = cell;
  if (on_focus_cell) on_focus_cell(cell);
  QAccessibleEvent moved(this, QAccessible::Focus);
  moved.setChild(cell);
  QAccessible::updateAccessibility(&moved);
}

}  // namespace sigil::ui
