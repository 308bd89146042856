// SPDX-License-Identifier: MIT
#include "platform/qt/qt_messages.h"

#include <QMessageBox>
#include <QString>

namespace sigil::platform {
namespace {

// Messages break lines with a carriage return alone; Qt wants a line feed.
QString ToDisplay(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

}  // namespace

void QtMessages::Show(const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), ToDisplay(text),
                  QMessageBox::Ok, parent_);
  box.exec();
}

bool QtMessages::AskYesNo(const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), ToDisplay(text),
                  QMessageBox::Yes | QMessageBox::No, parent_);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace sigil::platform
