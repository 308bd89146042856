// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "core/games/name_picture.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace sigil::ui {

// File > Export name as picture: the size, the background and the game's
// shadow. The file is asked for next.
class ExportPictureDialog : public QDialog {
 public:
  // `shadow_drawn`: whether the current game draws a text shadow at all;
  // the choice is greyed where it does not.
  ExportPictureDialog(const PictureOptions& start, bool shadow_drawn, QWidget* parent = nullptr);

  [[nodiscard]] PictureOptions options() const;

 private:
  QComboBox* scale_;
  QRadioButton* transparent_;
  QRadioButton* black_;
  QCheckBox* shadow_;
};

}  // namespace sigil::ui
