// SPDX-License-Identifier: MIT
// The yardstick for the program's start-up: a bare Qt Widgets window of the
// main window's size showing one 256 x 256 picture and one line of text,
// built like the program.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "end_when_mapped.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  EndWhenMapped::InstallIfAsked(argc, argv);
  QWidget window;
  window.setFixedSize(554, 388);
  QImage picture(256, 256, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      picture.setPixel(x, y, ((x / 16 + y / 16) % 2) ? 0xFFFFFF00u : 0xFF000000u);
    }
  }
  auto* image = new QLabel(&window);
  image->setPixmap(QPixmap::fromImage(picture));
  image->setGeometry(144, 0, 256, 256);
  auto* text = new QLabel(QStringLiteral("Sigilcraft G2"), &window);
  text->move(144, 270);
  window.show();
  return app.exec();
}
