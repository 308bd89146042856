// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <functional>

namespace sigil::ui {

// A yellow caption on the side panel that works as a button. Its caption
// carries an "&" before the access letter, drawn underlined.
class PanelLabel : public QLabel {
 public:
  PanelLabel(const QString& caption, QWidget* parent);

  [[nodiscard]] const QString& caption() const { return caption_; }
  [[nodiscard]] QChar access_letter() const;

  std::function<void()> on_click;
  std::function<void()> on_hover;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString caption_;
  bool pressed_ = false;
};

// The caption as shown: "&File" -> "File", "&&" -> "&".
[[nodiscard]] QString ShownCaption(const QString& caption);
// The position of the access letter in the shown caption, or -1.
[[nodiscard]] qsizetype AccessLetterIndex(const QString& caption);

}  // namespace sigil::ui
