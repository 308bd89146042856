// SPDX-License-Identifier: MIT
#include "ui/dialogs/configure_dialog.h"

#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace sigil::ui {
namespace {

// The layout is designed in twips, 15 to a pixel.
constexpr int Px(int twips) { return (twips + 7) / 15; }
QRect TwipRect(int left, int top, int width, int height) {
  return {Px(left), Px(top), Px(width), Px(height)};
}

QGroupBox* Frame(const char* name, const char* caption, QWidget* parent, QRect geometry) {
  auto* frame = new QGroupBox(QString::fromUtf8(caption), parent);
  frame->setObjectName(QLatin1String(name));
  frame->setGeometry(geometry);
  return frame;
}

QLineEdit* PathBox(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QLatin1String(name));
  box->setGeometry(TwipRect(120, 240, 4812, 288));
  // Only the Browse buttons change the folders; a long path scrolls sideways.
  box->setReadOnly(true);
  return box;
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent, QRect geometry) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  // Enter presses no button of this dialog.
  button->setAutoDefault(false);
  return button;
}

QString FolderText(const std::string& folder) { return QFile::decodeName(folder.c_str()); }

}  // namespace

ConfigureDialog::ConfigureDialog(ConfigureDialogServices services, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      controller_(services.files, services.browser, services.messages) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Configure"));
  setFixedSize(Px(6435), Px(1980));

  QGroupBox* frame1 =
      Frame("Frame1", "Path to Quake3/baseq3 Folder ", this, TwipRect(120, 0, 6132, 612));
  quake3_box_ = PathBox("Text1", frame1);
  connect(Button("Command1", "Browse...", frame1, TwipRect(5040, 240, 972, 252)),
          &QPushButton::clicked, this, [this] { Browse(app::GameFolder::kQuake3); });

  QGroupBox* frame2 =
      Frame("Frame2", "Path to Quake/Id1 Folder", this, TwipRect(120, 720, 6132, 612));
  quake_box_ = PathBox("Text2", frame2);
  connect(Button("Command4", "Browse...", frame2, TwipRect(5040, 240, 972, 252)),
          &QPushButton::clicked, this, [this] { Browse(app::GameFolder::kQuake); });

  auto* note = new QLabel(
      QStringLiteral("NOTE: If you don't have one of these games, just leave that field blank."),
      this);
  note->setObjectName(QStringLiteral("Label1"));
  note->setGeometry(TwipRect(120, 1440, 6135, 255));

  connect(Button("Command2", "Save...", this, TwipRect(4320, 1680, 972, 252)),
          &QPushButton::clicked, this, [this] {
            if (controller_.Save() == app::ConfigureSaveOutcome::kSaved && on_done) on_done();
          });
  connect(Button("Command3", "Cancel", this, TwipRect(5400, 1680, 972, 252)), &QPushButton::clicked,
          this, [this] {
            if (on_done) on_done();
          });

  controller_.Load();
  ShowFolders();
}

ConfigureDialog::~ConfigureDialog() = default;

void ConfigureDialog::Centre() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize outer = frameGeometry().size();
  move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void ConfigureDialog::Browse(app::GameFolder which) {
  controller_.Browse(which);
  ShowFolders();
}

void ConfigureDialog::ShowFolders() {
  quake3_box_->setText(FolderText(controller_.folder(app::GameFolder::kQuake3)));
  quake_box_->setText(FolderText(controller_.folder(app::GameFolder::kQuake)));
}

}  // namespace sigil::ui
