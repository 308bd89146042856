// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QtTest>
#include <vector>

#include "ui/main/color_list.h"

using sigil::ui::ColorList;

// The painted colour list: which row a click, a key or assistive technology
// chooses, and how its scroll bar and the wheel move the rows.
class ColorListTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs this before each test, so no scroll position, current row or recorded choice
  // carries over. If a check here fails, the test itself is not run.
  void init() {
    list_ = std::make_unique<ColorList>(
        QStringList{"White", "Red", "Black", "Magenta", "Green", "Yellow", "Blue", "Cyan"},
        nullptr);
    list_->resize(114, 41);  // three rows show, as in the window
    chosen_.clear();
    list_->on_choose = [this](int row) { chosen_.push_back(row); };
    list_->show();
    QVERIFY(QTest::qWaitForWindowExposed(list_.get()));
  }

  void cleanup() { list_.reset(); }

  void eachClickOnARowChoosesItOnce() {
    QCOMPARE(list_->visible_rows(), 3);
    // Clicking the row that is already current counts as a new choice, so two clicks on row 1
    // leave two entries. The keys differ: one that does not move the row reports nothing.
    QTest::mouseClick(list_.get(), Qt::LeftButton, {}, list_->RowRect(1).center());
    QTest::mouseClick(list_.get(), Qt::LeftButton, {}, list_->RowRect(1).center());
    QTest::mouseClick(list_.get(), Qt::LeftButton, {}, list_->RowRect(2).center());
    QCOMPARE(chosen_, (std::vector<int>{1, 1, 2}));
    QCOMPARE(list_->currentRow(), 2);
    // Below the last row shown, and a right click: nothing.
    QTest::mouseClick(list_.get(), Qt::LeftButton, {}, QPoint(5, 40));
    QTest::mouseClick(list_.get(), Qt::RightButton, {}, list_->RowRect(0).center());
    QCOMPARE(chosen_.size(), 3u);
  }

  void showingARowScrollsToItAndChoosesNothing() {
    list_->ShowRow(6);
    QCOMPARE(list_->currentRow(), 6);
    // Scrolling goes only as far as needed: with three rows in view, row 6 becomes the last of
    // them, so the top row is 6 - 3 + 1 = 4.
    QCOMPARE(list_->top_row(), 4);
    QVERIFY(list_->RowRect(1).isEmpty());
    QCOMPARE(list_->RowRect(6).top(), 1 + 2 * ColorList::kRowHeight);
    // Row 1 lies above the view, so this time it becomes the top row rather than the bottom one.
    list_->ShowRow(1);
    QCOMPARE(list_->top_row(), 1);
    // -1 clears the current row and leaves the scroll position alone.
    list_->ShowRow(-1);
    QCOMPARE(list_->currentRow(), -1);
    QCOMPARE(list_->top_row(), 1);
    QVERIFY(chosen_.empty());
  }

  void theKeysMoveTheCurrentRowAndChooseWhereTheyLand() {
    list_->setFocus();
    // Each step starts from the row the step before reached. The first Down lands on 0 because no
    // row is current yet. A page key moves two rows, one less than the three in view: 1 to 3, and
    // 7 back to 5.
    const struct {
      Qt::Key key;
      int row;
    } steps[] = {
        {Qt::Key_Down, 0},   {Qt::Key_Down, 1}, {Qt::Key_PageDown, 3}, {Qt::Key_End, 7},
        {Qt::Key_PageUp, 5}, {Qt::Key_Up, 4},   {Qt::Key_Home, 0},
    };
    std::vector<int> expected;
    for (const auto& step : steps) {
      QTest::keyClick(list_.get(), step.key);
      QCOMPARE(list_->currentRow(), step.row);
      // A row scrolled out of view has an empty rectangle, so this proves the list scrolled along
      // with the key.
      QVERIFY(!list_->RowRect(step.row).isEmpty());
      expected.push_back(step.row);
    }
    // At either end a key that goes nowhere chooses nothing again.
    QTest::keyClick(list_.get(), Qt::Key_Up);
    // ShowRow reaches the last row without adding a choice, so the Down that follows is the only
    // thing that could.
    list_->ShowRow(7);
    QTest::keyClick(list_.get(), Qt::Key_Down);
    QCOMPARE(chosen_, expected);
  }

  void theScrollBarAndTheWheelMoveTheRows() {
    QTest::mouseClick(list_.get(), Qt::LeftButton, {}, list_->DownArrowRect().center());
    QCOMPARE(list_->top_row(), 1);
    QTest::mouseClick(list_.get(), Qt::LeftButton, {}, list_->UpArrowRect().center());
    // The first click already brought the top row back to 0; the second must not take it below.
    QTest::mouseClick(list_.get(), Qt::LeftButton, {}, list_->UpArrowRect().center());
    QCOMPARE(list_->top_row(), 0);
    // The track below the thumb pages down; the last page stops at the end.
    const QRect thumb = list_->ThumbRect();
    // The point just above the down arrow is the lowest pixel of the track. Here a page is the
    // full three rows, so the top goes from 0 to 3, and then to 5 instead of 6, since 8 rows less
    // 3 in view leaves 5 as the last top row.
    QTest::mouseClick(list_.get(), Qt::LeftButton, {},
                      QPoint(thumb.center().x(), list_->DownArrowRect().top() - 1));
    QCOMPARE(list_->top_row(), 3);
    QTest::mouseClick(list_.get(), Qt::LeftButton, {},
                      QPoint(thumb.center().x(), list_->DownArrowRect().top() - 1));
    QCOMPARE(list_->top_row(), 5);
    QCOMPARE(list_->ThumbRect().bottom(), list_->DownArrowRect().top() - 1);

    // Dragging the thumb to the top of the track shows the first rows.
    const QPoint hold = list_->ThumbRect().center();
    QTest::mousePress(list_.get(), Qt::LeftButton, {}, hold);
    // The move is built by hand so that it reports the left button as held, which is what makes it
    // a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(hold.x(), 0),
                     list_->mapToGlobal(QPointF(hold.x(), 0)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(list_.get(), &drag);
    QTest::mouseRelease(list_.get(), Qt::LeftButton, {}, QPoint(hold.x(), 0));
    QCOMPARE(list_->top_row(), 0);
    QCOMPARE(list_->ThumbRect().top(), list_->UpArrowRect().bottom() + 1);

    // Qt counts 120 units of angle to a wheel notch, and a negative angle turns towards later
    // rows.
    auto wheel = [this](int delta) {
      QWheelEvent turn(QPointF(20, 20), list_->mapToGlobal(QPointF(20, 20)), QPoint(),
                       QPoint(0, delta), Qt::NoButton, {}, Qt::NoScrollPhase, false);
      QApplication::sendEvent(list_.get(), &turn);
    };
    wheel(-60);  // half a notch: not yet
    QCOMPARE(list_->top_row(), 0);
    // The two halves add up to -120, one notch, which moves three rows. The list must therefore
    // keep the remainder between events.
    wheel(-60);
    QCOMPARE(list_->top_row(), 3);
    // Two notches would ask for row 3 + 6 = 9; the top stops at 5.
    wheel(-240);
    QCOMPARE(list_->top_row(), 5);
    QVERIFY(chosen_.empty());  // scrolling chooses nothing
  }

  void rowsThatAllFitHaveNoScrollBar() {
    ColorList list(QStringList{"White", "Red"}, nullptr);
    list.resize(114, 41);
    QVERIFY(list.UpArrowRect().isEmpty() && list.ThumbRect().isEmpty());
    // With no bar to make room for, a row takes the whole width of 114 less one pixel at either
    // side.
    QCOMPARE(list.RowRect(1).width(), 112);
  }

  void aDisabledListTakesNoClick() {
    list_->setEnabled(false);
    QTest::mouseClick(list_.get(), Qt::LeftButton, {}, list_->RowRect(1).center());
    QVERIFY(chosen_.empty());
  }

  void assistiveTechnologySeesTheRowsAndCanChooseOne() {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(list_.get());
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 8);
    // This pointer is compared again further down, so the list must hand out the same interface
    // for a row each time it is asked.
    QAccessibleInterface* cyan = list->child(7);
    QCOMPARE(cyan->role(), QAccessible::ListItem);
    QCOMPARE(cyan->text(QAccessible::Name), QStringLiteral("Cyan"));
    QVERIFY(cyan->state().offscreen);
    QCOMPARE(list->indexOfChild(cyan), 7);
    // Pressing acts like a click: it reports the row, makes it current and scrolls it into view.
    cyan->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(chosen_, std::vector<int>{7});
    QVERIFY(cyan->state().selected && !cyan->state().offscreen);
    list_->setFocus();
    // Focus can arrive later through the event loop, hence the wait.
    QTRY_VERIFY(list_->hasFocus());
    QCOMPARE(list->focusChild(), cyan);
    const QRect white = list->child(0)->rect();
    QVERIFY(white.isEmpty());  // scrolled away
    // childAt takes screen coordinates, while RowRect is relative to the widget.
    const QPoint on_cyan = list_->mapToGlobal(list_->RowRect(7).center());
    QCOMPARE(list->childAt(on_cyan.x(), on_cyan.y()), cyan);
  }

 private:
  std::unique_ptr<ColorList> list_;
  std::vector<int> chosen_;
};

QTEST_MAIN(ColorListTest)
#include "color_list_test.moc"
