// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QLineEdit>
#include <QtTest>

#include "ui/main/read_only_box.h"

using sigil::ui::ReadOnlyBox;

// The read-only boxes paint their text until a user reaches into one; from
// then on a read-only line edit lets them select and copy part of it.
class ReadOnlyBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window_ = std::make_unique<QWidget>();
    window_->resize(320, 60);
    box_ = new ReadOnlyBox(window_.get());
    box_->setGeometry(10, 10, 300, 19);
    box_->SetText(QStringLiteral("^7A^7B"));
    after_ = new QLineEdit(window_.get());
    after_->setGeometry(10, 35, 300, 19);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { window_.reset(); }

  void theTextIsPaintedWithNoLineEditBehind() {
    QCOMPARE(box_->text(), QStringLiteral("^7A^7B"));
    QCOMPARE(box_->editor(), nullptr);
    QCOMPARE(box_->findChildren<QLineEdit*>().size(), 0);
    // Yellow text on black: some yellow shows inside the box.
    const QImage shown = box_->grab().toImage();
    bool yellow = false;
    for (int y = 0; y < shown.height() && !yellow; ++y) {
      for (int x = 0; x < shown.width() && !yellow; ++x) {
        const QColor c = shown.pixelColor(x, y);
        yellow = c.red() > 200 && c.green() > 200 && c.blue() < 60;
      }
    }
    QVERIFY(yellow);
  }

  void assistiveTechnologyReadsTheTextAsAReadOnlyValue() {
    box_->setAccessibleName(QStringLiteral("Raw Source Code"));
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(box_);
    QVERIFY(shown);
    QCOMPARE(shown->role(), QAccessible::EditableText);
    QCOMPARE(shown->text(QAccessible::Name), QStringLiteral("Raw Source Code"));
    QCOMPARE(shown->text(QAccessible::Value), QStringLiteral("^7A^7B"));
    QVERIFY(shown->state().readOnly);
    box_->SetText(QStringLiteral("^1C"));
    QCOMPARE(shown->text(QAccessible::Value), QStringLiteral("^1C"));
  }

  void theMouseEnteringBringsASelectableCopyOfTheText() {
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(box_, &enter);
    QLineEdit* editor = box_->editor();
    QVERIFY(editor && editor->isVisible() && editor->isReadOnly());
    QCOMPARE(editor->geometry(), box_->rect());
    QCOMPARE(editor->text(), QStringLiteral("^7A^7B"));
    box_->SetText(QStringLiteral("^7C"));
    QCOMPARE(editor->text(), QStringLiteral("^7C"));
    QCOMPARE(box_->text(), QStringLiteral("^7C"));
    editor->setSelection(1, 2);
    editor->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7C"));
  }

  void keysTypedInTheBoxReachTheLineEdit() {
    box_->setFocus(Qt::ActiveWindowFocusReason);
    QCOMPARE(box_->editor(), nullptr);
    QTest::keyClick(box_, Qt::Key_Home);
    QVERIFY(box_->editor());
    QCOMPARE(box_->editor()->cursorPosition(), 0);
    QTest::keyClick(box_->editor(), Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(box_->editor()->selectedText(), QStringLiteral("^7A^7B"));
  }

  void theKeyboardReachesTheTextInTabOrder() {
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    after_->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(after_, Qt::Key_Backtab);
    QLineEdit* editor = box_->editor();
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_Tab);
    QTRY_VERIFY(after_->hasFocus());
    QTest::keyClick(after_, Qt::Key_Backtab);
    QTRY_VERIFY(editor->hasFocus());
  }

 private:
  std::unique_ptr<QWidget> window_;
  ReadOnlyBox* box_ = nullptr;
  QLineEdit* after_ = nullptr;
};

QTEST_MAIN(ReadOnlyBoxTest)
#include "read_only_box_test.moc"
