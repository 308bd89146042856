// SPDX-License-Identifier: MIT
#include "platform/qt/qt_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace sigil::platform {
namespace {

// Qt takes a filter's patterns from the parentheses of its description; the
// pattern is added in both cases so "*.Bmp" also finds "name.bmp" and
// "NAME.BMP" on a case-sensitive file system.
QString FilterText(const FileFilter& filter) {
  const QString pattern = QString::fromStdString(filter.pattern);
  QStringList patterns{pattern};
  for (const QString& variant : {pattern.toLower(), pattern.toUpper()}) {
    if (!patterns.contains(variant)) patterns << variant;
  }
  QString description = QString::fromStdString(filter.description);
  const qsizetype open = description.indexOf(QLatin1Char('('));
  if (open >= 0) description.truncate(open);
  return description.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
         QLatin1Char(')');
}

QStringList FilterTexts(const std::vector<FileFilter>& filters) {
  QStringList texts;
  for (const FileFilter& filter : filters) texts << FilterText(filter);
  return texts;
}

void Prepare(QFileDialog& dialog, const std::string& title, const std::vector<FileFilter>& filters,
             const std::string& initial_dir, const std::string& initial_name, DialogStyle style) {
  dialog.setWindowTitle(QString::fromStdString(title));
  dialog.setNameFilters(FilterTexts(filters));
  if (!initial_dir.empty() && QFileInfo(QString::fromStdString(initial_dir)).isDir()) {
    dialog.setDirectory(QString::fromStdString(initial_dir));
  }
  // A wildcard as the first name only repeats the filter; Qt would take it
  // literally, so the box starts empty instead.
  if (!initial_name.empty() && initial_name.find('*') == std::string::npos) {
    dialog.selectFile(QString::fromStdString(initial_name));
  }
  if (style == DialogStyle::kQt) dialog.setOption(QFileDialog::DontUseNativeDialog);
}

}  // namespace

std::optional<std::string> QtFileDialogs::OpenFile(const OpenFileRequest& request) {
  QFileDialog dialog(parent_);
  dialog.setObjectName(QStringLiteral("OpenFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  Prepare(dialog, request.title, request.filters, request.initial_dir, request.initial_name,
          style_);
  const QStringList names = dialog.nameFilters();
  if (request.selected_filter >= 0 && request.selected_filter < names.size()) {
    dialog.selectNameFilter(names[request.selected_filter]);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(dialog.selectedFiles().constFirst()).toStdString();
}

std::optional<SavedFile> QtFileDialogs::SaveFile(const SaveFileRequest& request) {
  QFileDialog dialog(parent_);
  dialog.setObjectName(QStringLiteral("SaveFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Games look for lower-case names on case-sensitive file systems.
  dialog.setDefaultSuffix(QString::fromStdString(request.default_extension).toLower());
  Prepare(dialog, request.title, request.filters, request.initial_dir, request.initial_name,
          style_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
  return SavedFile{path.toStdString(), QFileInfo(path).fileName().toStdString()};
}

}  // namespace sigil::platform
