// SPDX-License-Identifier: MIT
#include "ui/dialogs/configure_dialog.h"

#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <string>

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

// The objectNames of each game's row, by GameFolder: FrameN and TextN for the
// N-th row; its Browse button is Command1 on the first row and, as the
// dialog's Save and Cancel took Command2 and Command3, Command(N + 2) after.
struct RowNames {
  std::string frame;
  std::string box;
  std::string browse;
};
RowNames RowNamesOf(std::size_t row) {
  const std::string n = std::to_string(row + 1);
  return {"Frame" + n, "Text" + n, "Command" + std::to_string(row == 0 ? 1 : row + 3)};
}

}  // namespace

ConfigureDialog::ConfigureDialog(ConfigureDialogServices services, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      controller_(services.files, services.browser, services.messages) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Configure"));
  // A row for each game of the catalogue, 720 twips apart, then the note and
  // the buttons.
  const int rows_height = 720 * static_cast<int>(GameCatalogue().size());
  setFixedSize(Px(6435), Px(rows_height + 540));

  for (const GameEntry& game : GameCatalogue()) {
    const auto row = static_cast<std::size_t>(game.game);
    const RowNames names = RowNamesOf(row);
    QGroupBox* frame = Frame(names.frame.c_str(), std::string(game.folder_caption).c_str(), this,
                             TwipRect(120, 720 * static_cast<int>(row), 6132, 612));
    boxes_[row] = PathBox(names.box.c_str(), frame);
    connect(Button(names.browse.c_str(), "Browse...", frame, TwipRect(5040, 240, 972, 252)),
            &QPushButton::clicked, this, [this, which = game.game] { Browse(which); });
  }

  auto* note = new QLabel(
      QStringLiteral("NOTE: If you don't have one of these games, just leave that field blank."),
      this);
  note->setObjectName(QStringLiteral("Label1"));
  note->setGeometry(TwipRect(120, rows_height, 6135, 255));

  connect(Button("Command2", "Save...", this, TwipRect(4320, rows_height + 240, 972, 252)),
          &QPushButton::clicked, this, [this] {
            if (controller_.Save() == app::ConfigureSaveOutcome::kSaved && on_done) on_done();
          });
  connect(Button("Command3", "Cancel", this, TwipRect(5400, rows_height + 240, 972, 252)),
          &QPushButton::clicked, this, [this] {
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
  for (const GameEntry& game : GameCatalogue()) {
    boxes_[static_cast<std::size_t>(game.game)]->setText(FolderText(controller_.folder(game.game)));
  }
}

}  // namespace sigil::ui
