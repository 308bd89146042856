// SPDX-License-Identifier: MIT
#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace sigil::platform {

// Locates the program and its data through Qt, which needs the application object to exist first.
std::string ProgramFolder() { return QCoreApplication::applicationDirPath().toStdString(); }

std::string DataFolder() {
  const QString program = QCoreApplication::applicationDirPath();
  // Data beside the program wins over an installed copy; from "/usr/bin" the latter is
  // "/usr/share/sigilcraft".
  if (QFileInfo(program + QStringLiteral("/q3a")).isDir()) return program.toStdString();
  const QString installed = QDir::cleanPath(program + QStringLiteral("/../share/sigilcraft"));
  if (QFileInfo(installed).isDir()) return installed.toStdString();
  return program.toStdString();
}

}  // namespace sigil::platform
