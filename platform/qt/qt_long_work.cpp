// SPDX-License-Identifier: MIT
#include "platform/qt/qt_long_work.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <thread>

namespace sigil::platform {
namespace {

QString Mib(std::uint64_t bytes) { return QString::number(bytes / 1048576.0, 'f', 1); }

}  // namespace

WorkEnd QtLongWork::Run(const std::string& what, const std::function<void(WorkProgress&)>& work) {
  WorkProgress progress;
  QEventLoop loop;
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    work(progress);
    finished = true;
    // Queued: the loop runs on this object's thread and quits there.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });

  // The first moments: the window paints, but a click or a key now could
  // start a second command on the name the work is about to change.
  QTimer::singleShot(kShowAfterMs, &loop, [&loop] { loop.quit(); });
  loop.exec(QEventLoop::ExcludeUserInputEvents);

  if (!finished) {
    QProgressDialog dialog(parent_);
    dialog.setObjectName(QStringLiteral("WorkProgress"));
    dialog.setWindowTitle(QStringLiteral("Sigilcraft G2"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setMinimumDuration(0);
    dialog.setRange(0, 1000);
    const QString label = QString::fromStdString(what);
    QObject::connect(&dialog, &QProgressDialog::canceled,
                     [&progress] { progress.cancelled = true; });
    const auto show_progress = [&] {
      const std::uint64_t done = progress.done;
      const std::uint64_t total = progress.total;
      dialog.setLabelText(
          QStringLiteral("%1\n%2 of %3 MiB read").arg(label, Mib(done), Mib(total)));
      if (total > 0)
        dialog.setValue(static_cast<int>(std::min<std::uint64_t>(done, total) * 1000 / total));
    };
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, &dialog, show_progress);
    ticks.start(50);
    show_progress();
    dialog.show();
    // The worker's quit may already be queued; it ends this loop too.
    if (!finished) loop.exec();
  }
  worker.join();
  return progress.cancelled ? WorkEnd::kCancelled : WorkEnd::kFinished;
}

}  // namespace sigil::platform
