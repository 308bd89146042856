// SPDX-License-Identifier: MIT
#include "platform/qt/qt_folder_browser.h"

#include <QFile>
#include <QFileDialog>

namespace sigil::platform {

std::string QtFolderBrowser::Browse(const std::string& title) {
  QFileDialog::Options options = QFileDialog::ShowDirsOnly;
  if (style_ == DialogStyle::kQt) options |= QFileDialog::DontUseNativeDialog;
  const QString folder =
      QFileDialog::getExistingDirectory(parent_, QString::fromStdString(title), QString(), options);
  // The path goes to open() later: keep the file system's own bytes.
  return QFile::encodeName(folder).toStdString();
}

}  // namespace sigil::platform
