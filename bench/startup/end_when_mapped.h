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
// and exposed, before anything paints into it; with --end-when-painted, once
// that first expose has been handled, which paints and flushes the window's
// first frame.
class EndWhenMapped : public QObject {
 public:
  static void InstallIfAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
      const bool mapped = std::strcmp(argv[i], "--end-when-mapped") == 0;
      if (mapped || std::strcmp(argv[i], "--end-when-painted") == 0) {
        QCoreApplication::instance()->installEventFilter(new EndWhenMapped(mapped));
        return;
      }
    }
  }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() == QEvent::Expose) {
      if (auto* window = qobject_cast<QWindow*>(target); window && window->isExposed()) {
        if (before_paint_) std::_Exit(0);
        // Queued behind the expose, so it runs once the frame is flushed.
        QMetaObject::invokeMethod(this, [] { std::_Exit(0); }, Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  explicit EndWhenMapped(bool before_paint) : before_paint_(before_paint) {}
  bool before_paint_;
};
