// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/main_fakes.h"
#include "app/save_fakes.h"
#include "platform/qt/qt_folder_browser.h"
#include "support/temp_folder.h"
#include "ui/dialogs/configure_dialog.h"

using sigil::testing_support::ReadBytes;
using sigil::testing_support::WriteBytes;
using sigil::ui::ConfigureDialog;

namespace {

// Answers the folder chooser that opens next: picks `folder`, or cancels when
// it is empty. Records the chooser's title.
void AnswerFolderChooser(const QString& folder, QString* title) {
  // The chooser blocks its caller in a modal event loop, and this timer fires inside that loop.
  // Call the function before the click that opens the chooser; `title` must stay alive until the
  // click returns.
  QTimer::singleShot(0, [folder, title] {
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // With no chooser open the title stays as it was, which a test sees when it compares it.
    if (!chooser) return;
    *title = chooser->windowTitle();
    if (folder.isEmpty()) {
      chooser->reject();
      return;
    }
    chooser->setDirectory(folder);
    // accept() is protected in QFileDialog but public in QDialog. The cast only makes the call
    // legal; being virtual, it still runs the file dialog's own version.
    static_cast<QDialog*>(chooser)->accept();
  });
}

}  // namespace

// Checks the folder settings dialog against a real settings file in a temporary folder, with
// messages recorded instead of shown. Each test prepares the file first and then calls Open().
class ConfigureDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(temp_.isValid());
    // Only the path is set here. No settings file exists until a test writes one or the dialog
    // saves.
    settings_ = temp_.filePath(QStringLiteral("sgc.ini")).toStdString();
    files_ = std::make_unique<sigil::testing::TestFiles>(settings_);
    messages_ = std::make_unique<sigil::testing::FakeMessages>();
    done_ = 0;
  }

  void cleanup() {
    // The dialog goes first because it was given references to the files and messages that the
    // next init() replaces.
    dialog_.reset();
    // One temporary folder serves all the tests, so it is emptied and made again. The removal is
    // recursive because a test may leave folders in it, even one at the settings path.
    QDir(temp_.path()).removeRecursively();
    QDir().mkpath(temp_.path());
  }

  void looksAsDesigned() {
    Open();
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("Configure"));
    // A row for each game: Quake III, Quake, OpenArena, ET's profile, Xonotic,
    // Jedi Academy, Jedi Outcast, Urban Terror and Warfork.
    QCOMPARE(dialog_->size(), QSize(429, 468));
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    QCOMPARE(dialog_->minimumSize(), dialog_->maximumSize());
    QVERIFY(!(dialog_->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(dialog_->windowFlags() & Qt::WindowMaximizeButtonHint));

    const auto frame = [&](const char* name) {
      return dialog_->findChild<QGroupBox*>(QLatin1String(name));
    };
    // The space at the end of this title is part of the expected text.
    QCOMPARE(frame("Frame1")->title(), QStringLiteral("Path to Quake3/baseq3 Folder "));
    QCOMPARE(frame("Frame1")->geometry(), QRect(8, 0, 409, 41));
    QCOMPARE(frame("Frame2")->title(), QStringLiteral("Path to Quake/Id1 Folder"));
    // The frames are 48 pixels apart, so frame n has its top at 48 * (n - 1): 48 for Frame2, 384
    // for Frame9.
    QCOMPARE(frame("Frame2")->geometry(), QRect(8, 48, 409, 41));
    QCOMPARE(frame("Frame3")->title(),
             QStringLiteral("Path to OpenArena Folder (the one holding baseoa)"));
    QCOMPARE(frame("Frame3")->geometry(), QRect(8, 96, 409, 41));
    QCOMPARE(frame("Frame4")->title(),
             QStringLiteral("Path to ET Profile Folder (etmain/profiles/<profile>)"));
    QCOMPARE(frame("Frame4")->geometry(), QRect(8, 144, 409, 41));
    QCOMPARE(frame("Frame5")->title(),
             QStringLiteral("Path to Xonotic Data Folder (.xonotic/data)"));
    QCOMPARE(frame("Frame5")->geometry(), QRect(8, 192, 409, 41));
    QCOMPARE(frame("Frame6")->title(), QStringLiteral("Path to Jedi Academy Folder (openjk/base)"));
    QCOMPARE(frame("Frame6")->geometry(), QRect(8, 240, 409, 41));
    QCOMPARE(frame("Frame7")->title(), QStringLiteral("Path to Jedi Outcast Folder (jk2mv/base)"));
    QCOMPARE(frame("Frame7")->geometry(), QRect(8, 288, 409, 41));
    QCOMPARE(frame("Frame8")->title(), QStringLiteral("Path to Urban Terror Folder"));
    QCOMPARE(frame("Frame8")->geometry(), QRect(8, 336, 409, 41));
    QCOMPARE(frame("Frame9")->title(),
             QStringLiteral("Path to Warfork Folder (the one holding basewf)"));
    QCOMPARE(frame("Frame9")->geometry(), QRect(8, 384, 409, 41));
    for (const char* name :
         {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"}) {
      auto* box = dialog_->findChild<QLineEdit*>(QLatin1String(name));
      QVERIFY(box->isReadOnly());
      // Geometry is relative to the parent, so one rectangle fits all nine boxes, each inside its
      // own frame.
      QCOMPARE(box->geometry(), QRect(8, 16, 321, 19));
    }
    // The equal rectangles above cannot tell whether two boxes have swapped frames; the parents
    // can.
    QCOMPARE(Box("Text1")->parentWidget(), frame("Frame1"));
    QCOMPARE(Box("Text2")->parentWidget(), frame("Frame2"));

    struct Expected {
      const char* name;
      const char* caption;
      QRect geometry;
    };
    // The numbers do not follow the rows: Command1 and Command4 to Command11 browse, while
    // Command2 saves and Command3 cancels. The browse buttons sit inside frames, so they share a
    // rectangle; the last two are placed in the dialog itself.
    for (const Expected& e : {Expected{"Command1", "Browse...", QRect(336, 16, 65, 17)},
                              Expected{"Command4", "Browse...", QRect(336, 16, 65, 17)},
                              Expected{"Command5", "Browse...", QRect(336, 16, 65, 17)},
                              Expected{"Command6", "Browse...", QRect(336, 16, 65, 17)},
                              Expected{"Command7", "Browse...", QRect(336, 16, 65, 17)},
                              Expected{"Command8", "Browse...", QRect(336, 16, 65, 17)},
                              Expected{"Command9", "Browse...", QRect(336, 16, 65, 17)},
                              Expected{"Command10", "Browse...", QRect(336, 16, 65, 17)},
                              Expected{"Command11", "Browse...", QRect(336, 16, 65, 17)},
                              Expected{"Command2", "Save...", QRect(288, 448, 65, 17)},
                              Expected{"Command3", "Cancel", QRect(360, 448, 65, 17)}}) {
      QPushButton* button = Button(e.name);
      // The name is passed as the message, so a failure tells which button is missing.
      QVERIFY2(button, e.name);
      QCOMPARE(button->text(), QString::fromUtf8(e.caption));
      QCOMPARE(button->geometry(), e.geometry);
      // A QPushButton in a dialog is an auto-default button unless told otherwise, and Enter would
      // then press it.
      QVERIFY(!button->autoDefault() && !button->isDefault());
    }
    auto* note = dialog_->findChild<QLabel*>(QStringLiteral("Label1"));
    QCOMPARE(
        note->text(),
        QStringLiteral("NOTE: If you don't have one of these games, just leave that field blank."));
    QCOMPARE(note->geometry(), QRect(8, 432, 409, 17));

    // Esc and Enter do nothing special.
    QTest::keyClick(dialog_.get(), Qt::Key_Escape);
    QTest::keyClick(dialog_.get(), Qt::Key_Return);
    QVERIFY(dialog_->isVisible());
    // Staying visible is not enough: neither key may report the dialog as finished either.
    QCOMPARE(done_, 0);
  }

  void loadShowsTheRecordedFolders() {
    // The file has to be there before Open(), as the boxes are filled from it when the dialog
    // comes up.
    WriteBytes(settings_,
               "[Sigilcraft]\r\nq3config=/games/q3/baseq3\r\nq1config=/games/quake/id1\r\n");
    Open();
    QCOMPARE(Box("Text1")->text(), QStringLiteral("/games/q3/baseq3"));
    QCOMPARE(Box("Text2")->text(), QStringLiteral("/games/quake/id1"));
  }

  void browseFillsABoxCancelEmptiesItAndSaveRecordsBoth() {
    WriteBytes(settings_, "[Sigilcraft]\r\nfirst=no\r\nq1config=/games/quake/id1\r\n");
    const QString baseq3 = temp_.filePath(QStringLiteral("Quake III/baseq3"));
    // The folder must exist for the chooser to be able to enter and accept it.
    QVERIFY(QDir().mkpath(baseq3));
    Open();

    QString title;
    // The answer is queued before the click, since the click does not return until the chooser has
    // closed.
    AnswerFolderChooser(baseq3, &title);
    QTest::mouseClick(Button("Command1"), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Please select a folder."));
    QCOMPARE(Box("Text1")->text(), baseq3);

    // Cleared so that the second comparison cannot pass on the title left by the first chooser.
    title.clear();
    AnswerFolderChooser(QString(), &title);
    QTest::mouseClick(Button("Command4"), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Please select a folder."));
    // Cancelling the chooser empties the box; it does not keep the folder that was recorded.
    QCOMPARE(Box("Text2")->text(), QString());

    QTest::mouseClick(Button("Command2"), Qt::LeftButton);
    QCOMPARE(done_, 1);
    // Saving edits the file in place: `first` is untouched, `q1config` keeps its line but loses
    // its value, and `q3config`, new to the file, is added at the end. The boxes that were blank
    // all along add no lines.
    QCOMPARE(ReadBytes(settings_),
             "[Sigilcraft]\r\nfirst=no\r\nq1config=\r\nq3config=" + baseq3.toStdString() + "\r\n");
    QVERIFY(messages_->shown.empty());
  }

  void cancelWritesNothing() {
    const std::string before = "[Sigilcraft]\r\nq3config=/old\r\n";
    WriteBytes(settings_, before);
    Open();
    QString title;
    // Cancelling the chooser empties the first box, so the dialog holds a change that its own
    // Cancel button must drop.
    AnswerFolderChooser(QString(), &title);
    QTest::mouseClick(Button("Command1"), Qt::LeftButton);
    QCOMPARE(Box("Text1")->text(), QString());

    QTest::mouseClick(Button("Command3"), Qt::LeftButton);
    QCOMPARE(done_, 1);
    // The bytes are compared, so even rewriting the same settings with other line ends would fail.
    QCOMPARE(ReadBytes(settings_), before);
  }

  void failedSaveSaysWhyAndStaysOpen() {
    QVERIFY(QDir().mkpath(QString::fromStdString(settings_)));  // a folder in the file's place
    Open();
    QTest::mouseClick(Button("Command2"), Qt::LeftButton);
    // on_done is not called after a failed save, so the user can try again or cancel.
    QCOMPARE(done_, 0);
    QVERIFY(dialog_->isVisible());
    QCOMPARE(messages_->shown.size(), size_t{1});
    // The message gives the outcome first and the reason after a carriage return.
    QCOMPARE(messages_->shown[0].text, "The folders were not saved.\rCould not read \"" +
                                           settings_ + "\": it is a folder, not a file.");
  }

 private:
  void Open() {
    dialog_ = std::make_unique<ConfigureDialog>(
        sigil::ui::ConfigureDialogServices{*files_, browser_, *messages_});
    // The dialog takes the browser at construction, so the browser can be given its parent only
    // once the dialog exists.
    browser_.set_parent(dialog_.get());
    dialog_->on_done = [this] { ++done_; };
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
  }
  // Finds a box by object name; the result is null when there is none of that name.
  QLineEdit* Box(const char* name) { return dialog_->findChild<QLineEdit*>(QLatin1String(name)); }
  QPushButton* Button(const char* name) {
    return dialog_->findChild<QPushButton*>(QLatin1String(name));
  }

  QTemporaryDir temp_;
  std::string settings_;
  std::unique_ptr<sigil::testing::TestFiles> files_;
  std::unique_ptr<sigil::testing::FakeMessages> messages_;
  // Qt's own chooser is asked for because AnswerFolderChooser can drive only a QFileDialog it
  // finds as the active modal widget.
  sigil::platform::QtFolderBrowser browser_{nullptr, sigil::platform::DialogStyle::kQt};
  // Declared after what it refers to, so it is destroyed before them.
  std::unique_ptr<ConfigureDialog> dialog_;
  int done_ = 0;
};

QTEST_MAIN(ConfigureDialogTest)
#include "configure_dialog_test.moc"
