// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/main_fakes.h"
#include "support/absent_system_info.h"
#include "ui/dialogs/about_dialog.h"

using sigil::ui::AboutBoxKeeper;
using sigil::ui::AboutDialog;

// Builds the About box on fakes that record what it shows and starts, and compares its layout,
// texts and pixels with fixed values. The tests that are about the box alone create it directly,
// while the last goes through AboutBoxKeeper, which decides whether Show makes a box or returns
// the open one. The fakes stand before the box or keeper in each test, so they outlive the object
// that uses them. Qt Test runs each private slot as a test, so the helper OpenBoxes sits in a
// plain private section.
class AboutDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void ShowsTheControlsInTheirPlaces() {
    sigil::testing::FakeMessages messages;
    sigil::testing::AbsentSystemInfo none;
    AboutDialog box(none, messages, "/nowhere");
    QCOMPARE(box.objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(box.windowTitle(), QStringLiteral("About Sigilcraft G2"));
    QCOMPARE(box.size(), QSize(382, 237));
    // Equal minimum and maximum sizes are what keep the user from resizing the box.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QVERIFY(!box.isModal());
    QVERIFY(!(box.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(box.windowFlags() & Qt::WindowMaximizeButtonHint));

    struct Expected {
      const char* name;
      QString text;
      QRect geometry;
      qreal points;
      bool bold;
    };
    // The disclaimer's empty text means "not compared in the loop"; a phrase from it is looked for
    // after the loop instead.
    const Expected labels[] = {
        {"lblTitle", "Sigilcraft", {56, 16, 314, 32}, 24, true},
        {"lblVersion", "G2 v6.0", {70, 52, 259, 29}, 12, true},
        {"lblDescription",
         "Sigilcraft, the #1 used tool for creating funnames for todays hottest applications and "
         "games.",
         {70, 75, 259, 78},
         9.75,
         true},
        {"lblDisclaimer", "", {16, 175, 258, 55}, 8, false},
    };
    for (const Expected& e : labels) {
      auto* label = box.findChild<QLabel*>(QLatin1String(e.name));
      // Prints the label's name when it is missing; the pointer is used right after, so the test
      // has to stop here.
      QVERIFY2(label, e.name);
      if (!e.text.isEmpty()) QCOMPARE(label->text(), e.text);
      // Same place and width; a taller stand-in font may make it taller.
      QCOMPARE(label->pos(), e.geometry.topLeft());
      QCOMPARE(label->width(), e.geometry.width());
      QVERIFY(label->height() >= e.geometry.height());
      // At least one line of the label's own font must fit, or its letters would be cut off.
      QVERIFY(label->height() >= QFontMetrics(label->font()).height());
      QCOMPARE(label->font().pointSizeF(), e.points);
      QCOMPARE(label->font().bold(), e.bold);
    }
    QVERIFY(box.findChild<QLabel*>("lblDisclaimer")->text().contains("Quillmoor Software"));

    auto* ok = box.findChild<QPushButton*>("cmdOK");
    auto* sys_info = box.findChild<QPushButton*>("cmdSysInfo");
    QVERIFY(ok && sys_info);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(ok->geometry(), QRect(280, 175, 100, 23));
    QVERIFY(ok->isDefault());
    QCOMPARE(sys_info->text(), QStringLiteral("&System Info..."));
    QCOMPARE(sys_info->geometry(), QRect(280, 205, 99, 23));

    // The etched rule: grey over white, across the box under the description.
    auto* grey = box.findChild<QFrame*>("Line1_1");
    auto* white = box.findChild<QFrame*>("Line1_0");
    QVERIFY(grey && white);
    // Both frames start at row 168. The white one is two rows high, so the one-row grey frame has
    // to lie on top for row 168 to be grey and row 169 white. Geometry alone would not show a
    // swapped stacking order; the two pixels read from the grab do.
    QCOMPARE(grey->geometry(), QRect(8, 168, 371, 1));
    QCOMPARE(white->geometry(), QRect(8, 168, 370, 2));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QImage shot = box.grab().toImage();
    QCOMPARE(shot.pixelColor(100, 168), QColor(0x80, 0x80, 0x80));
    QCOMPARE(shot.pixelColor(100, 169), QColor(Qt::white));

    // Without the picture the icon stays empty.
    auto* icon = box.findChild<QLabel*>("picIcon");
    QVERIFY(icon);
    QVERIFY(icon->pixmap().isNull());
  }

  void ShowsTheIconFromTheDataFolder() {
    QTemporaryDir data;
    QVERIFY(QDir(data.path()).mkpath("pictures"));
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // Saved before the box is built: the box is never shown here, so the icon has to be in place
    // once the constructor is done.
    QVERIFY(picture.save(data.filePath("pictures/about-icon.png")));
    sigil::testing::FakeMessages messages;
    sigil::testing::AbsentSystemInfo none;
    AboutDialog box(none, messages, data.path().toStdString());
    auto* icon = box.findChild<QLabel*>("picIcon");
    QCOMPARE(icon->pos(), QPoint(8, 16));
    QCOMPARE(icon->size(), QSize(32, 32));
    QCOMPARE(icon->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
  }

  void SystemInfoWithoutAToolSaysSo() {
    sigil::testing::FakeMessages messages;
    sigil::testing::AbsentSystemInfo none;
    AboutDialog box(none, messages, "/nowhere");
    box.show();
    QTest::mouseClick(box.findChild<QPushButton*>("cmdSysInfo"), Qt::LeftButton);
    // One click makes one attempt to start the tool, and its failure gives one message, not a
    // repeated one.
    QCOMPARE(none.starts, 1);
    QCOMPARE(messages.shown.size(), size_t{1});
    QCOMPARE(messages.shown[0].text, std::string("System Information Is Unavailable At This Time"));
    QCOMPARE(messages.shown[0].caption, std::string("Sigilcraft G2"));
    QVERIFY(box.isVisible());
  }

  void OnlyOneBoxAndEnterEscOrOkCloseIt() {
    sigil::testing::FakeMessages messages;
    sigil::testing::AbsentSystemInfo none;
    QWidget main_window;
    main_window.show();
    AboutBoxKeeper keeper(none, messages, "/nowhere");

    AboutDialog* first = keeper.Show();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QCOMPARE(keeper.Show(), first);  // choosing About again: the same box
    // Counted over the whole application, to catch a second box that the keeper opened but did not
    // return.
    QCOMPARE(OpenBoxes(), 1);
    QVERIFY(main_window.isEnabled());  // the main window stays usable
    QVERIFY(!QApplication::activeModalWidget());

    // Each lambda has a type of its own; std::function gives them a common one, so that one loop
    // can run all three ways of closing.
    const std::function<void(AboutDialog*)> closers[] = {
        [](AboutDialog* box) { QTest::keyClick(box, Qt::Key_Return); },
        [](AboutDialog* box) { QTest::keyClick(box, Qt::Key_Escape); },
        [](AboutDialog* box) {
          QTest::mouseClick(box->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        },
    };
    for (const auto& close : closers) {
      // The first round gets the box still open from above; the later ones have to bring it back
      // after a close.
      AboutDialog* box = keeper.Show();
      QVERIFY(box->isVisible());
      close(box);
      // Asks the keeper again instead of using `box`, which may be gone once closed. A null box
      // and a hidden one both count as closed, and the wait lets pending events finish the job.
      QTRY_VERIFY(!keeper.box() || !keeper.box()->isVisible());
    }
    AboutDialog* again = keeper.Show();
    QVERIFY(again->isVisible());
    QCOMPARE(OpenBoxes(), 1);
  }

 private:
  // Hidden boxes are left out, so a closed box that still exists does not count as open.
  static int OpenBoxes() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (dynamic_cast<AboutDialog*>(widget) != nullptr && widget->isVisible()) ++count;
    }
    return count;
  }
};

QTEST_MAIN(AboutDialogTest)
#include "about_dialog_test.moc"
