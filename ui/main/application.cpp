#include "ui/main/application.h"

#include <QApplication>
#include <QWidget>

namespace sigil::ui {

int RunApplication(QApplication& app) {
  QWidget window;
  window.show();
  return app.exec();
}

}  // namespace sigil::ui
