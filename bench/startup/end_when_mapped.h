// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWindow>
#include <cstdlib>
#include <cstring>

// For instruction counts of the start-up (callgrind): with --end-when-mapped
// on the command line, the process ends as soon as a window of it is mapped
// and exposed, before anything paints into it.
class EndWhenMapped : public QObject {
 public:
  static void InstallIfAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
      if (std::strcmp(argv[i], "--end-when-mapped") == 0) {
        QCoreApplication::instance()->installEventFilter(new EndWhenMapped);
        return;
      }
    }
  }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() == QEvent::Expose) {
      if (auto* window = qobject_cast<QWindow*>(target); window && window->isExposed()) {
        std::_Exit(0);
      }
    }
    return false;
  }
};
