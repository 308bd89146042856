// SPDX-License-Identifier: MIT
#include "ui/main/first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace sigil::ui {
namespace {

// Runs `after` once, in the event loop's turn after `window` was first
// painted; never when the window goes first.
class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget& window, std::function<void()> after)
      : QObject(&window), after_(std::move(after)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, watched, std::move(after_));
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> after_;
};

}  // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> after) {
  new FirstPaintWatch(window, std::move(after));
}

}  // namespace sigil::ui
