// SPDX-License-Identifier: MIT
#include "ui/main/main_window.h"

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "app/effect_preset_book.h"
#include "app/settings.h"
#include "core/name/grid_geometry.h"
#include "core/text/color_scheme.h"
#include "core/text/cp1252.h"
#include "platform/qt/bmp_picture_writer.h"
#include "platform/qt/data_images.h"
#include "platform/qt/qt_beeper.h"
#include "platform/qt/qt_input_box.h"
#include "platform/qt/qt_long_work.h"
#include "platform/qt/qt_shell_links.h"
#include "platform/window_font.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/color_effect_dialog.h"
#include "ui/dialogs/export_picture_dialog.h"
#include "ui/dialogs/import_dialog.h"
#include "ui/dialogs/name_library.h"
#include "ui/main/char_grid.h"
#include "ui/main/chrome_panel.h"
#include "ui/main/color_list.h"
#include "ui/main/command_menus.h"
#include "ui/main/first_paint.h"
#include "ui/main/glyph_view.h"
#include "ui/main/in_game_row.h"
#include "ui/main/name_keys.h"
#include "ui/main/panel_label.h"
#include "ui/main/read_only_box.h"
#include "ui/main/strip_view.h"

namespace sigil::ui {
namespace {

// The layout is designed in twips, 15 to a pixel.
constexpr int Px(int twips) { return (twips + 7) / 15; }
// The in-game row adds a strip of this height under the original layout,
// which keeps every control where it was.
constexpr int kLayoutHeightTwips = 5280;
constexpr int kInGameRowTwips = 540;
QRect TwipRect(int left, int top, int width, int height) {
  return {Px(left), Px(top), Px(width), Px(height)};
}

const QColor kYellow(0xFF, 0xFF, 0x00);

// Mouse moves over this widget stop here: only the window's background and the
// side panel clear the hover preview.
void StopsMouseMoves(QWidget* widget) { widget->setAttribute(Qt::WA_NoMousePropagation); }

QStringList ColorNames(const std::vector<std::string>& rows) {
  QStringList names;
  for (const std::string& row : rows) names.append(QString::fromStdString(row));
  return names;
}

void PaintBlack(QWidget* widget) {
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, kYellow);
  palette.setColor(QPalette::Base, Qt::black);
  palette.setColor(QPalette::Text, kYellow);
  widget->setPalette(palette);
}

QWidget* BlackBox(const char* name, QWidget* parent, QRect geometry) {
  auto* box = new QWidget(parent);
  box->setObjectName(QLatin1String(name));
  box->setGeometry(geometry);
  PaintBlack(box);
  return box;
}

QLabel* TextLabel(const char* name, const QString& text, QWidget* parent, QRect geometry,
                  const QColor& color) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(geometry);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  StopsMouseMoves(label);
  return label;
}

// A rectangle outline drawn over other controls, transparent to the mouse.
class OutlineShape : public QFrame {
 public:
  OutlineShape(Qt::PenStyle style, QWidget* parent) : QFrame(parent), style_(style) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(kYellow, 1, style_));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  Qt::PenStyle style_;
};

QImage OwnPicture(const std::string& data_dir, const char* name) {
  return platform::ReadOwnPicture(QString::fromStdString(data_dir) + QStringLiteral("/pictures/") +
                                  QLatin1String(name));
}

QPixmap Picture(const std::string& data_dir, const char* name) {
  return QPixmap::fromImage(OwnPicture(data_dir, name));
}

}  // namespace

QFont WindowFont() {
  // The layout was drawn for an 8-point MS Sans Serif; a sans serif face at
  // the same pixel height keeps every caption inside its box.
  QFont font(QString::fromStdString(platform::WindowFontFamily()));
  font.setPixelSize(11);
  // Fitted to the pixel grid, as Windows draws its fonts: crisper, and each
  // new glyph costs half the work of the light hinting desktops choose.
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QString DecodedText(const std::string& bytes) { return QString::fromUtf8(Cp1252ToUtf8(bytes)); }

QString DisplayText(const std::string& bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf8) return QString::fromUtf8(bytes.data(), bytes.size());
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
      text += QChar(0x2400 + byte);  // the Control Pictures block
    } else if (byte == 0x7F) {
      text += QChar(0x2421);
    } else {
      text += QChar(static_cast<char16_t>(Cp1252ToCodePoint(byte)));
    }
  }
  return text;
}

namespace {

template <typename Service, typename Make>
Service& GivenOrOwn(Service* given, std::unique_ptr<Service>& own, Make make) {
  if (given != nullptr) return *given;
  own = make();
  return *own;
}

}  // namespace

MainWindow::MainWindow(MainWindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      services_(std::move(services)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Sigilcraft G2 v6.0 Beta - Quillmoor Software"));
  setFixedSize(Px(8310), Px(kLayoutHeightTwips + kInGameRowTwips));
  setMouseTracking(true);
  setAcceptDrops(true);
  // Set once here: every child inherits it (none has a style sheet).
  setFont(WindowFont());
  BuildSidePanel();
  BuildGrid();
  BuildRightPanel();
  BuildStrip();

  controller_ = std::make_unique<app::MainController>(
      app::MainServices{services_.messages, services_.sheets, services_.dialogs, services_.data_dir,
                        GivenOrOwn(services_.beeper, own_beeper_,
                                   [] { return std::make_unique<platform::QtBeeper>(); })},
      static_cast<app::MainView&>(*this));
  save_commands_ = std::make_unique<app::SaveCommands>(
      app::SaveServices{services_.messages, services_.dialogs,
                        services_.files ? *services_.files : platform::SystemFiles()},
      controller_->strip(), controller_->mode());
  BuildCommands();
  new NameKeys(*this, *commands_, *controller_,
               {{grid_, &CharGrid::TakesKey},
                {colors_, &ColorList::TakesKey},
                {raw_source_, &EveryKey},
                {command_line_, &EveryKey}});
  BuildFocusOrder();
  in_game_ = std::make_unique<app::InGamePreview>(controller_->color_sheets());
  controller_->StartUp();
  platform::Files& files = services_.files ? *services_.files : platform::SystemFiles();
  std::optional<app::StartupSettings> own_settings;
  const app::StartupSettings& settings =
      services_.settings ? *services_.settings
                         : own_settings.emplace(app::ReadStartupSettings(files));
  services_.settings = nullptr;  // the caller's, which may go
  controller_->SetColorCodes(settings.color_codes);
  controller_->SetCustomColors(ParseCustomColors(settings.custom_colors));
  ShowInGame();
  // What the first frame does not show waits for it.
  AfterFirstPaint(*this, [this] { FinishAfterFirstFrame(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::FinishAfterFirstFrame() {
  // The icon is the window manager's to draw, and the cursors are the
  // pointer's over a control; a cursor set now shows at once when the pointer
  // is already over its control.
  QIcon icon;
  for (const char* name : {"icon-16.png", "icon-32.png"}) {
    const QPixmap pixmap = Picture(services_.data_dir, name);
    if (!pixmap.isNull()) icon.addPixmap(pixmap);
  }
  if (!icon.isNull()) setWindowIcon(icon);

  const QPixmap hand = Picture(services_.data_dir, "hand-cursor.png");
  const QCursor hand_cursor =
      hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand, 12, 1);
  for (PanelLabel* label : side_panel_->findChildren<PanelLabel*>()) label->setCursor(hand_cursor);
  grid_->parentWidget()->setCursor(Qt::CrossCursor);
}

void MainWindow::BuildCommands() {
  platform::SystemInfo& system_info =
      GivenOrOwn(services_.system_info, own_system_info_, platform::MakeSystemInfo);
  about_box_ = &GivenOrOwn(services_.about_box, own_about_box_, [&] {
    return std::make_unique<AboutBoxKeeper>(system_info, services_.messages, services_.data_dir);
  });
  commands_ = new CommandMenus(
      *this,
      app::CommandServices{
          *controller_, *save_commands_, services_.messages, services_.clipboard, services_.dialogs,
          services_.files ? *services_.files : platform::SystemFiles(),
          GivenOrOwn(services_.input, own_input_,
                     [this] { return std::make_unique<platform::QtInputBox>(this); }),
          GivenOrOwn(services_.registry, own_registry_, platform::MakeUserRegistry),
          GivenOrOwn(services_.pictures, own_pictures_,
                     [] { return std::make_unique<platform::BmpPictureWriter>(); }),
          GivenOrOwn(services_.links, own_links_,
                     [] { return std::make_unique<platform::QtShellLinks>(); }),
          static_cast<app::WindowActions&>(*this),
          services_.reader ? *services_.reader : platform::SystemFileReader(),
          GivenOrOwn(services_.import_prompt, own_import_prompt_,
                     [this] { return std::make_unique<DialogImportPrompt>(*controller_, this); }),
          GivenOrOwn(services_.work, own_work_,
                     [this] { return std::make_unique<platform::QtLongWork>(this); }),
          services_.designs ? *services_.designs : platform::SystemDesignFiles()});
}

QMenu* MainWindow::menu(app::Popup popup) { return commands_->Menu(popup); }

QAction* MainWindow::action(const app::Command& command) { return commands_->Action(command); }

void MainWindow::OpenPopup(app::Popup popup) {
  QMenu* popup_menu = menu(popup);
  if (popup_menu == nullptr) return;
  // A click opens the popup under the pointer, on its label; from the
  // keyboard it opens beside the label, wherever the pointer is.
  const QWidget* label = popup_labels_[static_cast<std::size_t>(popup)];
  popup_menu->exec(popup_at_pointer_ || label == nullptr
                       ? QCursor::pos()
                       : label->mapToGlobal(QPoint(label->width(), 0)));
}

void MainWindow::ShowAbout() { about_box_->Show(); }

void MainWindow::ShowNameLibrary() {
  if (name_library_ == nullptr) {
    const app::CommandServices& services = commands_->services();
    name_library_ =
        new NameLibraryWindow({services.designs, services.messages, controller_->color_sheets(),
                               [this](const std::string& path) {
                                 app::OpenDesignFile(commands_->services().design_files(), path);
                                 activateWindow();
                               }},
                              this);
  }
  name_library_->Reload();
  name_library_->show();
  name_library_->raise();
  name_library_->activateWindow();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Everything is taken, so that what cannot be used is refused with a message.
  if (event->mimeData()->hasUrls() || event->mimeData()->hasText()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  app::Dropped dropped;
  if (data->hasUrls()) {
    for (const QUrl& url : data->urls()) {
      if (url.isLocalFile()) {
        dropped.files.push_back(url.toLocalFile().toStdString());
      } else {
        dropped.other_urls = true;
      }
    }
  } else if (data->hasText()) {
    dropped.text = data->text().toStdString();
  }
  event->acceptProposedAction();
  const app::CommandServices& services = commands_->services();
  app::DropOnWindow(services.design_files(), services.imports(), dropped);
}

bool MainWindow::TextBoxHasFocus() const {
  const QWidget* focus = focusWidget();
  return focus != nullptr && (focus == raw_source_ || focus == command_line_);
}

void MainWindow::Configure() {
  if (on_configure) on_configure();
}

std::optional<app::EffectAnswer> MainWindow::AskColorEffect(const EffectChoice& start) {
  app::EffectPresetBook presets(services_.files ? *services_.files : platform::SystemFiles());
  ColorEffectDialog dialog(*controller_, start, this, &presets, &Colors());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.answer();
}

std::optional<Rgb> MainWindow::AskColor(Rgb start) {
  return Colors().Choose(start, "Custom colour");
}

platform::ColorChooser& MainWindow::Colors() const {
  return services_.colors ? *services_.colors : platform::SystemColorChooser();
}

std::optional<PictureOptions> MainWindow::AskPictureOptions(const PictureOptions& start) {
  ExportPictureDialog dialog(start, TextShadowOffset(controller_->game_rules()) > 0, this);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.options();
}

void MainWindow::Exit() {
  if (on_exit) on_exit();
}

void MainWindow::Centre() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->geometry();
  const QSize outer = frameGeometry().size();
  move(available.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void MainWindow::BuildSidePanel() {
  // One widget paints the panel and its grey bevel frame: the edges stretched
  // along the sides, the corners over them.
  auto* panel = new ChromePanel(this);
  panel->setObjectName(QStringLiteral("Picture7"));
  panel->setGeometry(TwipRect(0, 0, 2010, 5250));
  panel->setMouseTracking(true);
  const std::pair<const char*, QRect> pieces[] = {
      {"bevel-left.png", TwipRect(0, 120, 210, 5055)},
      {"bevel-right.png", TwipRect(1800, 120, 210, 4935)},
      {"bevel-top.png", TwipRect(120, 0, 1815, 210)},
      {"bevel-bottom.png", TwipRect(120, 5040, 1815, 210)},
      {"bevel-top-left.png", TwipRect(0, 0, 210, 210)},
      {"bevel-top-right.png", TwipRect(1800, 0, 210, 210)},
      {"bevel-bottom-left.png", TwipRect(0, 5040, 210, 210)},
      {"bevel-bottom-right.png", TwipRect(1800, 5040, 210, 210)},
  };
  for (const auto& [picture, rect] : pieces) {
    panel->AddPicture(OwnPicture(services_.data_dir, picture), rect);
  }
  side_panel_ = panel;

  // The labels stand 360 twips apart, in the command table's order.
  int top_twips = 240;
  for (const app::Command& command : app::CommandTable()) {
    if (command.kind != app::CommandKind::kPanelLabel) continue;
    auto* label = new PanelLabel(QtText(command.caption), side_panel_);
    label->setObjectName(QtText(command.object_name));
    label->setGeometry(TwipRect(240, top_twips, 1575, 255));
    const int top = Px(top_twips);
    label->on_hover = [this, top] { ShowPanelFrame(top); };
    label->on_click = [this, &command] {
      popup_at_pointer_ = true;
      commands_->Run(command);
      popup_at_pointer_ = false;
    };
    if (command.popup != app::Popup::kNone) {
      popup_labels_[static_cast<std::size_t>(command.popup)] = label;
    }
    top_twips += 360;
  }
  shape2_ = new OutlineShape(Qt::SolidLine, side_panel_);
  shape2_->setObjectName(QStringLiteral("Shape2"));
  shape2_->setGeometry(TwipRect(240, 0, 1575, 255));
}

void MainWindow::BuildGrid() {
  QWidget* background = BlackBox("CharMapBG", this, TwipRect(2160, 0, 3950, 3950));
  StopsMouseMoves(background);
  grid_ = new CharGrid(background);
  grid_->setObjectName(QStringLiteral("CharMap"));
  grid_->move(0, 0);
  grid_->on_hover = [this](int cell) { HoverCell(cell); };
  grid_->on_click = [this](int cell) { controller_->PickCell(cell); };
  grid_->on_focus_cell = [this](int cell) { HoverCell(cell); };
  grid_->describe_cell = [this](int cell) { return CellDescription(cell); };
  shape1_ = new OutlineShape(Qt::DotLine, background);
  shape1_->setObjectName(QStringLiteral("Shape1"));
  shape1_->setGeometry(TwipRect(0, 3600, 252, 252));
}

void MainWindow::BuildRightPanel() {
  // One widget paints the banner, the three captioned frames and the static
  // captions; what changes or takes clicks stays a child widget. The pieces
  // keep the places they had as children of their frames.
  auto* panel = new ChromePanel(this);
  panel->setObjectName(QStringLiteral("Picture1"));
  panel->setGeometry(TwipRect(6240, 0, 2055, 3950));
  StopsMouseMoves(panel);
  panel->AddPicture(OwnPicture(services_.data_dir, "banner.png"), TwipRect(240, 120, 1572, 372));
  const auto inside = [](QRect frame, int left, int top, int width, int height) {
    return TwipRect(left, top, width, height).translated(frame.topLeft());
  };

  const QRect view = TwipRect(70, 600, 1812, 1332);
  panel->AddFrame(QStringLiteral("CharView"), view);
  panel->AddText(QStringLiteral("Regular View:"), inside(view, 120, 240, 1335, 375), kYellow);
  reg_view_ = new GlyphView(1, panel);
  reg_view_->setObjectName(QStringLiteral("RegViewChar"));
  reg_view_->setGeometry(inside(view, 1440, 240, 252, 252));
  panel->AddText(QStringLiteral("Enlarged View:"), inside(view, 120, 600, 1092, 252), kYellow);
  enlarged_view_ = new GlyphView(2, panel);
  enlarged_view_->setObjectName(QStringLiteral("Picture2"));
  enlarged_view_->setGeometry(inside(view, 1200, 600, 492, 492));
  char_number_ = TextLabel("Label3", QStringLiteral("Char Number:"), panel,
                           inside(view, 120, 1080, 1692, 252), kYellow);

  const QRect controls = TwipRect(70, 2040, 1812, 600);
  panel->AddFrame(QStringLiteral("Controls"), controls);
  const app::Command& delete_command = app::CommandOf(app::CommandId::kDeleteSlot);
  auto* delete_button = new QPushButton(QtText(delete_command.caption), panel);
  delete_button->setObjectName(QtText(delete_command.object_name));
  delete_button->setGeometry(inside(controls, 120, 240, 1572, 252));
  connect(delete_button, &QPushButton::clicked, this,
          [this, &delete_command] { commands_->Run(delete_command); });

  const QRect colors = TwipRect(70, 2760, 1812, 975);
  // Start-up's mode is Quake III's; a mode change brings its own colours.
  shown_scheme_ = &Quake3Scheme();
  const QString caption = QtText(shown_scheme_->list_caption);
  panel_ = panel;
  colors_frame_ = panel->AddFrame(caption, colors);
  // The controller comes later; its rows then replace these where they differ.
  for (const SchemeColor& color : shown_scheme_->colors) shown_color_rows_.emplace_back(color.name);
  colors_ = new ColorList(ColorNames(shown_color_rows_), panel);
  colors_->setObjectName(QStringLiteral("List1"));
  colors_->setAccessibleName(caption);
  colors_->setGeometry(inside(colors, 60, 240, 1704, 615));
  PaintBlack(colors_);
  colors_->on_choose = [this](int row) {
    if (row == controller_->custom_color_row()) {
      app::AskCustomColor(commands_->services());
    } else {
      controller_->SelectColor(row);
    }
  };
}

void MainWindow::BuildStrip() {
  // The slots' glyphs and markers are painted by the strip; the cursor
  // marker is its child.
  strip_ = new StripView(this);
  strip_->setObjectName(QStringLiteral("Picture3"));
  strip_->setGeometry(TwipRect(2160, 3960, 6165, 396));
  StopsMouseMoves(strip_);
  // A stop of the Tab order, so the name's keys can be used from it.
  strip_->setFocusPolicy(Qt::StrongFocus);
  strip_->on_marker_click = [this](int k) { controller_->SelectSlot(k); };
  strip_->on_marker_shift_click = [this](int k) { controller_->ExtendSelectionTo(k); };

  window_texts_ = {
      {QStringLiteral("Raw Source Code->"), TwipRect(2160, 4440, 1575, 255), Qt::black},
      {QStringLiteral("Command Line->"), TwipRect(2400, 4740, 1215, 255), Qt::black},
  };
  mode_label_ = TextLabel("Label7", QStringLiteral("Mode:"), this, TwipRect(2160, 5040, 6135, 255),
                          Qt::black);
  auto make_box = [this](const char* name, const QString& caption, QRect geometry) {
    auto* box = new ReadOnlyBox(this);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(caption);
    box->setGeometry(geometry);
    StopsMouseMoves(box);
    return box;
  };
  raw_source_ =
      make_box("Text2", QStringLiteral("Raw Source Code"), TwipRect(3600, 4440, 4695, 288));
  command_line_ =
      make_box("Text3", QStringLiteral("Command Line"), TwipRect(3600, 4740, 4695, 288));

  // Its strip lines up with the name strip above.
  in_game_row_ = new InGameRow(this, Px(2160));
  in_game_row_->setGeometry(TwipRect(0, kLayoutHeightTwips, 8310, kInGameRowTwips));
}

void MainWindow::ShowPanelFrame(int top) {
  shape2_->move(shape2_->x(), top);
  shape2_->show();
}

void MainWindow::HoverCell(int cell) {
  char_number_->setText(QStringLiteral("Char Number: ") + QString::number(cell + 1));
  const PixelRect rect = CellRect(cell);
  shape1_->move(rect.x, rect.y);
  shape1_->show();
  const CellOrigin origin = OriginOfCell(cell);
  controller_->source_sheet().CopyBlock(origin.x, origin.y, hover_glyph_);
  reg_view_->SetGlyph(hover_glyph_);
  enlarged_view_->SetGlyph(hover_glyph_);
}

void MainWindow::MMove() {
  shape1_->hide();
  shape2_->hide();
  reg_view_->Clear();
  enlarged_view_->Clear();
  char_number_->setText(QStringLiteral("Char Number:"));
}

void MainWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintTexts(painter, window_texts_);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  MMove();
  event->accept();
}

void MainWindow::OnSheetShown() { grid_->ShowSheet(controller_->shown_sheet()); }

void MainWindow::OnSlotChanged(int k) {
  const Slot& slot = controller_->strip().slot(k);
  if (slot.glyph) {
    strip_->SetGlyph(k, *slot.glyph);
  } else {
    strip_->ClearSlot(k);
  }
}

void MainWindow::OnCursorChanged() {
  strip_->MoveCursor(controller_->strip().marker_slot());
  strip_->ShowSelection(controller_->selection());
  AnnounceName();
}

void MainWindow::OnOutputsChanged() {
  const TextEncoding encoding = controller_->mode().encoding;
  raw_source_->SetText(DisplayText(controller_->strip().raw_source(), encoding));
  command_line_->SetText(DisplayText(controller_->strip().command_line(), encoding));
  AnnounceName();
  ShowInGame();
}

void MainWindow::AnnounceName() {
  const NameStrip& strip = controller_->strip();
  strip_->setAccessibleName(QStringLiteral("Name: ") +
                            DisplayText(strip.raw_source(), controller_->mode().encoding));
  QString description =
      QStringLiteral("Cursor on slot %1 of %2").arg(strip.marker_slot()).arg(kSlotCount);
  if (const auto selected = controller_->selection()) {
    description +=
        QStringLiteral(", slots %1 to %2 selected").arg(selected->first).arg(selected->second);
  }
  strip_->setAccessibleDescription(description);
}

QString MainWindow::CellDescription(int cell) const {
  const unsigned char byte = controller_->ShownByte(cell);
  QString shown;
  if (byte == ' ') {
    shown = QStringLiteral("blank");
  } else if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && Cp1252ToCodePoint(byte) < 0xA0)) {
    shown = QStringLiteral("symbol %1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
  } else {
    shown = QChar(static_cast<char16_t>(Cp1252ToCodePoint(byte)));
  }
  return QStringLiteral("Char Number %1: %2, code %3")
      .arg(cell + 1)
      .arg(shown, DisplayText(controller_->PickCode(cell), controller_->mode().encoding));
}

void MainWindow::BuildFocusOrder() {
  QWidget* delete_button = findChild<QPushButton*>(QStringLiteral("Command1"));
  QWidget* order[] = {grid_, strip_, delete_button, colors_, raw_source_, command_line_};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  // Typing works at once.
  grid_->setFocus();
}

void MainWindow::ShowInGame() {
  // Outputs change while the controller is still being set up.
  if (!in_game_) return;
  in_game_->Update(controller_->game_rules(), controller_->strip(), controller_->mode(),
                   controller_->source_sheet());
  in_game_row_->Show(QString::fromStdString(in_game_->view().verdict), in_game_->warning(),
                     in_game_->glyphs());
}

void MainWindow::OnModeStateChanged() {
  mode_label_->setText(QString::fromStdString(controller_->mode_label()));
  if (commands_ != nullptr) commands_->RefreshStates();
  if (shown_scheme_ != &controller_->scheme() && colors_ != nullptr) {
    // Another mode's colours: the list's caption follows its scheme.
    shown_scheme_ = &controller_->scheme();
    const QString caption = QtText(shown_scheme_->list_caption);
    colors_->setAccessibleName(caption);
    panel_->SetFrameCaption(colors_frame_, caption);
  }
  // Its rows: the scheme's colours and, where it has them, the custom ones.
  if (std::vector<std::string> rows = controller_->ColorRowNames(); rows != shown_color_rows_) {
    shown_color_rows_ = std::move(rows);
    colors_->SetRows(ColorNames(shown_color_rows_));
  }
  colors_->setEnabled(controller_->color_list_enabled());
  colors_->ShowRow(controller_->color_row());
}

}  // namespace sigil::ui
