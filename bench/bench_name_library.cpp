// SPDX-License-Identifier: MIT
// Opening the name library's window on a folder of 1,000 designs, from the
// listing of the folder to its first painted frame (the rows in view read and
// drawn). Run with QT_QPA_PLATFORM=offscreen, in a Release build.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <memory>

#include "app/color_sheets.h"
#include "core/games/design_file.h"
#include "platform/app_paths.h"
#include "platform/design_files.h"
#include "platform/qt/qt_sheet_loader.h"
#include "ui/dialogs/name_library.h"

namespace {

class QuietMessages : public sigil::platform::Messages {
 public:
  void Show(const std::string&, const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
};

// The system's design files, with the library in a folder of the bench's own.
class BenchDesigns : public sigil::platform::DesignFiles {
 public:
  explicit BenchDesigns(std::string folder) : folder_(std::move(folder)) {}
  std::string LibraryFolder() override { return folder_; }
  sigil::FailureOr<std::string> Read(const std::string& path, std::size_t max) override {
    return system_.Read(path, max);
  }
  std::optional<sigil::Failure> Write(const std::string& path, const std::string& bytes) override {
    return system_.Write(path, bytes);
  }
  void MakeFolder(const std::string& folder) override { system_.MakeFolder(folder); }
  std::vector<std::string> List(const std::string& folder) override { return system_.List(folder); }
  std::optional<sigil::Failure> Remove(const std::string& path) override {
    return system_.Remove(path);
  }
  std::optional<sigil::Failure> Rename(const std::string& from, const std::string& to) override {
    return system_.Rename(from, to);
  }

 private:
  std::string folder_;
  sigil::platform::DesignFiles& system_ = sigil::platform::SystemDesignFiles();
};

// 1,000 full 25-glyph designs of several games.
void WriteLibrary(const QString& folder) {
  const sigil::GameMode modes[] = {sigil::GameMode::kQuake3, sigil::GameMode::kXonotic,
                                   sigil::GameMode::kEnemyTerritory, sigil::GameMode::kQuake2};
  for (int i = 0; i < 1000; ++i) {
    sigil::Design design;
    design.mode = modes[i % 4];
    for (int k = 0; k < sigil::kSlotCount; ++k) {
      design.glyphs[static_cast<std::size_t>(k)] = {
          65 + (i + k) % 26, sigil::ModeHasColors(design.mode) ? 1 + k % 6 : sigil::kNoGlyphColor};
    }
    QFile file(folder + QStringLiteral("/design-%1.sigil").arg(i, 4, 10, QLatin1Char('0')));
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    file.write(QByteArray::fromStdString(sigil::DesignText(design)));
  }
}

void BM_OpenLibraryOf1000(benchmark::State& state) {
  QTemporaryDir folder;
  WriteLibrary(folder.path());
  QuietMessages messages;
  sigil::platform::QtSheetLoader loader;
  BenchDesigns designs(folder.path().toStdString());
  for (auto _ : state) {
    // A new cache each time: the first opening of a run reads its sheets too.
    sigil::app::ColorSheets sheets(loader, sigil::platform::DataFolder());
    sigil::ui::NameLibraryWindow window({designs, messages, sheets, nullptr}, nullptr);
    window.Reload();
    window.show();
    window.list()->viewport()->repaint();
    QCoreApplication::processEvents();
    if (window.list()->model()->rowCount() != 1000) std::abort();
  }
}
BENCHMARK(BM_OpenLibraryOf1000)->Unit(benchmark::kMillisecond);

// Scrolling: one page down, the new rows read and painted.
void BM_ScrollLibraryPage(benchmark::State& state) {
  QTemporaryDir folder;
  WriteLibrary(folder.path());
  QuietMessages messages;
  sigil::platform::QtSheetLoader loader;
  BenchDesigns designs(folder.path().toStdString());
  sigil::app::ColorSheets sheets(loader, sigil::platform::DataFolder());
  sigil::ui::NameLibraryWindow window({designs, messages, sheets, nullptr}, nullptr);
  window.Reload();
  window.show();
  QCoreApplication::processEvents();
  QListView* list = window.list();
  int row = 0;
  for (auto _ : state) {
    row = (row + 20) % 1000;
    list->scrollTo(list->model()->index(row, 0), QAbstractItemView::PositionAtTop);
    list->viewport()->repaint();
  }
}
BENCHMARK(BM_ScrollLibraryPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
