#include "ui/main/char_grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include "core/grid_geometry.h"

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

CharGrid::CharGrid(QWidget* parent) : QWidget(parent) {
  ShowSheet(CharSheet());
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedSize(kGridExtent, kGridExtent);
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

}  // namespace sigil::ui
