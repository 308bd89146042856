// SPDX-License-Identifier: MIT
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "app/main_fakes.h"
#include "app/save_fakes.h"
#include "platform/qt/data_images.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_sheet_loader.h"
#include "support/fake_messages.h"
#include "support/widget_test_support.h"
#include "ui/main/char_grid.h"
#include "ui/main/in_game_row.h"
#include "ui/main/main_window.h"

using sigil::testing::CellCentre;
using sigil::testing::DataDir;
using sigil::ui::InGameRow;
using sigil::ui::MainWindow;

// Drives the row under the main window that shows the name as a game would, and checks its
// verdict, warning, colours and pictures. Open() builds a real window before a test and looks up
// the grid and the row in it; Pick() then clicks cells as a user would, and the checks read the
// row and the window's text fields. The fixture object, with its temporary folder and settings
// file, lives through the whole run, so a value that one test stores is still there when the next
// one opens its window.
class InGameRowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { Open(); }
  void cleanup() { window_.reset(); }

  // The row lies under the original layout, across the window; every other
  // control keeps its place in the layout's 352 pixels.
  void rowAddsOnlyHeight() {
    QCOMPARE(row_->geometry(), QRect(0, 352, 554, 36));
    for (QWidget* child : window_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (child == row_ || !child->isVisible()) continue;
      // Only top edges are compared. Label7 starts at 336 and is 17 high, so it covers pixel row
      // 352 too, and a check of bottom edges would reject it.
      QVERIFY2(child->geometry().top() < 352, qPrintable(child->objectName()));
    }
    QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("Label7"))->geometry(),
             QRect(144, 336, 409, 17));
    QCOMPARE(window_->findChild<QWidget*>(QStringLiteral("Text3"))->geometry(),
             QRect(240, 316, 313, 19));
  }

  void fullQuake3NameIsCutWhereTheGameCutsIt() {
    QCOMPARE(row_->verdict(), QStringLiteral("no name yet"));
    QVERIFY(!row_->warning());
    // A pick adds ^7A, three bytes, so 25 picks make 75 and the closing ^7 makes 77. Eleven glyphs
    // take 33 + 2 = 35 bytes and just fit; a twelfth would need 38.
    for (int i = 0; i < 25; ++i) Pick(65);
    QCOMPARE(row_->verdict(),
             QStringLiteral("cut after slot 11: 77 bytes with the closing ^7, Quake III keeps 35"));
    QVERIFY(row_->warning());
    QCOMPARE(row_->verdict_color(), QColor(0xC0, 0x00, 0x00));
    // Eleven white A's, drawn from the sheet the grid shows.
    QCOMPARE(row_->glyphs().size(), QSize(11 * 16, 16));
    // Read by the program's own GIF decoder: Qt for Windows is built without one.
    QString error;
    // Converting a null image gives a null image, so the check below still catches a sheet that
    // could not be read.
    const QImage sheet = sigil::platform::ReadGif(
                             QString::fromStdString(DataDir() + "/q3a/q3-white.gif"), 4096, &error)
                             .convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!sheet.isNull(), qPrintable(error));
    // With 16 cells to a row, cell 65 is column 1 of row 4, so its square starts at (16, 64).
    const QImage a = sheet.copy(16, 64, 16, 16);
    for (int i = 0; i < 11; ++i) QCOMPARE(row_->glyphs().copy(i * 16, 0, 16, 16), a);
  }

  void paintsTheNameAsTheGameShowsIt() {
    Pick(65);
    const QImage shot = row_->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect strip = row_->strip_rect();
    QCOMPARE(shot.copy(strip.left(), strip.top(), 16, 16), row_->glyphs().copy(0, 0, 16, 16));
    // 20 pixels in is the second slot, which is empty after one pick, so the strip's own black
    // shows.
    QCOMPARE(shot.pixel(strip.left() + 20, strip.top() + 8), qRgb(0, 0, 0));
    QCOMPARE(row_->verdict(), QStringLiteral("fits: 5 of 35 bytes with the closing ^7"));
    QCOMPARE(row_->verdict_color(), QColor(Qt::black));
  }

  void modesWithoutRulesSaySo() {
    window_->controller().ChooseMode(sigil::GameMode::kIcq);
    Pick(65);
    QCOMPARE(row_->verdict(), QStringLiteral("no game rules known"));
    QVERIFY(!row_->warning());
    QVERIFY(row_->glyphs().isNull());
    window_->controller().ChooseMode(sigil::GameMode::kQuake2);
    // 0xC1 is 0x41 with the high bit, 0x80, added, which makes it the one byte the verdict counts.
    Pick(0xC1);
    QCOMPARE(row_->verdict(), QStringLiteral("Quake II clears the high bit of 1 byte"));
  }

  // Edit > Compact colour codes: a checkable item, stored in sgc.ini, that
  // rewrites the name at once.
  void compactCodesItemTogglesAndIsStored() {
    QAction* item =
        window_->action(sigil::app::CommandOf(sigil::app::CommandId::kCompactColorCodes));
    QVERIFY(item && item->isCheckable());
    QVERIFY(window_->edit_menu()->actions().contains(item));
    QCOMPARE(item->text(), QStringLiteral("&Compact colour codes"));
    for (int i = 0; i < 25; ++i) Pick(65);
    QVERIFY(row_->warning());
    // The name is already placed, so this shows that the switch rewrites it: one ^7 and 25 letters
    // are 27 bytes, 29 with the closing code.
    item->trigger();
    QCOMPARE(Text("Text2"), QStringLiteral("^7") + QString(25, QLatin1Char('A')));
    QCOMPARE(row_->verdict(), QStringLiteral("fits: 29 of 35 bytes with the closing ^7"));
    QCOMPARE(files_.ReadIniValue("Sigilcraft", "compact", settings_), std::string("yes"));
    // Emitting the signal runs what the menu does before it shows, without opening a popup that
    // would wait for input.
    emit window_->edit_menu()->aboutToShow();
    QVERIFY(item->isChecked());
    item->trigger();
    QCOMPARE(files_.ReadIniValue("Sigilcraft", "compact", settings_), std::string("no"));
    // Back to a code for every glyph: 25 times three characters.
    QCOMPARE(Text("Text2").size(), 75);
  }

  // The stored choice is read when the window opens.
  void compactCodesFollowTheSettingsFile() {
    QVERIFY(!files_.WriteIniValue("Sigilcraft", "compact", "yes", settings_));
    // init() has already opened a window with the earlier setting, so a second one is needed to
    // read the new value.
    Open();
    for (int i = 0; i < 25; ++i) Pick(65);
    QCOMPARE(Text("Text2"), QStringLiteral("^7") + QString(25, QLatin1Char('A')));
    QCOMPARE(row_->verdict(), QStringLiteral("fits: 29 of 35 bytes with the closing ^7"));
    window_->controller().SetColorCodes(sigil::ColorCodes::kEveryGlyph);
    QCOMPARE(Text("Text2").size(), 75);
    QVERIFY(row_->warning());
  }

 private:
  // Also called in the middle of a test: it replaces the window and then both pointers, which
  // would otherwise point into the destroyed one.
  void Open() {
    window_ = std::make_unique<MainWindow>(sigil::ui::MainWindowServices{
        messages_, sheets_, dialogs_, clipboard_, DataDir(), &files_});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    grid_ = window_->findChild<sigil::ui::CharGrid*>(QStringLiteral("CharMap"));
    row_ = window_->findChild<InGameRow*>(QStringLiteral("InGameRow"));
    QVERIFY(grid_ && row_);
  }

  void Pick(int cell) { QTest::mouseClick(grid_, Qt::LeftButton, {}, CellCentre(cell)); }

  QString Text(const char* name) { return sigil::testing::ShownText(*window_, name); }

  QTemporaryDir folder_;
  std::string settings_ = folder_.filePath("sgc.ini").toStdString();
  sigil::testing::TestFiles files_{settings_};
  sigil::testing::EventLog log_;
  sigil::testing::FakeMessages messages_{log_};
  sigil::platform::QtSheetLoader sheets_;
  sigil::testing::FakeFileDialogs dialogs_;
  sigil::platform::QtClipboard clipboard_;
  // Declared after the services it is given, so it is destroyed before them.
  std::unique_ptr<MainWindow> window_;
  sigil::ui::CharGrid* grid_ = nullptr;
  InGameRow* row_ = nullptr;
};

QTEST_MAIN(InGameRowTest)
#include "in_game_row_test.moc"
