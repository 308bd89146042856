#pragma once

#include <QLabel>
#include <functional>

namespace sigil::ui {

// A yellow caption on the side panel that works as a button. Its caption
// carries an "&" before the access letter, shown underlined.
class PanelLabel : public QLabel {
 public:
  PanelLabel(const QString& caption, QWidget* parent);

  [[nodiscard]] const QString& caption() const { return caption_; }
  [[nodiscard]] QChar access_letter() const;

  std::function<void()> on_click;
  std::function<void()> on_hover;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString caption_;
  bool pressed_ = false;
};

// "&File" as rich text with the access letter underlined.
[[nodiscard]] QString AccessLetterHtml(const QString& caption);

}  // namespace sigil::ui
