// SPDX-License-Identifier: MIT
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "app/design_fakes.h"
#include "app/design_library.h"
#include "app/main_fakes.h"
#include "app/save_fakes.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_sheet_loader.h"
#include "support/widget_test_support.h"
#include "ui/dialogs/name_library.h"
#include "ui/main/main_window.h"

namespace {

using sigil::testing::DataDir;

void WriteFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string Design(const std::string& mode, const std::string& lines) {
  return "sigilcraft-design 1\nmode " + mode + "\n" + lines + "end\n";
}

}  // namespace

class NameLibraryTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    library_ = folder_->filePath(QStringLiteral("names"));
    QVERIFY(QDir().mkpath(library_));
    WriteFile(library_ + "/red.sigil", Design("Q3A", "slot 1 82 1\nslot 2 101 1\n"));
    WriteFile(library_ + "/teal.sigil", Design("Xonotic", "slot 1 84 x0ff\n"));
    WriteFile(library_ + "/plain.sigil", Design("Quake2", "slot 1 80\n"));
    designs_ = std::make_unique<sigil::testing::TestDesignFiles>(library_.toStdString());
    files_ = std::make_unique<sigil::testing::TestFiles>(
        folder_->filePath(QStringLiteral("sgc.ini")).toStdString());
    messages_.shown.clear();
    messages_.asked.clear();
    sigil::ui::MainWindowServices services{messages_,  sheets_,   dialogs_,
                                           clipboard_, DataDir(), files_.get()};
    services.designs = designs_.get();
    window_ = std::make_unique<sigil::ui::MainWindow>(services);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() {
    window_.reset();
    folder_.reset();
  }

  // Ctrl+L opens the window on the library folder's designs, each drawn as
  // the game draws it, with its file name and mode.
  void listsEachDesignInItsGamesFontAndColours() {
    QTest::keyClick(window_.get(), Qt::Key_L, Qt::ControlModifier);
    sigil::ui::NameLibraryWindow* library = window_->name_library();
    QVERIFY(library != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(library));
    QListView* list = library->list();
    QCOMPARE(list->model()->rowCount(), 3);
    QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("plain.sigil"));
    QCOMPARE(list->model()->index(1, 0).data(sigil::ui::LibraryModel::kModeRole).toString(),
             QStringLiteral("Quake3: Arena/Q3Demo"));

    const QImage shown = list->viewport()->grab().toImage();
    sigil::app::ColorSheets& sheets = window_->controller().color_sheets();
    for (int row = 0; row < 3; ++row) {
      const QModelIndex index = list->model()->index(row, 0);
      const auto source =
          static_cast<const QSortFilterProxyModel*>(list->model())->mapToSource(index);
      const sigil::Design* design = library->model().library().design(source.row());
      QVERIFY(design != nullptr);
      const std::vector<sigil::Glyph> glyphs = sigil::app::DesignGlyphs(*design, sheets);
      const QPoint origin = list->visualRect(index).topLeft() + QPoint(8, 8);
      int lit = 0;
      for (std::size_t g = 0; g < glyphs.size(); ++g) {
        for (int y = 0; y < sigil::kGlyphSize; ++y) {
          for (int x = 0; x < sigil::kGlyphSize; ++x) {
            const QRgb expected = glyphs[g].At(x, y);
            const QRgb pixel =
                shown.pixel(origin + QPoint(static_cast<int>(g) * sigil::kGlyphSize + x, y));
            if (qAlpha(expected) == 255) QCOMPARE(pixel, expected);
            lit += qAlpha(expected) == 255 && (expected & 0xFFFFFF) != 0;
          }
        }
      }
      QVERIFY2(lit > 0, "the row's name shows no lit pixel");
    }
    // Teal in Xonotic: the glyph's lit pixels are the "^x0ff" tint of white.
    const sigil::Design* teal = library->model().library().design(2);
    QVERIFY(teal != nullptr);
    QCOMPARE(teal->glyphs[0].color, sigil::kRgbColor + 0x0FF);
  }

  void filterNarrowsByNameOrMode() {
    QTest::keyClick(window_.get(), Qt::Key_L, Qt::ControlModifier);
    sigil::ui::NameLibraryWindow* library = window_->name_library();
    QTest::keyClicks(library->filter_box(), QStringLiteral("XON"));
    QCOMPARE(library->list()->model()->rowCount(), 1);
    QCOMPARE(library->list()->model()->index(0, 0).data().toString(), QStringLiteral("teal.sigil"));
    library->filter_box()->setText(QStringLiteral("arena"));  // by its mode only
    QStringList names;
    for (int row = 0; row < library->list()->model()->rowCount(); ++row) {
      names << library->list()->model()->index(row, 0).data().toString();
    }
    QCOMPARE(names, QStringList{QStringLiteral("red.sigil")});
    library->filter_box()->clear();
    QCOMPARE(library->list()->model()->rowCount(), 3);
  }

  void enterAndDoubleClickOpenTheDesign() {
    QTest::keyClick(window_.get(), Qt::Key_L, Qt::ControlModifier);
    sigil::ui::NameLibraryWindow* library = window_->name_library();
    QListView* list = library->list();
    library->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(library));
    list->setFocus();
    list->setCurrentIndex(list->model()->index(1, 0));  // red.sigil
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(window_->controller().strip().raw_source(), std::string("^1R^1e"));

    list->setCurrentIndex(list->model()->index(2, 0));  // teal.sigil
    const QPoint centre = list->visualRect(list->currentIndex()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(window_->controller().strip().raw_source(), std::string("^x0FFT"));
    QVERIFY(messages_.shown.empty());
  }

  void deleteAsksFirstAndF2Renames() {
    QTest::keyClick(window_.get(), Qt::Key_L, Qt::ControlModifier);
    sigil::ui::NameLibraryWindow* library = window_->name_library();
    QListView* list = library->list();
    library->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(library));
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));  // plain.sigil

    messages_.answer_yes = false;
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(messages_.asked.size(), std::size_t{1});
    QCOMPARE(messages_.asked[0].text,
             std::string("Remove the design \"plain.sigil\" from the library?"));
    QVERIFY(QFile::exists(library_ + "/plain.sigil"));
    QCOMPARE(list->model()->rowCount(), 3);
    messages_.answer_yes = true;
    QTest::keyClick(list, Qt::Key_Delete);
    QVERIFY(!QFile::exists(library_ + "/plain.sigil"));
    QCOMPARE(list->model()->rowCount(), 2);

    list->setCurrentIndex(list->model()->index(0, 0));  // red.sigil
    QTest::keyClick(list, Qt::Key_F2);
    auto* editor = list->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor != nullptr);
    editor->setText(QStringLiteral("crimson"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor's text is committed once back in the loop
    QVERIFY(QFile::exists(library_ + "/crimson.sigil"));
    QVERIFY(!QFile::exists(library_ + "/red.sigil"));
    QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("crimson.sigil"));
    QVERIFY(messages_.shown.empty());
  }

  // A thousand designs: opening the window reads only the rows in view.
  void aLargeLibraryReadsOnlyTheRowsShown() {
    for (int i = 0; i < 1000; ++i) {
      WriteFile(library_ + QStringLiteral("/n%1.sigil").arg(i, 4, 10, QLatin1Char('0')),
                Design("Q3A", "slot 1 65 1\n"));
    }
    designs_->reads = 0;
    QTest::keyClick(window_.get(), Qt::Key_L, Qt::ControlModifier);
    sigil::ui::NameLibraryWindow* library = window_->name_library();
    QVERIFY(QTest::qWaitForWindowExposed(library));
    library->list()->viewport()->grab();
    QCOMPARE(library->list()->model()->rowCount(), 1003);
    QVERIFY2(designs_->reads > 0 && designs_->reads < 40,
             qPrintable(QString::number(designs_->reads)));
  }

  // Drops on the main window: a design opens; anything else is refused.
  void aDroppedDesignOpensAndAPictureIsRefused() {
    const auto drop = [this](const QString& path) {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(path)});
      QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
      QCoreApplication::sendEvent(window_.get(), &enter);
      QVERIFY(enter.isAccepted());
      QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
      QCoreApplication::sendEvent(window_.get(), &event);
    };
    drop(library_ + "/red.sigil");
    QCOMPARE(window_->controller().strip().raw_source(), std::string("^1R^1e"));
    QVERIFY(messages_.shown.empty());
    WriteFile(library_ + "/x.png", "\x89PNG");
    drop(library_ + "/x.png");
    QCOMPARE(messages_.shown.size(), std::size_t{1});
    QCOMPARE(messages_.shown[0].text, std::string(sigil::app::kDropRefused));
    QCOMPARE(window_->controller().strip().raw_source(), std::string("^1R^1e"));
  }

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  QString library_;
  sigil::testing::FakeMessages messages_;
  sigil::platform::QtSheetLoader sheets_;
  sigil::testing::FakeFileDialogs dialogs_;
  sigil::platform::QtClipboard clipboard_;
  std::unique_ptr<sigil::testing::TestDesignFiles> designs_;
  std::unique_ptr<sigil::testing::TestFiles> files_;
  std::unique_ptr<sigil::ui::MainWindow> window_;
};

QTEST_MAIN(NameLibraryTest)
#include "name_library_test.moc"
