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

void BM_HoverCell(benchmark::State& state) {
  QuietMessages messages;
  sigil::platform::QtSheetLoader sheets;
  sigil::platform::QtFileDialogs dialogs;
  sigil::platform::QtClipboard clipboard;
  sigil::ui::MainWindow window(
      {messages, sheets, dialogs, clipboard, sigil::platform::DataFolder()});
  window.show();
  QCoreApplication::processEvents();
  int cell = 0;
  for (auto _ : state) {
    window.HoverCell(cell);
    cell = (cell + 17) % 256;
  }
  // What the event loop then repaints: the label, the frame and the two boxes.
  state.counters["cells"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HoverCell);

void BM_HoverCellAndRepaint(benchmark::State& state) {
  QuietMessages messages;
  sigil::platform::QtSheetLoader sheets;
  sigil::platform::QtFileDialogs dialogs;
  sigil::platform::QtClipboard clipboard;
  sigil::ui::MainWindow window(
      {messages, sheets, dialogs, clipboard, sigil::platform::DataFolder()});
  window.show();
  QCoreApplication::processEvents();
  int cell = 0;
  for (auto _ : state) {
    window.HoverCell(cell);
    window.repaint();  // the whole window, an upper bound of what one event costs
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
