// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/main_fakes.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_sheet_loader.h"
#include "support/widget_test_support.h"
#include "ui/dialogs/import_dialog.h"
#include "ui/main/glyph_view.h"
#include "ui/main/main_window.h"

using sigil::testing::DataDir;

namespace {

// A config read slowly, from the worker thread: each piece waits until the
// test allows it, so the test sees the read half-way. Endless, it hands
// pieces until the import tells it to stop.
class GatedReader : public sigil::platform::FileReader {
 public:
  static constexpr int kPieces = 4;
  static constexpr std::size_t kPieceBytes = 64 * 1024;

  std::optional<sigil::Failure> ReadInPieces(const std::string&, const PieceTaker& take) override {
    std::string piece;
    while (piece.size() < kPieceBytes) piece += "seta cl_x 1\n";
    // Cut and ended by a newline, each piece is exactly 64 KiB and finishes a line, so the name
    // line that follows the last piece starts cleanly.
    piece.resize(kPieceBytes - 1);
    piece += '\n';
    const std::string name_line = "seta name \"^1Al\"\n";
    // The endless read claims 2^40 bytes, far more than it will hand over. Otherwise the size is
    // exact: 4 * 65536 + 17 = 262161 bytes.
    const std::uint64_t size =
        endless ? std::uint64_t{1} << 40 : kPieces * kPieceBytes + name_line.size();
    for (int i = 0;; ++i) {
      // The worker waits here until the test raises `allowed` above the number already handed out.
      // It checks `closing` on each round, so it can be let go without another piece.
      while (handed >= allowed) {
        if (closing) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ++handed;
      // The name comes as a fifth delivery after the four full pieces, so the whole read needs
      // `allowed` to reach kPieces + 1.
      if (!endless && i == kPieces) {
        (void)take(name_line, size);
        return {};
      }
      // The import can ask for a stop only through this return value, so a reader that is held
      // back learns of it no sooner than its next piece.
      if (take(piece, size) == sigil::platform::ReadOn::kStop) {
        stopped = true;
        return {};
      }
    }
  }

  // A plain bool will do because it is set before the read starts; the fields below are atomic
  // because both threads use them during the read.
  bool endless = false;
  std::atomic<int> allowed{0};
  std::atomic<int> handed{0};
  std::atomic<bool> stopped{false};
  std::atomic<bool> closing{false};  // the test is over: return at once
};

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false lets the event go on to the widget, which still paints as usual.
    return false;
  }
};

}  // namespace

class ImportTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    messages_ = std::make_unique<sigil::testing::FakeMessages>();
    window_ = std::make_unique<sigil::ui::MainWindow>(
        sigil::ui::MainWindowServices{*messages_, sheets_, dialogs_, clipboard_, DataDir()});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Key shortcuts work only in the active window, so the Ctrl+V test needs this and the wait
    // after it.
    window_->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
  }

  void cleanup() { window_.reset(); }

  void ctrlVPastesTheClipboardsNameIntoTheStrip() {
    QGuiApplication::clipboard()->setText(QStringLiteral("name \"^1Bo^4b^7\" //SGC G2 v6.0"));
    QTest::keyClick(window_.get(), Qt::Key_V, Qt::ControlModifier);
    // The code is written again before each coloured glyph, so "^1Bo" comes out as "^1B^1o". The
    // closing ^7 belongs to the full line in Text3, not to the name.
    QCOMPARE(Text("Text2"), QStringLiteral("^1B^1o^4b"));
    QCOMPARE(Text("Text3"), QStringLiteral("name \"^1B^1o^4b^7\" //SGC G2 v6.0"));
    QVERIFY(messages_->shown.empty());

    // What cannot be decoded is refused and the name stays.
    QGuiApplication::clipboard()->setText(QStringLiteral("Bo_b"));
    // The underscore has no cell in this mode. The whole paste is dropped, not just that
    // character, and one message is shown.
    QTest::keyClick(window_.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Text("Text2"), QStringLiteral("^1B^1o^4b"));
    QCOMPARE(messages_->shown.size(), std::size_t{1});
  }

  // A slow read: the window still paints, and past half a second a progress
  // window shows the bytes read of the file's size; the name comes in at the end.
  void slowImportFromConfigShowsProgressAndKeepsPainting() {
    GatedReader reader;
    // One piece and no more: the read then stands still, long enough for the progress window to
    // appear.
    reader.allowed = 1;
    auto window = WindowReadingWith(reader);
    PaintCounter counter;
    // The filter sees only the window's own events, not those of its child widgets.
    window->installEventFilter(&counter);
    dialogs_.open_answers.push_back("/games/q3config.cfg");
    QString first_label;
    int paints_before = -1;
    bool painted_while_reading = false;
    QTimer driver;
    // The trigger below does not return until the read is over, but the event loop keeps turning
    // meanwhile, and this timer acts from within it.
    QObject::connect(&driver, &QTimer::timeout, [&] {
      auto* progress = window->findChild<QProgressDialog*>(QStringLiteral("WorkProgress"));
      if (progress == nullptr || !progress->isVisible()) return;
      if (first_label.isEmpty()) {
        first_label = progress->labelText();
        // On first sight of the progress window the paint count is noted and a repaint requested.
        // A later tick that finds a higher count shows that painting went on while the read was
        // held.
        paints_before = counter.paints;
        window->update();
      } else if (counter.paints > paints_before && !painted_while_reading) {
        painted_while_reading = true;
        reader.allowed = GatedReader::kPieces + 1;  // the rest at once
      }
    });
    driver.start(20);
    window->action(sigil::app::CommandOf(sigil::app::CommandId::kImportConfig))
        ->trigger();  // returns once the read is over
    driver.stop();

    // One piece of 262161 bytes is 65536, or 0.06 MiB, shown as 0.1; the total of 0.25 MiB is
    // shown as 0.3.
    QCOMPARE(first_label, QStringLiteral("Reading \"/games/q3config.cfg\"\n0.1 of 0.3 MiB read"));
    QVERIFY(painted_while_reading);
    QCOMPARE(ShownText(*window, "Text2"), QStringLiteral("^1A^1l"));
    QVERIFY(messages_->shown.empty());
    QVERIFY(window->findChild<QProgressDialog*>() == nullptr);
  }

  // Cancel stops the read and leaves the name as it was, without a word.
  void cancelStopsTheImportAndKeepsTheName() {
    GatedReader reader;
    reader.endless = true;
    reader.allowed = 1;
    auto window = WindowReadingWith(reader);
    // Gives the strip a name, so that keeping it can be told from having none.
    window->controller().PickCell('Z');
    const QString before = ShownText(*window, "Text2");
    dialogs_.open_answers.push_back("/games/endless.cfg");
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      // This must go on after Cancel is pressed too: the reader finds out only when it hands over
      // another piece.
      reader.allowed = reader.handed + 1;  // a piece at a time, as a slow disk gives them
      auto* progress = window->findChild<QProgressDialog*>(QStringLiteral("WorkProgress"));
      // Later ticks may still find the window open, so the button is clicked only while the cancel
      // is not yet recorded.
      if (progress != nullptr && progress->isVisible() && !progress->wasCanceled()) {
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
      }
    });
    driver.start(20);
    window->action(sigil::app::CommandOf(sigil::app::CommandId::kImportConfig))->trigger();
    driver.stop();
    // Lets the reader return if it should still be waiting for permission.
    reader.closing = true;

    // Set only where the reader was told to stop, so the read did end through the cancel.
    QVERIFY(reader.stopped);
    QCOMPARE(ShownText(*window, "Text2"), before);
    QVERIFY(messages_->shown.empty());
  }

  void dialogPreviewsAsTheUserTypesAndEnablesOkOnlyWhenItDecodes() {
    sigil::app::MainController& controller = window_->controller();
    // The dialog knows nothing of game modes: it gets one function to decode text and another to
    // find a glyph's picture, both backed here by the controller.
    sigil::ui::ImportDialog dialog(
        QStringLiteral("^1A"),
        [&](std::string_view utf8) {
          return sigil::DecodeNameUtf8(utf8, controller.name_format());
        },
        [&](const sigil::DecodedGlyph& glyph) { return controller.GlyphOf(glyph); });
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("ImportText"));
    auto* reason = dialog.findChild<QLabel*>(QStringLiteral("ImportReason"));
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // The glyph views are read in child order, so index 0 is the first character of the name.
    const auto previews = dialog.findChild<QWidget*>(QStringLiteral("ImportPreview"))
                              ->findChildren<sigil::ui::GlyphView*>();
    QCOMPARE(previews.size(), qsizetype{25});
    QVERIFY(ok->isEnabled());
    // "^1A" is three characters of text but a single glyph, so only the first view is filled.
    QVERIFY(previews[0]->has_glyph() && !previews[1]->has_glyph());
    // The glyph comes from the red sheet, as a red pick would.
    QCOMPARE(previews[0]->Shown().pixel(0, 0), controller.GlyphOf({'A', 1})->At(0, 0));

    field->setText(QStringLiteral("A_"));
    QVERIFY(!ok->isEnabled());
    // Positions count from 1, so the underscore in "A_" is character 2.
    QCOMPARE(reason->text(),
             QStringLiteral("character 2: no cell of this mode yields \"_\" (byte 5F)"));
    // Text that fails to decode clears the preview completely, even the valid "A" before the bad
    // character.
    QVERIFY(!previews[0]->has_glyph());

    // A whole config line is accepted as well; only the quoted part is the name, giving two
    // glyphs.
    field->setText(QStringLiteral("seta name \"AB\""));
    QVERIFY(ok->isEnabled());
    QVERIFY(reason->text().isEmpty());
    QVERIFY(previews[1]->has_glyph() && !previews[2]->has_glyph());
  }

 private:
  std::unique_ptr<sigil::ui::MainWindow> WindowReadingWith(sigil::platform::FileReader& reader) {
    // The window made by init() is closed first, so the test's own window is the only one open.
    window_.reset();
    sigil::ui::MainWindowServices services{*messages_, sheets_, dialogs_, clipboard_, DataDir()};
    // The reader is passed as a plain pointer, so the caller must keep it alive for as long as the
    // window; the tests declare it first for that reason.
    services.reader = &reader;
    auto window = std::make_unique<sigil::ui::MainWindow>(std::move(services));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    return window;
  }

  static QString ShownText(sigil::ui::MainWindow& window, const char* name) {
    return sigil::testing::ShownText(window, name);
  }

  QString Text(const char* name) { return sigil::testing::ShownText(*window_, name); }

  std::unique_ptr<sigil::testing::FakeMessages> messages_;
  sigil::platform::QtSheetLoader sheets_;
  sigil::testing::FakeFileDialogs dialogs_;
  sigil::platform::QtClipboard clipboard_;
  // Last, so that it is destroyed before the services it was built with.
  std::unique_ptr<sigil::ui::MainWindow> window_;
};

QTEST_MAIN(ImportTest)
#include "import_test.moc"
