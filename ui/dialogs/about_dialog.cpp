// SPDX-License-Identifier: MIT
#include "ui/dialogs/about_dialog.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "app/about_commands.h"

namespace sigil::ui {
namespace {

// Layout figures are twips, 15 to a pixel.
QRect TwipRect(int left, int top, int width, int height) {
  // Adding 7 before the integer division rounds a positive figure to the nearest pixel: 540 twips
  // give 36, and 5730, or 382.47 pixels, gives 382. Left and width are rounded separately, so a
  // right edge can land a pixel away from the rounded sum.
  auto px = [](int twips) { return (twips + 7) / 15; };
  return {px(left), px(top), px(width), px(height)};
}

// MS Sans Serif where it exists, else the closest sans serif faces.
QFont SansSerif(double points, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                    QStringLiteral("DejaVu Sans")});
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// The parent owns the label. The name is its object name, not text the user sees.
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                  const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(geometry);
  label->setFont(font);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  // A stand-in face may stand taller than MS Sans Serif: the label grows
  // downwards rather than cutting a one-line caption off at the top.
  const int line_height = QFontMetrics(font).height();
  // Only the height changes, so the top left corner stays put. The title's 480 twips make 32
  // pixels: a line height of 38 stretches it to 38, while the description, at 78, keeps its box.
  if (label->height() < line_height) label->resize(label->width(), line_height);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(palette);
  return label;
}

// The frame has no border style. Its colour is the Window palette role, painted because
// autoFillBackground is on; without that the dialog's own background would show through.
QFrame* MakeRule(QWidget* parent, const char* name, const QRect& geometry, const QColor& colour) {
  auto* rule = new QFrame(parent);
  rule->setObjectName(QLatin1String(name));
  rule->setGeometry(geometry);
  rule->setAutoFillBackground(true);
  QPalette palette = rule->palette();
  palette.setColor(QPalette::Window, colour);
  rule->setPalette(palette);
  return rule;
}

}  // namespace

// WA_DeleteOnClose makes the dialog delete itself once closed, so it must be created with new.
// Both references are stored and must outlive it; data_dir is read only here.
AboutDialog::AboutDialog(platform::SystemInfo& system_info, platform::Messages& messages,
                         const std::string& data_dir, QWidget* parent)
    : QDialog(parent), system_info_(system_info), messages_(messages) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About Sigilcraft G2"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(SansSerif(8, false));
  setFixedSize(TwipRect(0, 0, 5730, 3555).size());

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("picIcon"));
  icon->setGeometry(TwipRect(120, 240, 540, 540));
  const QPixmap picture(QString::fromStdString(data_dir) +
                        QStringLiteral("/pictures/about-icon.png"));
  // A missing or unreadable file gives a null pixmap, and the label then stays empty at 36 x 36.
  if (!picture.isNull()) {
    icon->setPixmap(picture);
    icon->resize(picture.size());  // the box takes the picture's size
  }

  MakeLabel(this, "lblTitle", TwipRect(840, 240, 4716, 480), QStringLiteral("Sigilcraft"),
            SansSerif(24, true));
  MakeLabel(this, "lblVersion", TwipRect(1056, 780, 3888, 432), QStringLiteral("G2 v6.0"),
            SansSerif(12, true));
  MakeLabel(this, "lblDescription", TwipRect(1050, 1125, 3885, 1170),
            QStringLiteral("Sigilcraft, the #1 used tool for creating funnames for todays hottest "
                           "applications and games."),
            SansSerif(9.75, true));

  // The etched rule: a white line two pixels high under a grey one.
  MakeRule(this, "Line1_0", QRect(QPoint(8, 168), QPoint(377, 169)), Qt::white);
  // A QRect made from two points includes both corners, so the white rule is 370 x 2 and this one
  // 371 x 1. Raised above it, the grey covers row 168 and leaves white showing in row 169.
  MakeRule(this, "Line1_1", QRect(QPoint(8, 168), QPoint(378, 168)), QColor(0x80, 0x80, 0x80))
      ->raise();

  MakeLabel(this, "lblDisclaimer", TwipRect(240, 2628, 3876, 828),
            QStringLiteral("Warning: Sigilcraft G2 is the work of Quillmoor Software, which "
                           "reserves all rights to it."),
            SansSerif(8, false));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setGeometry(TwipRect(4200, 2625, 1500, 345));
  ok->setDefault(true);
  ok->setAutoDefault(true);
  connect(ok, &QPushButton::clicked, this, &QWidget::close);

  auto* sys_info = new QPushButton(QStringLiteral("&System Info..."), this);
  sys_info->setObjectName(QStringLiteral("cmdSysInfo"));
  sys_info->setGeometry(TwipRect(4200, 3075, 1485, 345));
  // With autoDefault off, Enter still presses OK while this button has the focus.
  sys_info->setAutoDefault(false);
  connect(sys_info, &QPushButton::clicked, this,
          [this] { app::StartSysInfo(system_info_, messages_); });

  ok->setFocus();
}

AboutBoxKeeper::AboutBoxKeeper(platform::SystemInfo& system_info, platform::Messages& messages,
                               std::string data_dir)
    : system_info_(system_info), messages_(messages), data_dir_(std::move(data_dir)) {}

// The box has no parent to delete it, so one still open goes here. If it has already deleted
// itself, the QPointer is null and the delete does nothing.
AboutBoxKeeper::~AboutBoxKeeper() { delete box_.data(); }

AboutDialog* AboutBoxKeeper::Show() {
  // A box that was closed (OK, Enter, Esc) but not yet deleted is not
  // reused: each opening starts afresh.
  if (box_ && !box_->isVisible()) delete box_.data();
  // Deleting a hidden box has cleared the QPointer, so this one test covers a first opening, a box
  // already gone and one just removed.
  if (!box_) box_ = new AboutDialog(system_info_, messages_, data_dir_);
  box_->show();
  box_->raise();
  box_->activateWindow();
  return box_;
}

}  // namespace sigil::ui
