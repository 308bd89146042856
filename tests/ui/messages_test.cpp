// The program's message boxes as the user sees them.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "platform/qt/qt_messages.h"

namespace {

struct Seen {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QString default_button;
};

}  // namespace

class MessagesTest : public QObject {
  Q_OBJECT

 private slots:
  void messageShowsCarriageReturnsAsLineBreaks() {
    sigil::platform::QtMessages messages;
    Seen seen;
    QTimer::singleShot(0, [&seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      seen = {box->windowTitle(), box->text(), box->icon(), {}, {}};
      for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
      box->accept();
    });
    messages.Show("File Saved!\rTo use this file go to the console", "Sigilcraft G2");
    QCOMPARE(seen.caption, QStringLiteral("Sigilcraft G2"));
    QCOMPARE(seen.text, QStringLiteral("File Saved!\nTo use this file go to the console"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons.size(), 1);
  }

  void questionDefaultsToNo() {
    sigil::platform::QtMessages messages;
    Seen seen;
    QTimer::singleShot(0, [&seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      seen = {box->windowTitle(), box->text(), box->icon(), {}, {}};
      QVERIFY(box->defaultButton());
      seen.default_button = box->defaultButton()->text().remove(QLatin1Char('&'));
      box->button(QMessageBox::Yes)->click();
    });
    QVERIFY(messages.AskYesNo("Are you sure you want to exit?", "Exit?"));
    QCOMPARE(seen.caption, QStringLiteral("Exit?"));
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.default_button, QStringLiteral("No"));

    QTimer::singleShot(0, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      box->button(QMessageBox::No)->click();
    });
    QVERIFY(!messages.AskYesNo("Are you sure you want to exit?", "Exit?"));
  }
};

QTEST_MAIN(MessagesTest)
#include "messages_test.moc"
