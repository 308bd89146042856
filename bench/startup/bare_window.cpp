// A bare Qt Widgets window of the main window's size, built like the program:
// the yardstick for the program's start-up time.
#include <QApplication>
#include <QWidget>

#include "first_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(554, 352);
  new QuitAfterFirstFrame(window);
  window.show();
  return app.exec();
}
