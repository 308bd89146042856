// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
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
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      title = dialog->windowTitle();
      directory = dialog->directory().absolutePath();
      filters = dialog->nameFilters();
      dialog->reject();
    });
    QVERIFY(!dialogs_.SaveFile(sigil::app::NameScriptSaveRequest()));
    QCOMPARE(title, QStringLiteral("Save As..."));
    QCOMPARE(directory, QDir(temp_.path()).absolutePath());
    QCOMPARE(filters.size(), 1);
    QVERIFY2(filters[0].startsWith(QStringLiteral("Configuration File (")), qPrintable(filters[0]));
    QVERIFY(filters[0].contains(QStringLiteral("*.Cfg")));
  }

  void aNameTypedWithoutExtensionGetsLowerCaseCfg() {
    TypeNameAndAccept(QStringLiteral("myname"));
    const auto saved = dialogs_.SaveFile(sigil::app::NameScriptSaveRequest());
    QVERIFY(saved);
    QCOMPARE(QString::fromStdString(saved->path), temp_.filePath(QStringLiteral("myname.cfg")));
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
    QCOMPARE(QString::fromStdString(saved->path), existing);
    // Choosing it wrote nothing: the save command appends later.
    QCOMPARE(sigil::testing_support::ReadBytes(existing.toStdString()),
             std::string("bind x y\r\n"));
  }

 private:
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
