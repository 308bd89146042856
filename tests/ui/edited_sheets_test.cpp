// SPDX-License-Identifier: MIT
// The shipped sheets are plain files beside the program, meant to be edited:
// what the grid shows is the picture as it is now, whatever precomposed twin
// the build left beside it.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/main_fakes.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_sheet_loader.h"
#include "support/widget_test_support.h"
#include "ui/main/char_grid.h"
#include "ui/main/main_window.h"

using sigil::testing::DataDir;

class EditedSheetsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // A data folder of the program's own, with the build's sheets and twins.
    data_ = std::make_unique<QTemporaryDir>();
    messages_ = std::make_unique<sigil::testing::FakeMessages>();
    const QDir built(QString::fromStdString(DataDir()));
    for (const char* folder : {"q3a", "pictures"}) {
      QVERIFY(QDir(data_->path()).mkpath(QLatin1String(folder)));
      for (const QString& name :
           QDir(built.filePath(QLatin1String(folder))).entryList(QDir::Files)) {
        const QString relative = QLatin1String(folder) + QLatin1Char('/') + name;
        QVERIFY(QFile::copy(built.filePath(relative), data_->filePath(relative)));
      }
    }
    QVERIFY(QFile::exists(data_->filePath(QStringLiteral("q3a/q3-white.pix"))));
  }

  void cleanup() { window_.reset(); }

  void aRedrawnSheetShowsItsNewArt() {
    // Another drawing of the same sheet: the red one, in the white one's place.
    const QString white = data_->filePath(QStringLiteral("q3a/q3-white.gif"));
    const QString red = data_->filePath(QStringLiteral("q3a/q3-red.gif"));
    QVERIFY(QFile::remove(white));
    QVERIFY(QFile::copy(red, white));
    const sigil::FailureOr<sigil::CharSheet> redrawn =
        sigil::platform::QtSheetLoader().Load(white.toStdString());
    QVERIFY(redrawn.ok());

    Start();
    QVERIFY(messages_->shown.empty());
    const QImage shown =
        window_->findChild<sigil::ui::CharGrid*>(QStringLiteral("CharMap"))->image();
    QCOMPARE(shown, sigil::ui::SheetImage(redrawn.value()));
  }

  void aDeletedSheetIsReportedOnce() {
    QVERIFY(QFile::remove(data_->filePath(QStringLiteral("q3a/q3-white.gif"))));
    Start();
    QCOMPARE(messages_->shown.size(), std::size_t{1});
    const std::string& text = messages_->shown[0].text;
    QVERIFY2(text.find("q3a/q3-white.gif") != std::string::npos, text.c_str());
    QVERIFY2(text.find("does not exist") != std::string::npos, text.c_str());
    // Typing and the in-game row look for the sheet again, quietly.
    auto* grid = window_->findChild<sigil::ui::CharGrid*>(QStringLiteral("CharMap"));
    QTest::keyClicks(grid, QStringLiteral("ab"));
    QCOMPARE(messages_->shown.size(), std::size_t{1});
    QCOMPARE(grid->image(), sigil::ui::SheetImage(sigil::CharSheet()));  // an empty grid
  }

 private:
  void Start() {
    const std::string data_dir = data_->path().toStdString();
    sheets_ = std::make_unique<sigil::platform::QtSheetLoader>(data_dir);
    window_ = std::make_unique<sigil::ui::MainWindow>(
        sigil::ui::MainWindowServices{*messages_, *sheets_, dialogs_, clipboard_, data_dir});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  std::unique_ptr<QTemporaryDir> data_;
  std::unique_ptr<sigil::testing::FakeMessages> messages_;
  std::unique_ptr<sigil::platform::QtSheetLoader> sheets_;
  sigil::testing::FakeFileDialogs dialogs_;
  sigil::platform::QtClipboard clipboard_;
  std::unique_ptr<sigil::ui::MainWindow> window_;
};

QTEST_MAIN(EditedSheetsTest)
#include "edited_sheets_test.moc"
