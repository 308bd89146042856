// SPDX-License-Identifier: MIT
// A Qt generic plugin that watches an unmodified program from the inside.
// Loaded into any Qt program with
//   QT_PLUGIN_PATH=<folder holding generic/> QT_QPA_GENERIC_PLUGINS=sigilcraftprobe
// it prints one line to standard output for each message box the program
// shows ("message: <caption> | <text>", answered at once with its default
// button) and for the first top-level window that paints ("window:
// <objectName> | <title>"), and then ends the program with exit code 0.
//
// The install test uses it to see the installed program reach its main
// window: the program has no option of its own for that, and a message box
// (a missing sheet, say) would otherwise wait for a click for ever.

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

void Say(const char* kind, const QString& first, const QString& second) {
  QString line = first + QStringLiteral(" | ") + second;
  // One line per report, whatever the text holds (messages use CR breaks).
  line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  std::printf("%s: %s\n", kind, line.toLocal8Bit().constData());
  std::fflush(stdout);
}

class WindowProbe : public QObject {
 public:
  WindowProbe() = default;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (done_ || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow()) return false;
    if (auto* box = qobject_cast<QMessageBox*>(widget)) {
      if (event->type() == QEvent::Show) Answer(box);
      return false;
    }
    if (event->type() == QEvent::Paint) {
      done_ = true;
      Say("window", widget->objectName(), widget->windowTitle());
      // Queued behind the paint, as the start-up probes do.
      QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    }
    return false;
  }

 private:
  static void Answer(QMessageBox* box) {
    Say("message", box->windowTitle(), box->text());
    QPointer<QMessageBox> shown(box);
    QTimer::singleShot(0, [shown] {
      if (shown.isNull()) return;
      QAbstractButton* button = shown->defaultButton();
      if (button == nullptr && shown->buttons().size() == 1) button = shown->buttons().front();
      if (button != nullptr) {
        button->click();
      } else {
        shown->close();
      }
    });
  }

  bool done_ = false;
};

class WindowProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_probe.json")

 public:
  QObject* create(const QString& key, const QString&) override {
    if (key.compare(QStringLiteral("sigilcraftprobe"), Qt::CaseInsensitive) != 0) return nullptr;
    // The application keeps and deletes what its generic plugins create.
    auto* probe = new WindowProbe;
    qApp->installEventFilter(probe);
    return probe;
  }
};

}  // namespace

#include "window_probe.moc"
