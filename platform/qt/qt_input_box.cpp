// SPDX-License-Identifier: MIT
#include "platform/qt/qt_input_box.h"

#include <QInputDialog>

namespace sigil::platform {

std::string QtInputBox::Ask(const std::string& prompt, const std::string& caption,
                            const std::string& default_text) {
  QInputDialog dialog(parent_);
  dialog.setObjectName("InputBox");
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(QString::fromStdString(caption));
  dialog.setLabelText(QString::fromStdString(prompt));
  dialog.setTextValue(QString::fromStdString(default_text));
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue().toStdString();
}

}  // namespace sigil::platform
