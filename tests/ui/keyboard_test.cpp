// SPDX-License-Identifier: MIT
// The main window from the keyboard: typing, the name's keys, the grid's
// keyboard cell, the Tab order and what assistive technology reads.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/main_fakes.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_sheet_loader.h"
#include "support/widget_test_support.h"
#include "ui/main/char_grid.h"
#include "ui/main/color_list.h"
#include "ui/main/main_window.h"

using sigil::testing::CellCentre;
using sigil::testing::DataDir;

// Sends key events to the main window and its controls and checks what they do to the name, the
// colour, the previewed cell and the focus. A test starts with a fresh, active window, a silent
// message fake and a beep count of zero, and focus starts on the grid. Results are mostly read
// back from what the window shows: Text2 for the name with its colour codes, Label3 for the
// previewed cell, and the controller for the cursor's slot. Popups block the call that opens them,
// so PopupPlace() closes them from a timer, and ActivateWindow() must follow before another
// shortcut is sent.
class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  // The message fake and the beeper are renewed before the window that is given them. Showing the
  // window is not enough: QApplication::focusWidget() and shortcuts need it to be the active one,
  // and activation arrives later through the event loop, hence the retrying compare.
  void init() {
    messages_ = std::make_unique<sigil::testing::FakeMessages>();
    beeper_ = sigil::testing::CountingBeeper();
    window_ = std::make_unique<sigil::ui::MainWindow>(
        sigil::ui::MainWindowServices{.messages = *messages_,
                                      .sheets = sheets_,
                                      .dialogs = dialogs_,
                                      .clipboard = clipboard_,
                                      .data_dir = DataDir(),
                                      .beeper = &beeper_});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
    grid_ = window_->findChild<sigil::ui::CharGrid*>(QStringLiteral("CharMap"));
  }

  // The window goes first, because the next init() replaces the message fake it was given.
  void cleanup() { window_.reset(); }

  void typingStartsOnTheGridAndPlacesGlyphs() {
    QCOMPARE(QApplication::focusWidget(), grid_);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ab~"));
    QCOMPARE(Text("Text2"), QStringLiteral("^7A^7b^7~"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("\""));
    QCOMPARE(beeper_.beeps, 1);  // no cell yields a double quote
    QCOMPARE(Text("Text2"), QStringLiteral("^7A^7b^7~"));
    // The text boxes keep their keys.
    window_->findChild<QWidget*>(QStringLiteral("Text2"))->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xy"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QCOMPARE(Text("Text2"), QStringLiteral("^7A^7b^7~"));
    // Three glyphs leave the cursor on slot 4. Had x, y and Backspace reached the name, the cursor
    // would be on slot 5.
    QCOMPARE(window_->controller().strip().cursor_slot(), 4);
  }

  void tabVisitsTheGridTheStripAndTheOtherControls() {
    // Focus starts on CharMap, so the last entry checks that the order closes into a ring.
    const QStringList expected = {"Picture3", "Command1", "List1", "Text2", "Text3", "CharMap"};
    for (const QString& name : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      // A text box hands its focus to the editor it makes inside itself.
      QWidget* focus = QApplication::focusWidget();
      while (focus->objectName().isEmpty()) focus = focus->parentWidget();
      QCOMPARE(focus->objectName(), name);
    }
  }

  void theNamesKeysWorkFromTheStrip() {
    QTest::keyClicks(grid_, QStringLiteral("abc"));
    QWidget* strip = window_->findChild<QWidget*>(QStringLiteral("Picture3"));
    strip->setFocus();
    // Traced from "abc" with the cursor on slot 4: after Backspace and Home it is on slot 1,
    // Delete empties that slot without pulling b forward, and Right then Delete empties slot 2. An
    // emptied slot before a glyph shows as a bare space, without a colour code; with no glyph left
    // the text is empty, and End goes back to slot 1.
    const std::pair<Qt::Key, QString> keys[] = {
        {Qt::Key_Backspace, "^7a^7b"},  // the c goes, the cursor on slot 3
        {Qt::Key_Home, "^7a^7b"},      {Qt::Key_Delete, " ^7b"}, {Qt::Key_Right, " ^7b"},
        {Qt::Key_Delete, ""},          {Qt::Key_End, ""},
    };
    for (const auto& [key, raw_source] : keys) {
      QTest::keyClick(strip, key);
      QCOMPARE(Text("Text2"), raw_source);
    }
    QCOMPARE(window_->controller().strip().cursor_slot(), 1);
    QTest::keyClicks(strip, QStringLiteral("z"));
    // z moves the cursor to slot 2, the first Left brings it back to 1, and the second must stop
    // there.
    QTest::keyClick(strip, Qt::Key_Left);
    QTest::keyClick(strip, Qt::Key_Left);
    QCOMPARE(window_->controller().strip().cursor_slot(), 1);
    QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(Text("Text2"), QString());
  }

  void altAndADigitChooseAColourWhileTheListIsEnabled() {
    auto* colors = window_->findChild<sigil::ui::ColorList*>(QStringLiteral("List1"));
    // Digits count from 1 and rows from 0, so Alt+2 chooses row 1.
    QTest::keyClick(window_.get(), Qt::Key_2, Qt::AltModifier);
    QCOMPARE(colors->currentRow(), 1);
    QTest::keyClicks(grid_, QStringLiteral("A"));
    QCOMPARE(Text("Text2"), QStringLiteral("^1A"));
    window_->controller().ChooseMode(sigil::GameMode::kQuake2);
    QTest::keyClick(window_.get(), Qt::Key_3, Qt::AltModifier);
    // Alt+3 would have chosen row 2, which has another code. The ^1 chosen earlier is still in
    // force, so the key did nothing.
    QCOMPARE(window_->controller().mode().color_code, "^1");
  }

  void theGridsKeyboardCellPreviewsAndPicks() {
    QTest::keyClick(grid_, Qt::Key_Right);  // the first key shows cell 1
    QCOMPARE(Text("Label3"), QStringLiteral("Char Number: 1"));
    // Numbers shown count from 1, with 16 cells to a row: Down from 2 gives 18, and the row of 18
    // runs from 17 to 32. Moves stop at the edges instead of wrapping, as Left and Up from 1 and
    // Right from 32 show.
    const std::pair<Qt::Key, int> moves[] = {
        {Qt::Key_Left, 1}, {Qt::Key_Up, 1},     {Qt::Key_Right, 2}, {Qt::Key_Down, 18},
        {Qt::Key_End, 32}, {Qt::Key_Right, 32}, {Qt::Key_Home, 17}, {Qt::Key_Down, 33},
    };
    for (const auto& [key, number] : moves) {
      QTest::keyClick(grid_, key);
      QCOMPARE(Text("Label3"), QStringLiteral("Char Number: %1").arg(number));
    }
    auto* frame = window_->findChild<QWidget*>(QStringLiteral("Shape1"));
    QVERIFY(frame->isVisible());
    // Number 33 is cell 32, column 0 of row 2, and cells are 16 pixels square.
    QCOMPARE(frame->pos(), QPoint(0, 32));
    // Enter and the keypad's Enter place the keyboard's cell; Space is a key
    // of the name, here as anywhere.
    QTest::keyClick(grid_, Qt::Key_Return);
    QTest::keyClick(grid_, Qt::Key_Down);  // cell 48: the digit 0
    QTest::keyClick(grid_, Qt::Key_Enter, Qt::KeypadModifier);
    // The keyboard's cell is still 48, the digit 0. Were Space to pick that cell, a second 0 would
    // appear in the name.
    QTest::keyClick(grid_, Qt::Key_Space);
    QTest::keyClicks(grid_, QStringLiteral("x"));
    // Four slots: the space of cell 32, the 0 of cell 48, the typed space and x. A placed space
    // carries its colour code, unlike an emptied slot.
    QCOMPARE(Text("Text2"), QStringLiteral("^7 ^70^7 ^7x"));
    QCOMPARE(window_->controller().strip().cursor_slot(), 5);
    QCOMPARE(grid_->focus_cell(), 48);
    QCOMPARE(QApplication::focusWidget(), grid_);
  }

  // Right after start-up, with the grid's keyboard cell not yet shown.
  void spacesTypedFromTheGridAreSpaces() {
    QTest::keyClicks(grid_, QStringLiteral("a b c"));
    QCOMPARE(Text("Text2"), QStringLiteral("^7a^7 ^7b^7 ^7c"));
    // -1 stands for no keyboard cell yet; typing must not bring one up.
    QCOMPARE(grid_->focus_cell(), -1);
  }

  // The colour list keeps the keys it moves with; the name's other keys work
  // from it, and from every control but the two text boxes.
  void theColourListKeepsItsOwnKeys() {
    auto* colors = window_->findChild<sigil::ui::ColorList*>(QStringLiteral("List1"));
    QTest::keyClicks(grid_, QStringLiteral("ab"));
    colors->setFocus();
    // Three rows show, so a page is two rows on.
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_End, 7},  {Qt::Key_Home, 0},     {Qt::Key_PageDown, 2},
        {Qt::Key_Up, 1},   {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 1},
        {Qt::Key_Down, 2}, {Qt::Key_End, 7},      {Qt::Key_PageUp, 5},
    };
    for (const auto& [key, row] : keys) {
      QTest::keyClick(colors, key);
      QCOMPARE(colors->currentRow(), row);
      QCOMPARE(window_->controller().color_row(), row);
      QCOMPARE(window_->controller().strip().cursor_slot(), 3);
    }
    // Two steps take the cursor from slot 3 to slot 1, so "c d" overwrites a and b and fills slot
    // 3. Row 5 writes ^3: the row's number is not the digit of its code.
    QTest::keyClick(colors, Qt::Key_Left);
    QTest::keyClick(colors, Qt::Key_Left);
    QTest::keyClicks(colors, QStringLiteral("c d"));
    QCOMPARE(Text("Text2"), QStringLiteral("^3c^3 ^3d"));
    QTest::keyClick(colors, Qt::Key_Backspace);
    // The text ends in the code of the space in slot 2 but not in the space itself. The slot is
    // still filled, as the last check of this test shows.
    QCOMPARE(Text("Text2"), QStringLiteral("^3c^3"));
    QCOMPARE(colors->currentRow(), 5);
    QCOMPARE(QApplication::focusWidget(), colors);

    auto* delete_button = window_->findChild<QWidget*>(QStringLiteral("Command1"));
    delete_button->setFocus();
    // Home and Delete empty slot 1, End goes to slot 3, behind the space in slot 2, and Space
    // fills slot 3. A push button normally takes Space as a click, which here would delete instead
    // and leave the e in slot 3, not 4.
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_Delete, Qt::Key_End, Qt::Key_Space}) {
      QTest::keyClick(delete_button, key);
    }
    QTest::keyClicks(delete_button, QStringLiteral("e"));
    QCOMPARE(Text("Text2"), QStringLiteral(" ^3 ^3 ^3e"));
  }

  // From its access key a popup opens beside its label, wherever the pointer
  // is; a click opens it under the pointer, on the label.
  void popupsOpenBesideTheirLabels() {
    // Parks the pointer over the grid, away from the labels, so a popup placed by the pointer
    // would fail the comparison.
    QCursor::setPos(grid_->mapToGlobal(CellCentre(200)));
    const std::pair<Qt::Key, const char*> labels[] = {{Qt::Key_F, "Label4"},
                                                      {Qt::Key_G, "Label8"},
                                                      {Qt::Key_H, "Label9"},
                                                      {Qt::Key_E, "Label13"}};
    for (const auto& [access_key, name] : labels) {
      auto* label = window_->findChild<QWidget*>(QLatin1String(name));
      const Qt::Key key = access_key;  // clang 14 captures no structured binding
      // The expected place is the label's top right corner in screen coordinates.
      QCOMPARE(PopupPlace([&] { QTest::keyClick(window_.get(), key, Qt::AltModifier); }),
               label->mapToGlobal(QPoint(label->width(), 0)));
      ActivateWindow();
    }
    auto* label = window_->findChild<QWidget*>(QStringLiteral("Label8"));
    const QPoint pointer = label->mapToGlobal(QPoint(20, 6));
    // The simulated click carries a position but does not move the real pointer, so that is set to
    // the same point first.
    QCursor::setPos(pointer);
    QCOMPARE(PopupPlace([&] { QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(20, 6)); }),
             pointer);
  }

  void cellsAndTheStripAreAnnounced() {
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(grid_);
    QVERIFY(grid);
    QCOMPARE(grid->childCount(), 256);
    // Children count from 0 like cells, while the spoken number counts from 1.
    QCOMPARE(grid->child(65)->text(QAccessible::Name),
             QStringLiteral("Char Number 66: A, code ^7A"));
    QCOMPARE(grid->child(0)->text(QAccessible::Name),
             QStringLiteral("Char Number 1: blank, code ^7 "));
    QCOMPARE(grid->child(34)->text(QAccessible::Name),
             QStringLiteral("Char Number 35: ~, code ^7~"));
    QCOMPARE(grid->indexOfChild(grid->child(200)), 200);
    // The interface is the one fetched before the switch, so names must be made from the current
    // mode when asked for. Here the code is 65 written in hexadecimal.
    window_->controller().ChooseMode(sigil::GameMode::kRivCtfVikingMod);
    QCOMPARE(grid->child(65)->text(QAccessible::Name),
             QStringLiteral("Char Number 66: A, code 41"));
    window_->controller().ChooseMode(sigil::GameMode::kIcq);
    // In this mode A sits one cell earlier, at 64, and its code is the plain letter.
    QCOMPARE(grid->child(64)->text(QAccessible::Name), QStringLiteral("Char Number 65: A, code A"));

    QTest::keyClicks(grid_, QStringLiteral("Hi"));
    QAccessibleInterface* strip =
        QAccessible::queryAccessibleInterface(window_->findChild<QWidget*>("Picture3"));
    QCOMPARE(strip->text(QAccessible::Name), QStringLiteral("Name: Hi"));
    QCOMPARE(strip->text(QAccessible::Description), QStringLiteral("Cursor on slot 3 of 25"));
  }

 private:
  QString Text(const char* name) { return sigil::testing::ShownText(*window_, name); }

  // Where the popup that `open` opens shows, closing it.
  static QPoint PopupPlace(const std::function<void()>& open) {
    // Returned unchanged when no popup was found, and so unequal to the places expected.
    QPoint place(-1, -1);
    // Opening a popup does not return until it closes. The timer fires inside the popup's own
    // event loop, notes the position while it is still shown, and closes it, which lets open()
    // return.
    QTimer::singleShot(0, [&place] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        place = popup->pos();
        popup->close();
      }
    });
    open();
    return place;
  }

  // Shortcuts work in the active window; a popup that was open took its place.
  void ActivateWindow() {
    window_->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
  }

  // Held by pointer so that init() can give a test an empty one.
  std::unique_ptr<sigil::testing::FakeMessages> messages_;
  sigil::testing::CountingBeeper beeper_;
  sigil::platform::QtSheetLoader sheets_{DataDir()};
  sigil::testing::FakeFileDialogs dialogs_;
  sigil::platform::QtClipboard clipboard_;
  std::unique_ptr<sigil::ui::MainWindow> window_;
  // Owned by window_, and valid from init() until cleanup().
  sigil::ui::CharGrid* grid_ = nullptr;
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
