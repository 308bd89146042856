// SPDX-License-Identifier: MIT
#include <QPainter>
#include <QtTest>

#include "ui/main/chrome_panel.h"

using sigil::ui::ChromePanel;
using sigil::ui::StretchedPicture;

namespace {

// A picture whose every pixel differs from its neighbours, some of them
// translucent.
QImage Pattern(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.setPixel(x, y,
                     qRgba((x * 37) & 0xFF, (y * 53) & 0xFF, ((x + y) * 11) & 0xFF,
                           (x + y) % 3 == 0 ? 0x80 : 0xFF));
    }
  }
  return image;
}

// The picture as a painter stretches it, with no smoothing.
QImage PainterStretched(const QImage& picture, QSize size) {
  QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  QPainter painter(&drawn);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QRect(QPoint(0, 0), size), picture);
  return drawn;
}

}  // namespace

// The panel's pictures are stretched once, when added; what it paints must
// be what a painter stretching them on every paint showed.
class ChromePanelTest : public QObject {
  Q_OBJECT

 private slots:
  // Sizes where no pixel centre falls exactly between two source pixels:
  // there the painter's choice hangs on rounding in its arithmetic.
  void aStretchedPictureIsWhatAPainterDraws() {
    const struct {
      QSize from, to;
    } cases[] = {
        {{14, 1}, {14, 337}},  // the panel's edges: one row or column stretched
        {{1, 14}, {121, 14}}, {{135, 31}, {104, 25}},  // shrunk, as the banner is
        {{14, 14}, {14, 14}}, {{3, 5}, {7, 11}},      {{9, 5}, {2, 3}},
    };
    for (const auto& c : cases) {
      const QImage picture = Pattern(c.from.width(), c.from.height());
      const QImage stretched = StretchedPicture(picture, c.to);
      QCOMPARE(stretched.size(), c.to);
      QCOMPARE(stretched.convertToFormat(QImage::Format_ARGB32_Premultiplied),
               PainterStretched(picture, c.to));
    }
  }

  void nothingToStretchGivesANullPicture() {
    QVERIFY(StretchedPicture(QImage(), QSize(5, 5)).isNull());
    QVERIFY(StretchedPicture(Pattern(2, 2), QSize(0, 5)).isNull());
  }

  void thePanelPaintsEachPictureStretchedAndGreyForAMissingOne() {
    ChromePanel panel(nullptr);
    panel.resize(40, 40);
    QImage column(1, 2, QImage::Format_ARGB32);
    column.setPixel(0, 0, qRgb(255, 0, 0));
    column.setPixel(0, 1, qRgb(0, 0, 255));
    panel.AddPicture(column, QRect(4, 4, 10, 20));
    panel.AddPicture(QImage(), QRect(20, 4, 10, 10));
    const QImage shown = panel.grab().toImage();
    QCOMPARE(shown.pixelColor(4, 4), QColor(255, 0, 0));
    QCOMPARE(shown.pixelColor(13, 13), QColor(255, 0, 0));
    QCOMPARE(shown.pixelColor(13, 14), QColor(0, 0, 255));
    QCOMPARE(shown.pixelColor(4, 23), QColor(0, 0, 255));
    QCOMPARE(shown.pixelColor(4, 24), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(25, 8), QColor(0x80, 0x80, 0x80));
  }
};

QTEST_MAIN(ChromePanelTest)
#include "chrome_panel_test.moc"
