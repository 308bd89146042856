// SPDX-License-Identifier: MIT
#include "platform/qt/qt_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QStringList>

namespace sigil::platform {
namespace {

// Qt takes a filter's patterns from the parentheses of its description; the
// pattern is added in both cases so "*.Bmp" also finds "name.bmp" and
// "NAME.BMP" on a case-sensitive file system. The lower-case one comes first:
// Wine's save dialog appends the first pattern's extension to a typed name
// unless the name ends in exactly that text, so "name.cfg" typed against
// "*.Cfg" would become "name.cfg.Cfg" (dlls/comdlg32/itemdlg.c,
// on_default_action); games look for lower-case names anyway.
QString FilterText(const FileFilter& filter) {
  const QString pattern = QString::fromStdString(filter.pattern);
  QStringList patterns{pattern.toLower()};
  for (const QString& variant : {pattern, pattern.toUpper()}) {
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
  // A pattern ("*.cfg") in the name box is shown as it is; accepting it
  // filters the listing (PatternFileDialog, RunUntilChosen).
  if (!initial_name.empty()) dialog.selectFile(QString::fromStdString(initial_name));
  if (style == DialogStyle::kQt) dialog.setOption(QFileDialog::DontUseNativeDialog);
}

// "*.cfg" or "name?.bmp": a wildcard pattern, as typed into the name box,
// rather than a file's name.
bool IsPattern(const QString& name) {
  return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// Qt's widget dialog takes whatever stands in the name box as the file's
// name, so accepting "*.cfg" would save a file named "*.cfg". Here a pattern
// narrows the listing to the files it matches (several go apart with ';')
// and the dialog stays open, as on Windows.
class PatternFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    // Only the widget dialog has the name box; a native one returns the
    // pattern to RunUntilChosen.
    auto* name_box = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name_box == nullptr || !IsPattern(name_box->text())) {
      QFileDialog::accept();
      return;
    }
    if (auto* listing = findChild<QFileSystemModel*>()) {
      listing->setNameFilters(name_box->text().split(QLatin1Char(';'), Qt::SkipEmptyParts));
    }
  }
};

// Runs the dialog until the user cancels or chooses a file. A pattern handed
// back as the choice (a native dialog's) is no file: the dialog opens again.
[[nodiscard]] bool RunUntilChosen(QFileDialog& dialog) {
  while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    const QString name = QFileInfo(dialog.selectedFiles().constFirst()).fileName();
    if (!IsPattern(name)) return true;
    dialog.selectFile(name);
  }
  return false;
}

}  // namespace

std::optional<std::string> QtFileDialogs::OpenFile(const OpenFileRequest& request) {
  PatternFileDialog dialog(parent_);
  dialog.setObjectName(QStringLiteral("OpenFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  Prepare(dialog, request.title, request.filters, request.initial_dir, request.initial_name,
          style_);
  const QStringList names = dialog.nameFilters();
  if (request.selected_filter >= 0 && request.selected_filter < names.size()) {
    dialog.selectNameFilter(names[request.selected_filter]);
  }
  if (!RunUntilChosen(dialog)) return std::nullopt;
  return QDir::toNativeSeparators(dialog.selectedFiles().constFirst()).toStdString();
}

std::optional<SavedFile> QtFileDialogs::SaveFile(const SaveFileRequest& request) {
  PatternFileDialog dialog(parent_);
  dialog.setObjectName(QStringLiteral("SaveFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Games look for lower-case names on case-sensitive file systems.
  dialog.setDefaultSuffix(QString::fromStdString(request.default_extension).toLower());
  Prepare(dialog, request.title, request.filters, request.initial_dir, request.initial_name,
          style_);
  if (!RunUntilChosen(dialog)) return std::nullopt;
  const QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
  return SavedFile{path.toStdString(), QFileInfo(path).fileName().toStdString()};
}

}  // namespace sigil::platform
