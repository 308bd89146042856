// The program's own start-up, ending at the main window's first frame.
#include <QApplication>

#include "first_frame.h"
#include "ui/main/application.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return sigil::ui::RunApplication(app, [](QWidget& window) { new QuitAfterFirstFrame(window); });
}
