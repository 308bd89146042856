// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QtTest>
#include <vector>

#include "core/name/grid_geometry.h"
#include "ui/main/strip_view.h"

using sigil::ui::StripView;

// The painted name strip: which marker a click selects, what each slot
// shows, and the markers as buttons for assistive technology.
class StripViewTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    strip_ = std::make_unique<StripView>(nullptr);
    strip_->resize(411, 26);
    clicked_.clear();
    strip_->on_marker_click = [this](int k) { clicked_.push_back(k); };
    strip_->show();
    QVERIFY(QTest::qWaitForWindowExposed(strip_.get()));
  }

  void cleanup() { strip_.reset(); }

  void aClickOnAMarkerSelectsItsSlot() {
    strip_->MoveCursor(26);  // the cursor marker out of the way
    const struct {
      QPoint at;
      int slot;  // 0: no slot
    } cases[] = {
        {{0, 16}, 1},    {{8, 20}, 1},    {{15, 24}, 1},  {{16, 20}, 2},  // the shared pixel
        {{392, 20}, 25}, {{400, 20}, 25}, {{401, 20}, 0}, {{8, 15}, 0},   // the glyph row
        {{8, 25}, 0},
    };
    for (const auto& c : cases) {
      clicked_.clear();
      QTest::mouseClick(strip_.get(), Qt::LeftButton, {}, c.at);
      QCOMPARE(clicked_, c.slot ? std::vector<int>{c.slot} : std::vector<int>{});
    }
    // A press on one marker and a release on another is no click.
    clicked_.clear();
    QTest::mousePress(strip_.get(), Qt::LeftButton, {}, {40, 20});
    QTest::mouseRelease(strip_.get(), Qt::LeftButton, {}, {80, 20});
    QTest::mouseClick(strip_.get(), Qt::RightButton, {}, {40, 20});
    QVERIFY(clicked_.empty());
  }

  void theCursorMarkerLiesOverTheMarkersAndTakesTheirClicks() {
    strip_->MoveCursor(3);
    QWidget* cursor = strip_->findChild<QWidget*>(QStringLiteral("Picture6"));
    QVERIFY(cursor && cursor->isVisible());
    QCOMPARE(cursor->geometry(), StripView::MarkerRect(3));
    // Through the window, so the click lands on whatever lies on top.
    QTest::mouseClick(strip_->windowHandle(), Qt::LeftButton, {},
                      StripView::MarkerRect(3).center());
    QVERIFY(clicked_.empty());
    QTest::mouseClick(strip_->windowHandle(), Qt::LeftButton, {},
                      StripView::MarkerRect(4).center());
    QCOMPARE(clicked_, std::vector<int>{4});
  }

  void eachSlotShowsItsOwnGlyph() {
    sigil::Glyph glyph{};
    for (int i = 0; i < 256; ++i) glyph.pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
    strip_->SetGlyph(25, glyph);
    strip_->SetGlyph(2, glyph);
    strip_->ClearSlot(2);
    QVERIFY(strip_->has_glyph(25));
    QVERIFY(!strip_->has_glyph(2) && !strip_->has_glyph(24));
    QImage expected(16, 16, QImage::Format_ARGB32);
    for (int i = 0; i < 256; ++i) expected.setPixel(i % 16, i / 16, glyph.pixels[i]);
    QCOMPARE(strip_->Shown(25), expected);
    expected.fill(Qt::black);
    QCOMPARE(strip_->Shown(2), expected);

    // And on screen: the glyph in slot 25's box, the markers' band under it.
    const QImage screen = strip_->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(screen.copy(384, 0, 16, 16), strip_->Shown(25));
    QCOMPARE(screen.pixel(16, 8), 0xFF000000u);
    QCOMPARE(QColor(screen.pixel(390, 20)), QGuiApplication::palette().color(QPalette::Base));
  }

  void screenReadersSeeEachMarkerAsAButton() {
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(strip_.get());
    QVERIFY(strip);
    QVERIFY(strip->childCount() >= 25);
    for (int k : {1, 13, 25}) {
      QAccessibleInterface* marker = strip->child(k - 1);
      QVERIFY(marker);
      QCOMPARE(marker->text(QAccessible::Name), QStringLiteral("Slot %1").arg(k));
      QCOMPARE(marker->role(), QAccessible::Button);
      QCOMPARE(strip->indexOfChild(marker), k - 1);
      QCOMPARE(marker->parent(), strip);
      QCOMPARE(marker->rect(), QRect(strip_->mapToGlobal(StripView::MarkerRect(k).topLeft()),
                                     StripView::MarkerRect(k).size()));
      clicked_.clear();
      marker->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      QCOMPARE(clicked_, std::vector<int>{k});
    }
    strip_->MoveCursor(26);
    const QPoint on_seven = strip_->mapToGlobal(StripView::MarkerRect(7).center());
    QAccessibleInterface* at = strip->childAt(on_seven.x(), on_seven.y());
    QVERIFY(at);
    QCOMPARE(at->text(QAccessible::Name), QStringLiteral("Slot 7"));
  }

 private:
  std::unique_ptr<StripView> strip_;
  std::vector<int> clicked_;
};

QTEST_MAIN(StripViewTest)
#include "strip_view_test.moc"
