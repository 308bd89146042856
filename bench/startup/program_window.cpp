// SPDX-License-Identifier: MIT
// The program's own start-up; with --end-when-mapped it ends when the main
// window is mapped (instruction counts under callgrind).
#include <QApplication>

#include "end_when_mapped.h"
#include "ui/main/application.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  EndWhenMapped::InstallIfAsked(argc, argv);
  return sigil::ui::RunApplication(app);
}
