// SPDX-License-Identifier: MIT
// Pastes once through the Qt clipboard on the xcb platform and prints
// "<text>|<size>|<unanswered>|<milliseconds>": the X11 clipboard tests run it
// under their X server. `qt_paste_probe own` first puts text of its own on
// the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/qt/qt_clipboard.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  if (argc > 1 && std::string(argv[1]) == "own") {
    QGuiApplication::clipboard()->setText(QStringLiteral("own text"));
    for (int i = 0; i < 100 && !QGuiApplication::clipboard()->ownsClipboard(); ++i) {
      QGuiApplication::processEvents();
    }
  }
  sigil::platform::QtClipboard clipboard;
  const auto start = std::chrono::steady_clock::now();
  const sigil::platform::ClipboardText got = clipboard.Text(100);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  std::printf("%s|%llu|%d|%lld\n", std::string(got.text).c_str(),
              static_cast<unsigned long long>(got.size), got.unanswered ? 1 : 0,
              static_cast<long long>(took.count()));
  return 0;
}
