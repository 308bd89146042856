// SPDX-License-Identifier: MIT
// The selection of slots in the main window: Shift with the cursor keys,
// Shift+click, Ctrl+A, a colour chosen with it, and the strip drawing it.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QtTest>
#include <optional>
#include <utility>

#include "app/command_table.h"
#include "app/main_fakes.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_sheet_loader.h"
#include "support/widget_test_support.h"
#include "ui/main/char_grid.h"
#include "ui/main/color_list.h"
#include "ui/main/main_window.h"
#include "ui/main/read_only_box.h"
#include "ui/main/strip_view.h"

using sigil::testing::DataDir;
using sigil::ui::StripView;
using Selection = std::optional<std::pair<int, int>>;

Selection Sel(int first, int last) { return std::pair(first, last); }

class SelectionTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    messages_ = std::make_unique<sigil::testing::FakeMessages>();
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
    strip_ = window_->findChild<StripView*>(QStringLiteral("Picture3"));
  }

  void cleanup() { window_.reset(); }

  // From the grid, which has the focus at start-up, and from the colour
  // list: their own keys without Shift, the selection's with it.
  void shiftAndTheCursorKeysSelect() {
    QTest::keyClicks(grid_, QStringLiteral("abcde"));
    QTest::keyClick(grid_, Qt::Key_Right);  // the grid's keyboard cell shows
    QTest::keyClick(grid_, Qt::Key_Right);
    const int cell = grid_->focus_cell();
    const struct {
      Qt::Key key;
      Selection selection;
    } steps[] = {
        {Qt::Key_End, Selection()},  // the cursor is after the last glyph already
        {Qt::Key_Left, Sel(5, 5)},  {Qt::Key_Left, Sel(4, 5)},  {Qt::Key_Home, Sel(1, 5)},
        {Qt::Key_Right, Sel(2, 5)}, {Qt::Key_End, Selection()}, {Qt::Key_Left, Sel(5, 5)},
    };
    for (const auto& step : steps) {
      QTest::keyClick(grid_, step.key, Qt::ShiftModifier);
      QCOMPARE(Selected(), step.selection);
    }
    QCOMPARE(grid_->focus_cell(), cell);
    QCOMPARE(QApplication::focusWidget(), grid_);
    QTest::keyClick(grid_, Qt::Key_Left);  // the grid's own key: its cell moves, not the cursor
    QCOMPARE(grid_->focus_cell(), cell - 1);
    QCOMPARE(Selected(), Sel(5, 5));

    auto* colors = window_->findChild<sigil::ui::ColorList*>(QStringLiteral("List1"));
    colors->setFocus();
    QTest::keyClick(colors, Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(Selected(), Sel(1, 5));
    QTest::keyClick(colors, Qt::Key_End);  // the list's last row
    QCOMPARE(colors->currentRow(), 7);
    QCOMPARE(Selected(), Sel(1, 5));
    QTest::keyClick(colors, Qt::Key_Left);  // a plain cursor move ends it
    QCOMPARE(Selected(), Selection());
  }

  void shiftAndAClickSelectUpToTheSlot() {
    QTest::keyClicks(grid_, QStringLiteral("abcdef"));
    ClickMarker(2, {});
    ClickMarker(4, Qt::ShiftModifier);
    QCOMPARE(Selected(), Sel(2, 4));
    // The cursor marker, now under slot 5, lets a Shift+click through.
    QCOMPARE(window_->controller().strip().marker_slot(), 5);
    ClickMarker(5, Qt::ShiftModifier);
    QCOMPARE(Selected(), Sel(2, 5));
    ClickMarker(1, Qt::ShiftModifier);
    QCOMPARE(Selected(), Sel(1, 1));
    ClickMarker(3, {});
    QCOMPARE(Selected(), Selection());
  }

  void ctrlASelectsEveryGlyphAndAColourRecoloursThem() {
    QTest::keyClicks(grid_, QStringLiteral("ab c"));
    QTest::keyClick(window_.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Selected(), Sel(1, 4));
    QTest::keyClick(window_.get(), Qt::Key_2, Qt::AltModifier);  // red
    QCOMPARE(Text("Text2"), QStringLiteral("^1a^1b^7 ^1c"));
    auto* colors = window_->findChild<sigil::ui::ColorList*>(QStringLiteral("List1"));
    QTest::mouseClick(colors, Qt::LeftButton, {}, colors->RowRect(0).center());  // white
    QCOMPARE(Text("Text2"), QStringLiteral("^7a^7b^7 ^7c"));
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text("Text2"), QStringLiteral("^1a^1b^7 ^1c"));
    QCOMPARE(Selected(), Selection());  // an undo changes the name

    // The Edit item does what its key does.
    QAction* select_all = window_->action(sigil::app::CommandOf(sigil::app::CommandId::kSelectAll));
    QVERIFY(select_all);
    QCOMPARE(select_all->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("Select &All"));
    select_all->trigger();
    QCOMPARE(Selected(), Sel(1, 4));

    // A text box keeps Ctrl+A for its own text.
    QTest::keyClick(grid_, Qt::Key_Left);
    auto* box = window_->findChild<sigil::ui::ReadOnlyBox*>(QStringLiteral("Text2"));
    box->setFocus(Qt::TabFocusReason);
    QLineEdit* editor = box->editor();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Selected(), Selection());
    QCOMPARE(editor->selectedText(), editor->text());
  }

  void theStripDrawsTheSelectionOnItsMarkers() {
    QTest::keyClicks(grid_, QStringLiteral("abcdef"));
    const QColor base = QGuiApplication::palette().color(QPalette::Base);
    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    QVERIFY(base != highlight);
    const auto marker_colour = [this](int k) {
      return strip_->grab().toImage().pixelColor(StripView::MarkerRect(k).center());
    };
    ClickMarker(2, {});
    ClickMarker(4, Qt::ShiftModifier);  // the cursor marker goes under slot 5
    for (int k = 1; k <= 6; ++k) {
      QCOMPARE(marker_colour(k) == highlight, k >= 2 && k <= 4);
    }
    QCOMPARE(marker_colour(6), base);
    // The glyphs are drawn as they were.
    QCOMPARE(strip_->Shown(3), StripOf(3));
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(strip_);
    QCOMPARE(strip->text(QAccessible::Description),
             QStringLiteral("Cursor on slot 5 of 25, slots 2 to 4 selected"));
    QVERIFY(strip->child(2)->state().selected);
    QVERIFY(!strip->child(4)->state().selected);

    QTest::keyClicks(grid_, QStringLiteral("x"));  // a change ends it
    QCOMPARE(marker_colour(3), base);
    QVERIFY(!strip->child(2)->state().selected);
  }

 private:
  [[nodiscard]] Selection Selected() const { return window_->controller().selection(); }
  QString Text(const char* name) { return sigil::testing::ShownText(*window_, name); }

  // Slot k's glyph as the controller holds it.
  [[nodiscard]] QImage StripOf(int k) const {
    const sigil::Slot& slot = window_->controller().strip().slot(k);
    QImage image(sigil::kGlyphSize, sigil::kGlyphSize, QImage::Format_ARGB32);
    for (int i = 0; i < sigil::kGlyphSize * sigil::kGlyphSize; ++i) {
      image.setPixel(i % sigil::kGlyphSize, i / sigil::kGlyphSize, slot.glyph->pixels[i]);
    }
    return image;
  }

  // A click through the window, so that it lands on whatever lies on top.
  void ClickMarker(int k, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, modifiers,
                      strip_->mapTo(window_.get(), StripView::MarkerRect(k).center()));
  }

  std::unique_ptr<sigil::testing::FakeMessages> messages_;
  sigil::platform::QtSheetLoader sheets_;
  sigil::testing::FakeFileDialogs dialogs_;
  sigil::platform::QtClipboard clipboard_;
  sigil::testing::CountingBeeper beeper_;
  std::unique_ptr<sigil::ui::MainWindow> window_;
  sigil::ui::CharGrid* grid_ = nullptr;
  StripView* strip_ = nullptr;
};

QTEST_MAIN(SelectionTest)
#include "selection_test.moc"
