// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>

#include "app/main_fakes.h"
#include "core/name/char_sheet.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_sheet_loader.h"
#include "support/widget_test_support.h"
#include "ui/main/char_grid.h"
#include "ui/main/color_list.h"
#include "ui/main/glyph_view.h"
#include "ui/main/main_window.h"
#include "ui/main/strip_view.h"

using sigil::ui::MainWindow;

using sigil::testing::CellCentre;
using sigil::testing::DataDir;

namespace {

// The name strip, which paints slot k's glyph box (Picture4(k)) and marker
// (Picture5(k)) and answers for them.
sigil::ui::StripView* Strip(QWidget& window) {
  // Gives null when the window has no such child.
  return window.findChild<sigil::ui::StripView*>(QStringLiteral("Picture3"));
}

// Builds the picture a view should show for a cell, each glyph pixel becoming a square of scale by
// scale: at scale 2, pixel (5, 7) takes glyph pixel (2, 3). The format matters, because images of
// different formats do not compare equal.
QImage GlyphOfSheet(const sigil::CharSheet& sheet, int cell, int scale) {
  QImage image(16 * scale, 16 * scale, QImage::Format_ARGB32);
  const auto glyph = sheet.GlyphOfCell(cell);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, glyph.At(x / scale, y / scale));
  }
  return image;
}

// Closes the popup menu that opens next, recording the objectNames of its items.
QStringList CapturePopup(const std::function<void()>& open) {
  QStringList names;
  // A popup menu runs its own event loop and holds up open() until it closes. The zero timer is
  // queued beforehand and fires inside that loop, when the menu is the active popup.
  QTimer::singleShot(0, [&names] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Without an active menu the list stays empty, which fails the comparison with the expected
    // items.
    if (!menu) return;
    for (QAction* action : menu->actions()) {
      // An entry that opens a submenu is listed under the submenu's name, since it is the menu
      // that carries it.
      names << (action->menu() ? action->menu()->objectName() : action->objectName()) +
                   (action->isEnabled() ? QString() : QStringLiteral("(disabled)"));
    }
    // Ends the menu's event loop without choosing an item, so open() returns and the names are
    // complete.
    menu->close();
  });
  open();
  return names;
}

}  // namespace

// The File popup's objectNames; the items that save into a game are greyed
// in the modes without a config file, "(disabled)" after their names.
QStringList FileMenu(bool save_items) {
  const QString off = save_items ? QString() : QStringLiteral("(disabled)");
  // Lists compare item by item, so the order here is checked as well as the names.
  QStringList items{QStringLiteral("NewName"),        QStringLiteral("OpenDesign"),
                    QStringLiteral("SaveDesign"),     QStringLiteral("NameLibrary"),
                    QStringLiteral("SaveName") + off, QStringLiteral("quicksave") + off,
                    QStringLiteral("options"),        QStringLiteral("exportasbitmap"),
                    QStringLiteral("ExportPicture"),  QStringLiteral("saveingamespy") + off,
                    QStringLiteral("blankbar1")};
  // Eight places for recent designs, greyed in both cases, as these tests open no design.
  for (int k = 1; k <= 8; ++k) items << QStringLiteral("RecentDesign%1(disabled)").arg(k);
  items << QStringLiteral("blankbar5") << QStringLiteral("Exit");
  return items;
}

// Checks the main window mostly with the mouse: start-up, picking glyphs, the colour list, hover
// previews, popup menus, undo and exit. A test gets a new window with a new message fake, while
// the sheet loader, dialogs and clipboard serve the whole run. Clicks go to child widgets found by
// object name, and results are read from the visible texts, the painted glyphs or the controller.
// Popups go through CapturePopup() or a timer set up before the click, because the click does not
// return while a menu is open.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The fake is made before the window that is given it. A failed check here makes Qt Test skip
  // the test function, so tests may use grid_ without checking it.
  void init() {
    messages_ = std::make_unique<sigil::testing::FakeMessages>();
    window_ = std::make_unique<MainWindow>(
        sigil::ui::MainWindowServices{*messages_, sheets_, dialogs_, clipboard_, DataDir()});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    grid_ = window_->findChild<sigil::ui::CharGrid*>(QStringLiteral("CharMap"));
    QVERIFY(grid_);
  }

  // Destroys the window before the next init() replaces the message fake it was given.
  void cleanup() { window_.reset(); }

  void startsInQuake3ModeWithTheSheetShown() {
    QCOMPARE(window_->windowTitle(),
             QStringLiteral("Sigilcraft G2 v6.0 Beta - Quillmoor Software"));
    // 8310 x 5280 twips, and the in-game row of 540 twips under them.
    QCOMPARE(window_->size(), QSize(554, 388));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    QVERIFY(!(window_->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(Text("Label7"), QStringLiteral("Mode: Quake III: Arena"));
    QCOMPARE(Text("Text2"), QString());
    // The empty name has its own form: no closing ^7, and a space after the slashes that the line
    // for a filled name does not have.
    QCOMPARE(Text("Text3"), QStringLiteral("name \"\" // SGC G2 v6.0"));
    // Picture6 marks the cursor's slot, 16 pixels to a slot: slot 1 is at 0, slot 2 at 16.
    QCOMPARE(window_->findChild<QWidget*>(QStringLiteral("Picture6"))->x(), 0);
    QVERIFY2(messages_->shown.empty(), "no sheet may be missing");
    QCOMPARE(grid_->image(), sigil::ui::SheetImage(window_->controller().source_sheet()));
    // The frame around a cell waits for the pointer or the keyboard to reach one.
    QVERIFY(!window_->findChild<QFrame*>(QStringLiteral("Shape1"))->isVisible());
  }

  // The window icon and the controls' cursors are no part of the first
  // frame: they come once it is painted, and not before, however long the
  // window waits unshown.
  void iconAndCursorsComeAfterTheFirstFrame() {
    // A window of its own, since init() has already shown the other one.
    MainWindow fresh(
        sigil::ui::MainWindowServices{*messages_, sheets_, dialogs_, clipboard_, DataDir()});
    auto* label = fresh.findChild<QLabel*>(QStringLiteral("Label12"));
    QWidget* background = fresh.findChild<QWidget*>(QStringLiteral("CharMapBG"));
    QVERIFY(label && background);
    // Runs whatever the constructor may have queued, so that work put off by a timer alone, and
    // not until painting, would be caught by the three checks below.
    QCoreApplication::processEvents();
    // Qt sets these attributes when an icon or a cursor is assigned to the widget itself, which
    // tells an own one from an inherited one.
    QVERIFY(!fresh.testAttribute(Qt::WA_SetWindowIcon));
    QVERIFY(!label->testAttribute(Qt::WA_SetCursor));
    QVERIFY(!background->testAttribute(Qt::WA_SetCursor));

    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    // The icon may arrive some turns of the event loop after the window is exposed, so the check
    // retries. The cursors are then read without waiting, which relies on their being set in the
    // same step.
    QTRY_VERIFY(fresh.testAttribute(Qt::WA_SetWindowIcon));
    const QList<QSize> sizes = fresh.windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)));
    // The hand is the program's own picture, pointing from its fingertip.
    QCOMPARE(label->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(label->cursor().hotSpot(), QPoint(12, 1));
    QCOMPARE(background->cursor().shape(), Qt::CrossCursor);
  }

  // Until its first sheet is shown a grid paints black, with no sheet's
  // pixels behind it.
  void aGridWithNoSheetYetPaintsBlack() {
    sigil::ui::CharGrid grid(nullptr);
    QVERIFY(grid.image().isNull());
    QImage painted(grid.size(), QImage::Format_RGB32);
    // White beforehand, so that a pixel the grid leaves unpainted shows up as a difference.
    painted.fill(Qt::white);
    grid.render(&painted);
    QImage black(grid.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    QCOMPARE(painted, black);
  }

  void clickingCell65PicksTheLetterA() {
    QTest::mouseClick(grid_, Qt::LeftButton, {}, CellCentre(65));
    QCOMPARE(Text("Text2"), QStringLiteral("^7A"));
    // A filled name ends in ^7 before the closing quote.
    QCOMPARE(Text("Text3"), QStringLiteral("name \"^7A^7\" //SGC G2 v6.0"));
    sigil::ui::StripView* strip = Strip(*window_);
    QVERIFY(strip && strip->has_glyph(1));
    // Compares pixels with the sheet in use, so a wrong cell or a wrong colour fails even where
    // the text is right.
    QCOMPARE(strip->Shown(1), GlyphOfSheet(window_->controller().source_sheet(), 65, 1));
    // The cursor has moved on to slot 2, at 16 * (2 - 1).
    QCOMPARE(window_->findChild<QWidget*>(QStringLiteral("Picture6"))->x(), 16);
  }

  void slotMarkerDeleteAndColourListDriveTheStrip() {
    for (int cell : {65, 66, 67}) QTest::mouseClick(grid_, Qt::LeftButton, {}, CellCentre(cell));
    // Three picks leave the cursor on slot 4; a click on the second marker takes it back to slot
    // 2.
    QTest::mouseClick(Strip(*window_), Qt::LeftButton, {},
                      sigil::ui::StripView::MarkerRect(2).center());
    QCOMPARE(window_->findChild<QWidget*>(QStringLiteral("Picture6"))->x(), 16);
    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(!Strip(*window_)->has_glyph(2));
    // Deleting empties the slot and leaves C in the third. The gap is written as a bare space
    // without a colour code.
    QCOMPARE(Text("Text2"), QStringLiteral("^7A ^7C"));

    auto* colors = window_->findChild<sigil::ui::ColorList*>(QStringLiteral("List1"));
    QCOMPARE(colors->count(), 8);
    QCOMPARE(colors->text(2), QStringLiteral("Black"));
    const QRect black = colors->RowRect(2);
    QTest::mouseClick(colors, Qt::LeftButton, {}, black.center());
    // Deleting left the cursor on slot 2, so the new A fills the gap. Only that glyph gets the
    // code for black; its neighbours keep theirs.
    QTest::mouseClick(grid_, Qt::LeftButton, {}, CellCentre(65));
    QCOMPARE(Text("Text2"), QStringLiteral("^7A^^0A^7C"));
  }

  // The colour list shows the mode's scheme: ET's 32 colours scroll, and
  // back in Quake III its eight rows and caption return.
  void colourListFollowsTheModesScheme() {
    auto* colors = window_->findChild<sigil::ui::ColorList*>(QStringLiteral("List1"));
    auto* panel = window_->findChild<sigil::ui::ChromePanel*>(QStringLiteral("Picture1"));
    // The caption is painted by the panel and is no widget, so it is found through the frame
    // around the middle of the list. An empty string means that no frame encloses it.
    const auto caption = [&] {
      for (const auto& frame : panel->frames()) {
        if (frame.rect.contains(colors->geometry().center())) return frame.text;
      }
      return QString();
    };
    QCOMPARE(caption(), QStringLiteral("Q3:A Colors"));
    window_->controller().ChooseMode(sigil::GameMode::kEnemyTerritory);
    QCOMPARE(colors->count(), 32);
    QCOMPARE(colors->text(17), QStringLiteral("Light orange"));
    QCOMPARE(caption(), QStringLiteral("Colours"));
    QCOMPARE(colors->accessibleName(), QStringLiteral("Colours"));
    QVERIFY(!colors->ThumbRect().isEmpty());  // more rows than fit: a scroll bar
    // Assistive technology reads the new rows too.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(colors);
    QCOMPARE(list->childCount(), 32);
    QCOMPARE(list->child(31)->text(QAccessible::Name), QStringLiteral("Pale yellow"));
    colors->Choose(31);
    // Choosing the last row scrolls just far enough to make it the bottom visible one.
    QCOMPARE(colors->top_row() + colors->visible_rows() - 1, 31);
    // A pick shows that the row chosen in the new scheme also supplies the code that is written.
    QTest::mouseClick(grid_, Qt::LeftButton, {}, CellCentre(65));
    QCOMPARE(Text("Text2"), QStringLiteral("^OA"));
    window_->controller().ChooseMode(sigil::GameMode::kQuake3);
    QCOMPARE(colors->count(), 8);
    QCOMPARE(caption(), QStringLiteral("Q3:A Colors"));
  }

  void oneClickOnAColourChoosesItOnce() {
    // Local fakes, so that the counts below start from nothing. They are declared before the
    // window and therefore outlive it.
    sigil::testing::FakeSheetLoader sheets;
    sigil::testing::FakeMessages messages;
    const std::string black = DataDir() + "/q3a/q3-black.gif";
    // A sheet that fails to load makes a choice countable: the attempt is recorded and a message
    // is shown.
    sheets.broken.insert(black);
    MainWindow window({messages, sheets, dialogs_, clipboard_, DataDir()});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* colors = window.findChild<sigil::ui::ColorList*>(QStringLiteral("List1"));
    const QPoint row = colors->RowRect(2).center();
    // The second click hits the row already chosen and must try again. Both counts equal the
    // number of clicks so far, so a click handled twice, say on press and on release, would give 2
    // in the first round.
    for (std::size_t clicks = 1; clicks <= 2; ++clicks) {
      QTest::mouseClick(colors, Qt::LeftButton, {}, row);
      QCOMPARE(std::count(sheets.loaded.begin(), sheets.loaded.end(), black), clicks);
      QCOMPARE(messages.shown.size(), clicks);
    }
  }

  void controlBytesStayVisibleAndReachTheClipboardAsThemselves() {
    QTest::mouseClick(grid_, Qt::LeftButton, {}, CellCentre(1));  // byte 01
    QTest::mouseClick(grid_, Qt::LeftButton, {}, CellCentre(0x80));
    // Byte 01 has no visible form, so the box shows the symbol U+2401 in its place; byte 80 is the
    // euro sign, as in Windows-1252.
    QCOMPARE(Text("Text2"), QStringLiteral("^7\u2401^7\u20AC"));
    QTest::mouseClick(window_->findChild<QLabel*>(QStringLiteral("Label10")), Qt::LeftButton);
    // The copy holds the real U+0001 and not the symbol shown, so it cannot have been taken from
    // the text box as displayed.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("^7\u0001^7\u20AC"));
    // Label10 copies the bare name, Label11 the whole config line, again with the real control
    // character.
    QTest::mouseClick(window_->findChild<QLabel*>(QStringLiteral("Label11")), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("name \"^7\u0001^7\u20AC^7\" //SGC G2 v6.0"));
  }

  void hoverShowsTheCellAndThePanelClearsIt() {
    const sigil::CharSheet& sheet = window_->controller().source_sheet();
    auto* shape1 = window_->findChild<QFrame*>(QStringLiteral("Shape1"));
    auto* regular = window_->findChild<sigil::ui::GlyphView*>(QStringLiteral("RegViewChar"));
    auto* enlarged = window_->findChild<sigil::ui::GlyphView*>(QStringLiteral("Picture2"));
    // The first cell, one off both the top row and the left column, and the last. Cell 17 has
    // number 18 and its frame at (16, 16).
    for (int cell : {0, 17, 255}) {
      QTest::mouseMove(grid_, CellCentre(cell));
      // The move reaches the grid through the event loop, so this check waits; the ones after it
      // read what the same move has set.
      QTRY_COMPARE(Text("Label3"), QStringLiteral("Char Number: %1").arg(cell + 1));
      QVERIFY(shape1->isVisible());
      QCOMPARE(shape1->pos(), QPoint(16 * (cell % 16), 16 * (cell / 16)));
      QCOMPARE(regular->Shown(), GlyphOfSheet(sheet, cell, 1));
      QCOMPARE(enlarged->Shown(), GlyphOfSheet(sheet, cell, 2));
    }
    // The right panel leaves the preview standing; the side panel clears it.
    QTest::mouseMove(window_->findChild<QWidget*>(QStringLiteral("Picture1")), QPoint(60, 250));
    // A retrying check would pass at once on a text that should stay the same, so the move is
    // given time to arrive first.
    QTest::qWait(20);
    QCOMPARE(Text("Label3"), QStringLiteral("Char Number: 256"));
    QTest::mouseMove(window_->findChild<QWidget*>(QStringLiteral("Picture7")), QPoint(60, 300));
    // Cleared, the label keeps its caption and loses the number.
    QTRY_COMPARE(Text("Label3"), QStringLiteral("Char Number:"));
    QVERIFY(!shape1->isVisible());
    QVERIFY(!regular->has_glyph());
    QVERIFY(!enlarged->has_glyph());
  }

  void panelLabelsFrameUnderThePointer() {
    auto* shape2 = window_->findChild<QFrame*>(QStringLiteral("Shape2"));
    auto* label = window_->findChild<QLabel*>(QStringLiteral("Label12"));
    QTest::mouseMove(label, QPoint(10, 5));
    QTRY_VERIFY(shape2->isVisible());
    // The frame is moved to the label's height, so one frame can serve several labels.
    QCOMPARE(shape2->y(), label->y());
    QTest::mouseMove(window_->findChild<QWidget*>(QStringLiteral("Picture7")), QPoint(60, 300));
    QTRY_VERIFY(!shape2->isVisible());
  }

  void panelLabelsPopUpTheMenusInOrder() {
    // Gives back a function that clicks the named label, so CapturePopup() can set its timer
    // before the click.
    auto click = [this](const char* name) {
      return [this, name] {
        QTest::mouseClick(window_->findChild<QLabel*>(QLatin1String(name)), Qt::LeftButton);
      };
    };
    QCOMPARE(CapturePopup(click("Label4")), FileMenu(true));
    // The extra parentheses keep the commas of the list from being read as further arguments of
    // the macro.
    QCOMPARE(CapturePopup(click("Label8")),
             (QStringList{"LoadQuakeWorld", "LoadQ2", "LoadHexen2", "blankbar2", "ICQ", "Q3A",
                          "StarCraft", "JumpGate", "UnrealTournament", "blankbar4", "QuakeLive",
                          "OpenArena", "EnemyTerritory", "Xonotic", "JediAcademy", "JediOutcast",
                          "UrbanTerror", "Warfork"}));
    QCOMPARE(CapturePopup(click("Label9")),
             (QStringList{"AboutHelp", "EmailMe", "HelpMe", "GotoHomepage", "gshomepage"}));
    // A mode without a config file: the same File popup must now list its save items as disabled.
    window_->controller().ChooseMode(sigil::GameMode::kJumpGate);
    QCOMPARE(CapturePopup(click("Label4")), FileMenu(false));
  }

  void menusAreBuiltOnFirstUse() {
    // Must come before the call to action(), which builds the menu that holds the action asked
    // for.
    QVERIFY(window_->findChildren<QMenu*>().isEmpty());
    QAction* undo = window_->action(sigil::app::CommandOf(sigil::app::CommandId::kUndo));
    QVERIFY(undo);
    // Qt shows the part after the tab as the shortcut, at the right of the item.
    QCOMPARE(undo->text(), QStringLiteral("&Undo\tCtrl+Z"));
    // The Edit menu, with its Copy as submenu.
    QCOMPARE(window_->findChildren<QMenu*>().size(), 2);
    QVERIFY(window_->findChildren<QMenu*>().contains(window_->edit_menu()));
  }

  void editLabelStandsBelowHelpAndUndoes() {
    auto* help = window_->findChild<QLabel*>(QStringLiteral("Label9"));
    auto* edit = window_->findChild<QLabel*>(QStringLiteral("Label13"));
    QVERIFY(edit);
    QCOMPARE(edit->geometry(), QRect(help->x(), 160, help->width(), help->height()));
    // Used with an empty history here and again after the undo and redo keys below.
    auto click_edit = [edit] { QTest::mouseClick(edit, Qt::LeftButton); };
    QCOMPARE(
        CapturePopup(click_edit),
        (QStringList{"Undo(disabled)", "Redo(disabled)", "blankbar3", "ImportName", "ImportConfig",
                     "CompactColourCodes", "SelectAll", "ColourEffect", "CopyAs"}));

    QTest::mouseClick(grid_, Qt::LeftButton, {}, CellCentre(65));
    // The popup just closed had taken the activation, and Alt+E is a shortcut that needs the
    // window active.
    ActivateWindow();
    auto alt_e = [this] { QTest::keyClick(window_.get(), Qt::Key_E, Qt::AltModifier); };
    QCOMPARE(CapturePopup(alt_e),
             (QStringList{"Undo", "Redo(disabled)", "blankbar3", "ImportName", "ImportConfig",
                          "CompactColourCodes", "SelectAll", "ColourEffect", "CopyAs"}));
    ActivateWindow();
    // One pick is the whole history, so the name goes between empty and ^7A. Ctrl+Y and
    // Ctrl+Shift+Z must both redo, hence the second undo in between.
    const std::pair<QKeyCombination, QString> keys[] = {
        {Qt::ControlModifier | Qt::Key_Z, QString()},
        {Qt::ControlModifier | Qt::Key_Y, QStringLiteral("^7A")},
        {Qt::ControlModifier | Qt::Key_Z, QString()},
        {Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z, QStringLiteral("^7A")},
    };
    for (const auto& [key, raw_source] : keys) {
      QTest::keyClick(window_.get(), key.key(), key.keyboardModifiers());
      QCOMPARE(Text("Text2"), raw_source);
    }
    // The last key was a redo, so there is a step to undo and none to redo.
    QCOMPARE(CapturePopup(click_edit),
             (QStringList{"Undo", "Redo(disabled)", "blankbar3", "ImportName", "ImportConfig",
                          "CompactColourCodes", "SelectAll", "ColourEffect", "CopyAs"}));
  }

  void accessLettersChooseMenuItems() {
    QTest::mouseClick(grid_, Qt::LeftButton, {}, CellCentre(65));
    // Queued before the click for the same reason as in CapturePopup(). Here the letter chooses an
    // item, which closes the menu and lets the click return.
    QTimer::singleShot(0, [] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        QTest::keyClick(menu, Qt::Key_N);
      }
    });
    QTest::mouseClick(window_->findChild<QLabel*>(QStringLiteral("Label4")), Qt::LeftButton);
    QCOMPARE(Text("Text2"), QString());
    // The new name is empty and starts again at slot 1; the pick had moved the cursor to 2.
    QCOMPARE(window_->controller().strip().cursor_slot(), 1);
  }

  // The Game/Mode popup's access letters reach the games after Xonotic.
  void accessLettersChooseTheJediModes() {
    const std::pair<Qt::Key, QString> cases[] = {
        {Qt::Key_J, QStringLiteral("Mode: Star Wars Jedi Knight: Jedi Academy (OpenJK)")},
        {Qt::Key_K,
         QStringLiteral("Mode: Star Wars Jedi Knight II: Jedi Outcast (jk2mv, 1.02 and 1.04)")},
    };
    for (const auto& [key, label] : cases) {
      const Qt::Key letter = key;  // clang 14 captures no structured binding
      QTimer::singleShot(0, [letter] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
          QTest::keyClick(menu, letter);
        }
      });
      // Both rounds use one window, so the second starts from the mode that the first chose.
      QTest::mouseClick(window_->findChild<QLabel*>(QStringLiteral("Label8")), Qt::LeftButton);
      QCOMPARE(Text("Label7"), label);
    }
  }

  void tipLabelShowsItsNoticeOnly() {
    QTest::mouseClick(window_->findChild<QLabel*>(QStringLiteral("Label12")), Qt::LeftButton);
    // One message and an untouched name: the label only informs.
    QCOMPARE(messages_->shown.size(), size_t{1});
    QCOMPARE(messages_->shown[0].text, std::string(sigil::app::kTipUsageNotice));
    QCOMPARE(Text("Text2"), QString());
  }

  void exitAnsweredNoKeepsEverything() {
    bool exited = false;
    // Stands in for leaving the program, so the test can see whether Exit went through.
    window_->on_exit = [&exited] { exited = true; };
    QTest::mouseClick(grid_, Qt::LeftButton, {}, CellCentre(65));
    // The fake has not been told to say yes, so this first Exit is refused and the name must
    // survive.
    window_->action(sigil::app::CommandOf(sigil::app::CommandId::kExit))->trigger();
    QVERIFY(!exited);
    QCOMPARE(Text("Text2"), QStringLiteral("^7A"));
    // The same command with the answer changed now reaches on_exit.
    messages_->answer_yes = true;
    window_->action(sigil::app::CommandOf(sigil::app::CommandId::kExit))->trigger();
    QVERIFY(exited);
  }

 private:
  // Shortcuts work in the active window; a popup that was open took its place.
  void ActivateWindow() {
    window_->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
  }

  QString Text(const char* name) { return sigil::testing::ShownText(*window_, name); }

  // Renewed for each test, so its list of shown messages starts empty.
  std::unique_ptr<sigil::testing::FakeMessages> messages_;
  sigil::platform::QtSheetLoader sheets_;
  sigil::testing::FakeFileDialogs dialogs_;
  sigil::platform::QtClipboard clipboard_;
  // Declared after the services it is given, so it is also destroyed before them.
  std::unique_ptr<MainWindow> window_;
  // Belongs to window_; init() sets it again for each new window.
  sigil::ui::CharGrid* grid_ = nullptr;
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
