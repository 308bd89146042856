// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

class QPainter;

namespace sigil::ui {

// Text drawn straight onto a panel: a caption nobody acts on.
struct ChromeText {
  QString text;
  QRect rect;
  QColor colour;
};

// Draws each text left-aligned and centred top to bottom in its rectangle.
void PaintTexts(QPainter& painter, const std::vector<ChromeText>& texts);

// The picture stretched to size, each pixel taken from the source pixel under
// its centre (as a painter draws an image scaled without smoothing), in a
// premultiplied format that a painter copies without converting. Done once,
// so a paint is a plain copy: a painter stretching an image a hundred rows
// tall or more splits the work over threads it starts for the purpose.
[[nodiscard]] QImage StretchedPicture(const QImage& picture, QSize size);

// A black panel that paints its static parts itself: pictures (stretched to
// their rectangles, in the order added), frames with a yellow caption in their
// top border, and texts. One widget in place of one per piece; the pieces a
// user acts on stay child widgets.
class ChromePanel : public QWidget {
 public:
  explicit ChromePanel(QWidget* parent);

  // Stretched to the rectangle here, once; a null picture paints its
  // rectangle grey instead.
  void AddPicture(const QImage& picture, QRect rect);
  // Returns the frame's number, for SetFrameCaption.
  int AddFrame(const QString& caption, QRect rect);
  void SetFrameCaption(int frame, const QString& caption);
  void AddText(const QString& text, QRect rect, QColor colour);

  // For tests: what the panel draws.
  [[nodiscard]] const std::vector<ChromeText>& texts() const { return texts_; }
  [[nodiscard]] const std::vector<ChromeText>& frames() const { return frames_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Picture {
    QImage image;
    QRect rect;
  };
  std::vector<Picture> pictures_;
  std::vector<ChromeText> frames_;  // caption and outline
  std::vector<ChromeText> texts_;
};

}  // namespace sigil::ui
