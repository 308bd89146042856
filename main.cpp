// SPDX-License-Identifier: MIT
#include <QApplication>

#include "ui/main/application.h"

int main(int argc, char** argv) {
  QApplication qt_app(argc, argv);
  return sigil::ui::RunApplication(qt_app);
}
