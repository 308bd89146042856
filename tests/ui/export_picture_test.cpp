// SPDX-License-Identifier: MIT
// File > Export name as picture in the window: the "Export Picture" dialog
// opens on 2x, the console's black and the game's shadow, and the PNG
// written holds the name as the in-game row draws it, at the size chosen,
// its transparency kept.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/main_fakes.h"
#include "app/save_fakes.h"
#include "app/share_commands.h"
#include "platform/qt/qt_clipboard.h"
#include "support/widget_test_support.h"
#include "ui/dialogs/export_picture_dialog.h"
#include "ui/main/char_grid.h"
#include "ui/main/main_window.h"

namespace {

using sigil::testing::CellCentre;
using sigil::testing::DataDir;
using sigil::ui::ExportPictureDialog;

}  // namespace

// Covers the export options on their own and then the whole way from the menu item to the PNG on
// disk, with the save dialog's answer prepared in advance.
class ExportPictureTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window_ = std::make_unique<sigil::ui::MainWindow>(sigil::ui::MainWindowServices{
        messages_, sheets_, dialogs_, clipboard_, DataDir(), &files_});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { window_.reset(); }

  void theDialogShowsAndReturnsTheOptions() {
    // The dialog is never shown: options() reads the controls, which the constructor has set. The
    // last argument tells whether the game draws a shadow.
    ExportPictureDialog dialog({3, sigil::PictureBackground::kTransparent, false}, true);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Export Picture"));
    QCOMPARE(dialog.options(),
             (sigil::PictureOptions{3, sigil::PictureBackground::kTransparent, false}));
    // The list of scales starts at 1x, so index 3 means 4x.
    dialog.findChild<QComboBox*>(QStringLiteral("PictureScale"))->setCurrentIndex(3);
    dialog.findChild<QRadioButton*>(QStringLiteral("PictureBlack"))->setChecked(true);
    dialog.findChild<QCheckBox*>(QStringLiteral("PictureShadow"))->setChecked(true);
    QCOMPARE(dialog.options(),
             (sigil::PictureOptions{4, sigil::PictureBackground::kConsoleBlack, true}));
    // A game without a shadow greys the choice.
    ExportPictureDialog plain(sigil::PictureOptions{}, false);
    QVERIFY(!plain.findChild<QCheckBox*>(QStringLiteral("PictureShadow"))->isEnabled());
  }

  void theFileMenuExportsAPngOfTheInGameRow() {
    auto* grid = window_->findChild<sigil::ui::CharGrid*>(QStringLiteral("CharMap"));
    // For these letters the cell number is the character code, so four clicks spell the name.
    for (int cell : {'N', 'a', 'm', 'e'})
      QTest::mouseClick(grid, Qt::LeftButton, {}, CellCentre(cell));
    const std::string path = folder_.filePath("name.png").toStdString();
    // The save dialog is a fake that hands back this path, so the answer must be waiting before
    // the menu item is triggered.
    dialogs_.save_answers = {sigil::platform::SavedFile{path, "name.png"}};
    bool seen = false;
    // Set up before the trigger, which blocks while the dialog is open. A failed comparison in
    // here leaves only the lambda, so `seen` stays false and the check after the trigger fails
    // too.
    OnDialog([&](ExportPictureDialog& dialog) {
      QCOMPARE(dialog.options(), sigil::PictureOptions{});  // 2x, black, the shadow
      // Index 2 is 3x, the scale used for the expected picture below.
      dialog.findChild<QComboBox*>(QStringLiteral("PictureScale"))->setCurrentIndex(2);
      dialog.findChild<QRadioButton*>(QStringLiteral("PictureTransparent"))->setChecked(true);
      seen = true;
      dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QAction* item = nullptr;
    // The item is looked up by object name, so a missing entry and a changed caption fail at
    // different checks.
    for (QAction* action : window_->file_menu()->actions()) {
      if (action->objectName() == QLatin1String("ExportPicture")) item = action;
    }
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Export name as &picture..."));
    item->trigger();
    QVERIFY(seen);
    QCOMPARE(dialogs_.save_requests.back().title, std::string("Export Picture"));

    const QImage written(QString::fromStdString(path));
    QVERIFY(!written.isNull());
    const sigil::Canvas expected = sigil::app::NamePicture(
        window_->controller(), {3, sigil::PictureBackground::kTransparent, true});
    // Four glyphs of 16 pixels plus 2 make 66, and at 3x that is 198 pixels.
    QCOMPARE(written.width(), (4 * 16 + 2) * 3);
    QCOMPARE(written.width(), expected.width);
    QCOMPARE(written.height(), expected.height);
    // A PNG may load in another pixel format. Converting it first lets colour and alpha be
    // compared as one ARGB value.
    const QImage argb = written.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
      for (int x = 0; x < argb.width(); ++x) {
        QCOMPARE(argb.pixel(x, y), expected.At(x, y));
      }
    }
    QCOMPARE(log_.back(), "message [Sigilcraft G2] Exported picture to: " + path);
  }

 private:
  static void OnDialog(std::function<void(ExportPictureDialog&)> act) {
    // The timer fires in the modal loop of the dialog that opens next, so this must be called
    // before the action that opens it.
    QTimer::singleShot(0, [act] {
      auto* dialog = dynamic_cast<ExportPictureDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      act(*dialog);
      // If `act` stopped early the dialog would still be open and the trigger would never return;
      // rejecting it lets the test go on and fail.
      if (dialog->isVisible()) dialog->reject();
    });
  }

  // The order of these members matters. The log, the folder and the settings path are each used to
  // initialise a member below them, and the window comes last so that it is destroyed before the
  // services it refers to.
  sigil::testing::EventLog log_;
  QTemporaryDir folder_;
  std::string settings_ = folder_.filePath("sgc.ini").toStdString();
  sigil::testing::TestFiles files_{settings_};
  sigil::testing::FakeSheetLoader sheets_;
  sigil::testing::FakeFileDialogs dialogs_;
  sigil::platform::QtClipboard clipboard_;
  sigil::testing::FakeMessages messages_{log_};
  std::unique_ptr<sigil::ui::MainWindow> window_;
};

QTEST_MAIN(ExportPictureTest)
#include "export_picture_test.moc"
