// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/save_commands.h"
#include "platform/qt/qt_file_dialogs.h"
#include "support/temp_folder.h"

// The Save Name dialog as the user meets it: the name-script request shown by
// Qt's own file dialog, driven by the test.
class SaveDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(temp_.isValid());
    qputenv("WinDir", temp_.path().toUtf8());
  }
  void cleanup() { qunsetenv("WinDir"); }

  void opensInWinDirWithTheCfgFilter() {
    QString title;
    QString directory;
    QStringList filters;
    QString name;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      title = dialog->windowTitle();
      directory = dialog->directory().absolutePath();
      filters = dialog->nameFilters();
      name = NameBox(dialog)->text();
      dialog->reject();
    });
    QVERIFY(!dialogs_.SaveFile(sigil::app::NameScriptSaveRequest()));
    QCOMPARE(title, QStringLiteral("Save As..."));
    QCOMPARE(directory, QDir(temp_.path()).absolutePath());
    QCOMPARE(filters.size(), 1);
    QVERIFY2(filters[0].startsWith(QStringLiteral("Configuration File (")), qPrintable(filters[0]));
    QVERIFY(filters[0].contains(QStringLiteral("*.Cfg")));
    // A native save dialog may append the first pattern's extension to a
    // typed name that does not end in exactly that text (Wine's does): the
    // lower-case one leads, so "name.cfg" stays "name.cfg".
    QVERIFY2(filters[0].startsWith(QStringLiteral("Configuration File (*.cfg ")),
             qPrintable(filters[0]));
    QCOMPARE(name, QStringLiteral("*.cfg"));
  }

  // The custom sheet's Open dialog starts with its pattern in the name box too.
  void theOpenDialogShowsItsPatternAsTheFirstName() {
    QString name;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      name = NameBox(dialog)->text();
      dialog->reject();
    });
    sigil::platform::OpenFileRequest request;
    request.filters = {{"Bitmaps (*.Bmp)", "*.bmp"}};
    request.initial_name = "*.bmp";
    QVERIFY(!dialogs_.OpenFile(request));
    QCOMPARE(name, QStringLiteral("*.bmp"));
  }

  // Accepting a pattern narrows the listing and keeps the dialog open: no
  // file named "*.txt" is chosen.
  void acceptingAPatternFiltersTheListingInsteadOfSaving() {
    for (const char* file : {"a.cfg", "b.txt", "c.CFG"}) {
      sigil::testing_support::WriteBytes(temp_.filePath(QLatin1String(file)).toStdString(), "");
    }
    QStringList before;
    QStringList after;
    bool stayed_open = false;
    QString name;
    QObject reopened_guard;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      const QStringList cfg_files{QStringLiteral("a.cfg"), QStringLiteral("c.CFG")};
      static_cast<void>(QTest::qWaitFor([&] { return Listing(dialog) == cfg_files; }, 5000));
      before = Listing(dialog);
      NameBox(dialog)->setText(QStringLiteral("*.txt"));
      QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
      stayed_open = dialog->isVisible();
      name = NameBox(dialog)->text();
      static_cast<void>(QTest::qWaitFor(
          [&] { return Listing(dialog) == QStringList{QStringLiteral("b.txt")}; }, 5000));
      after = Listing(dialog);
      dialog->reject();
      // Should the dialog come back (a pattern taken as a choice), it is
      // cancelled; the timer ends with this test.
      QTimer::singleShot(0, &reopened_guard, [] {
        if (auto* again = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
          again->reject();
        }
      });
    });
    QVERIFY(!dialogs_.SaveFile(sigil::app::NameScriptSaveRequest()));
    QCOMPARE(before, (QStringList{QStringLiteral("a.cfg"), QStringLiteral("c.CFG")}));
    QVERIFY(stayed_open);
    QCOMPARE(name, QStringLiteral("*.txt"));
    QCOMPARE(after, QStringList{QStringLiteral("b.txt")});
    QCOMPARE(
        QDir(temp_.path()).entryList(QDir::Files, QDir::Name),
        (QStringList{QStringLiteral("a.cfg"), QStringLiteral("b.txt"), QStringLiteral("c.CFG")}));
  }

  void aNameTypedWithoutExtensionGetsLowerCaseCfg() {
    TypeNameAndAccept(QStringLiteral("myname"));
    const auto saved = dialogs_.SaveFile(sigil::app::NameScriptSaveRequest());
    QVERIFY(saved);
    // The chosen path is written as the system writes paths ('\\' on Windows).
    QCOMPARE(QString::fromStdString(saved->path),
             QDir::toNativeSeparators(temp_.filePath(QStringLiteral("myname.cfg"))));
    QCOMPARE(saved->title, std::string("myname.cfg"));
  }

  void anExistingFileIsChosenOnlyAfterTheOverwriteQuestion() {
    const QString existing = temp_.filePath(QStringLiteral("taken.cfg"));
    sigil::testing_support::WriteBytes(existing.toStdString(), "bind x y\r\n");

    // Declining keeps the dialog open; the test then cancels it.
    QString question;
    TypeNameAndAccept(QStringLiteral("taken.cfg"), QMessageBox::No, &question);
    QVERIFY(!dialogs_.SaveFile(sigil::app::NameScriptSaveRequest()));
    QVERIFY2(question.contains(QStringLiteral("taken.cfg")), qPrintable(question));

    TypeNameAndAccept(QStringLiteral("taken.cfg"), QMessageBox::Yes, &question);
    const auto saved = dialogs_.SaveFile(sigil::app::NameScriptSaveRequest());
    QVERIFY(saved);
    QCOMPARE(QString::fromStdString(saved->path), QDir::toNativeSeparators(existing));
    // Choosing it wrote nothing: the save command appends later.
    QCOMPARE(sigil::testing_support::ReadBytes(existing.toStdString()),
             std::string("bind x y\r\n"));
  }

 private:
  static QLineEdit* NameBox(QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  }
  // The file names the dialog lists, sorted.
  static QStringList Listing(QFileDialog* dialog) {
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
      names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    }
    names.sort(Qt::CaseInsensitive);
    return names;
  }

  // Types `name` into the save dialog that opens next and presses Save. The
  // overwrite question, if one comes, gets `answer`; when the dialog is still
  // open afterwards, it is cancelled.
  static void TypeNameAndAccept(const QString& name,
                                QMessageBox::StandardButton answer = QMessageBox::NoButton,
                                QString* question = nullptr) {
    QTimer::singleShot(0, [=] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      if (answer != QMessageBox::NoButton) {
        QTimer::singleShot(0, [=] {
          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          if (!box) return;
          if (question) *question = box->text();
          box->button(answer)->click();
        });
      }
      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
      // accept() checks the name and asks before an existing file is chosen.
      QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
      if (dialog->isVisible()) dialog->reject();
    });
  }

  QTemporaryDir temp_;
  sigil::platform::QtFileDialogs dialogs_{nullptr, sigil::platform::DialogStyle::kQt};
};

QTEST_MAIN(SaveDialogTest)
#include "save_dialog_test.moc"
