// A bare window with one line of text: the yardstick plus what any window that
// shows text pays once (the font database).
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "first_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(554, 352);
  auto* label = new QLabel(QStringLiteral("Sigilcraft G2"), &window);
  label->move(10, 10);
  new QuitAfterFirstFrame(window);
  window.show();
  return app.exec();
}
