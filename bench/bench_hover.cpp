// SPDX-License-Identifier: MIT
// Cost of one mouse-move event over the grid: the label, the frame and the two
// preview copies out of the sheet already in memory. Run with
// QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include "platform/app_paths.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_sheet_loader.h"
#include "ui/main/main_window.h"

namespace {

class QuietMessages : public sigil::platform::Messages {
 public:
  void Show(const std::string&, const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
};

// A shown main window on the program's own sheets.
class ShownWindow {
 public:
  ShownWindow()
      : window_({messages_, sheets_, dialogs_, clipboard_, sigil::platform::DataFolder()}) {
    window_.show();
    QCoreApplication::processEvents();
  }
  sigil::ui::MainWindow& window() { return window_; }

 private:
  QuietMessages messages_;
  sigil::platform::QtSheetLoader sheets_;
  sigil::platform::QtFileDialogs dialogs_;
  sigil::platform::QtClipboard clipboard_;
  sigil::ui::MainWindow window_;
};

void BM_HoverCell(benchmark::State& state) {
  ShownWindow shown;
  int cell = 0;
  for (auto _ : state) {
    shown.window().HoverCell(cell);
    cell = (cell + 17) % 256;
  }
}
BENCHMARK(BM_HoverCell);

// With the repaint of the whole window: an upper bound of what one event costs.
void BM_HoverCellAndRepaint(benchmark::State& state) {
  ShownWindow shown;
  int cell = 0;
  for (auto _ : state) {
    shown.window().HoverCell(cell);
    shown.window().repaint();
    cell = (cell + 17) % 256;
  }
}
BENCHMARK(BM_HoverCellAndRepaint);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
