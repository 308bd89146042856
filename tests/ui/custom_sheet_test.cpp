// SPDX-License-Identifier: MIT
// A user's own console font, picked through the mod mode's open dialog.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/main_fakes.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_sheet_loader.h"
#include "ui/main/char_grid.h"
#include "ui/main/main_window.h"
#include "ui/main/strip_view.h"

// Follows one font from a file on disk through the open dialog into the grid, and from there, by
// clicks, into the strip.
class CustomSheetTest : public QObject {
  Q_OBJECT

 private slots:
  void pickedGlyphEqualsTheGridCellOfASmallSheet() {
    // Quake's own 128 x 128 layout: 8 x 8 pixel cells, each with its own pattern.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("conchars.bmp"));
    QImage font(128, 128, QImage::Format_RGB32);
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 128; ++x) {
        // Cells are numbered along the rows, 16 to a row: pixel (9, 17) lies in column 1 of row 2,
        // which is cell 33.
        const int cell = (y / 8) * 16 + x / 8;
        // The red value is the cell number itself, so no two cells share a colour and a glyph
        // taken from the wrong cell cannot match.
        font.setPixel(x, y,
                      ((x % 8) * (y % 8) + cell) % 3 ? qRgb(cell, 255 - cell, 40) : qRgb(0, 0, 0));
      }
    }
    // BMP stores the pixels without loss, which the exact comparisons below depend on.
    QVERIFY(font.save(path, "BMP"));

    sigil::testing::FakeMessages messages;
    sigil::platform::QtSheetLoader sheets;
    sigil::platform::QtFileDialogs dialogs(nullptr, sigil::platform::DialogStyle::kQt);
    sigil::platform::QtClipboard clipboard;
    sigil::ui::MainWindow window({messages, sheets, dialogs, clipboard,
                                  qEnvironmentVariable("SIGILCRAFT_TEST_DATA_DIR").toStdString()});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QString title;
    // Queued before the command is triggered, because trigger() returns only after the dialog
    // closes. That also keeps the captured locals alive while the timer uses them.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      title = dialog->windowTitle();
      dialog->selectFile(path);
      // Called through QDialog, where accept() is public.
      static_cast<QDialog*>(dialog)->accept();
    });
    window.action(sigil::app::ModeCommandOf(sigil::GameMode::kQuakeWorldMod))->trigger();
    QCOMPARE(title, QStringLiteral("Open"));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label7"))->text(),
             QStringLiteral("Mode: Quake (1)/QuakeWorld MOD"));

    auto* grid = window.findChild<sigil::ui::CharGrid*>(QStringLiteral("CharMap"));
    const QImage shown = grid->image();
    // The 128 pixel font is shown at twice its size, so each 8 pixel cell becomes 16.
    QCOMPARE(shown.size(), QSize(256, 256));
    // The first and last cells and two between them. Cell 65 is column 1 of row 4, with its origin
    // at (16, 64) in the grid and (8, 32) in the font.
    for (int cell : {0, 65, 200, 255}) {
      const QPoint origin(16 * (cell % 16), 16 * (cell / 16));
      QTest::mouseClick(grid, Qt::LeftButton, {}, origin + QPoint(8, 8));
      // A click moves the cursor on to the next slot, so the glyph just placed is one before it.
      const int slot = window.controller().strip().cursor_slot() - 1;
      // Slot `slot` (Picture4), painted by the strip.
      auto* strip = window.findChild<sigil::ui::StripView*>(QStringLiteral("Picture3"));
      QVERIFY(strip);
      QCOMPARE(strip->Shown(slot), shown.copy(QRect(origin, QSize(16, 16))));
      // And the grid shows the user's picture, doubled without smoothing.
      QCOMPARE(shown.pixel(origin + QPoint(5, 7)),
               font.pixel(origin.x() / 2 + 2, origin.y() / 2 + 3));
    }
    // Only messages that name the font fail the test; others are let through.
    for (const auto& message : messages.shown) {
      QVERIFY2(message.text.find("conchars") == std::string::npos, message.text.c_str());
    }
  }
};

QTEST_MAIN(CustomSheetTest)
#include "custom_sheet_test.moc"
