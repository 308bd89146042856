// SPDX-License-Identifier: MIT
// The program's message boxes as the user sees them.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "platform/qt/qt_messages.h"

namespace {

// What the user sees of a message box.
struct Seen {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  QString default_button;
};

// Reads the box that opens next, then presses the button of the given role.
void AnswerNextBox(Seen& seen, QMessageBox::StandardButton press) {
  QTimer::singleShot(0, [&seen, press] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    seen = {
        box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size()),
        box->defaultButton() ? box->defaultButton()->text().remove(QLatin1Char('&')) : QString()};
    box->button(press)->click();
  });
}

}  // namespace

class MessagesTest : public QObject {
  Q_OBJECT

 private slots:
  void messageShowsCarriageReturnsAsLineBreaks() {
    sigil::platform::QtMessages messages;
    Seen seen;
    AnswerNextBox(seen, QMessageBox::Ok);
    messages.Show("File Saved!\rTo use this file go to the console", "Sigilcraft G2");
    QCOMPARE(seen.caption, QStringLiteral("Sigilcraft G2"));
    QCOMPARE(seen.text, QStringLiteral("File Saved!\nTo use this file go to the console"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, 1);
  }

  void questionDefaultsToNo() {
    sigil::platform::QtMessages messages;
    Seen seen;
    AnswerNextBox(seen, QMessageBox::Yes);
    QVERIFY(messages.AskYesNo("Are you sure you want to exit?", "Exit?"));
    QCOMPARE(seen.caption, QStringLiteral("Exit?"));
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.default_button, QStringLiteral("No"));

    AnswerNextBox(seen, QMessageBox::No);
    QVERIFY(!messages.AskYesNo("Are you sure you want to exit?", "Exit?"));
  }
};

QTEST_MAIN(MessagesTest)
#include "messages_test.moc"
