// SPDX-License-Identifier: MIT
#include "ui/dialogs/name_library.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/design_commands.h"

namespace sigil::ui {
namespace {

QString Qt8(const std::string& text) { return QString::fromStdString(text); }

constexpr int kRowPadding = 4;

}  // namespace

LibraryModel::LibraryModel(app::DesignLibrary& library, platform::Messages& messages,
                           QObject* parent)
    : QAbstractListModel(parent), library_(library), messages_(messages) {}

void LibraryModel::Reload() {
  beginResetModel();
  library_.Reload();
  endResetModel();
}

int LibraryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : library_.size();
}

QVariant LibraryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= library_.size()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return Qt8(library_.file_name(index.row()));
    case Qt::ToolTipRole:
    case kPathRole:
      return Qt8(library_.path(index.row()));
    case kModeRole:
      return Qt8(library_.mode_text(index.row()));
    case Qt::AccessibleTextRole:
      return Qt8(library_.file_name(index.row()) + ", " + library_.mode_text(index.row()));
    default:
      return {};
  }
}

Qt::ItemFlags LibraryModel::flags(const QModelIndex& index) const {
  return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}

bool LibraryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid()) return false;
  const std::string name = value.toString().trimmed().toStdString();
  if (name == library_.file_name(index.row())) return false;
  if (const std::optional<Failure> failure = library_.Rename(index.row(), name)) {
    messages_.Show(FailureMessage(kDesignNotRenamed, *failure));
    return false;
  }
  emit dataChanged(index, index);
  return true;
}

bool LibraryModel::Remove(int row) {
  const std::string name = library_.file_name(row);
  if (!messages_.AskYesNo("Remove the design \"" + name + "\" from the library?",
                          kRemoveDesignCaption)) {
    return false;
  }
  beginRemoveRows({}, row, row);
  const std::optional<Failure> failure = library_.Remove(row);
  endRemoveRows();
  if (failure) messages_.Show(FailureMessage(kDesignNotRemoved, *failure));
  return !failure;
}

void LibraryFilter::SetText(const QString& text) {
  text_ = text.trimmed().toStdString();
  invalidateFilter();
}

bool LibraryFilter::filterAcceptsRow(int row, const QModelIndex&) const {
  if (text_.empty()) return true;  // no design is read to show them all
  auto* model = static_cast<LibraryModel*>(sourceModel());
  return model->library().Matches(row, text_);
}

LibraryRowDelegate::LibraryRowDelegate(LibraryModel& model, app::ColorSheets& sheets,
                                       QObject* parent)
    : QStyledItemDelegate(parent), model_(model), sheets_(sheets) {}

QImage LibraryRowDelegate::NameImage(int row) const {
  const QString key = Qt8(model_.library().path(row));
  if (const QImage* cached = images_.object(key)) return *cached;
  QImage image;
  if (const Design* design = model_.library().design(row)) {
    const std::vector<Glyph> glyphs = app::DesignGlyphs(*design, sheets_);
    if (!glyphs.empty()) {
      image =
          QImage(static_cast<int>(glyphs.size()) * kGlyphSize, kGlyphSize, QImage::Format_ARGB32);
      for (std::size_t i = 0; i < glyphs.size(); ++i) {
        for (int y = 0; y < kGlyphSize; ++y) {
          auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y)) +
                       static_cast<int>(i) * kGlyphSize;
          std::copy_n(glyphs[i].pixels.begin() + y * kGlyphSize, kGlyphSize, line);
        }
      }
    }
  }
  images_.insert(key, new QImage(image));
  return image;
}

void LibraryRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  QStyleOptionViewItem background = option;
  initStyleOption(&background, index);
  background.text.clear();
  option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

  const QModelIndex source =
      static_cast<const QSortFilterProxyModel*>(index.model())->mapToSource(index);
  const QRect strip(option.rect.left() + kRowPadding, option.rect.top() + kRowPadding, kStripWidth,
                    kGlyphSize + 2 * kRowPadding);
  painter->fillRect(strip, Qt::black);
  const QImage name = NameImage(source.row());
  if (!name.isNull()) {
    painter->drawImage(strip.left() + kRowPadding, strip.top() + kRowPadding, name);
  }

  const bool selected = (option.state & QStyle::State_Selected) != 0;
  painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  const QRect text(strip.right() + 3 * kRowPadding, option.rect.top(),
                   option.rect.right() - strip.right() - 3 * kRowPadding, option.rect.height());
  const QFontMetrics metrics(option.font);
  const QString lines =
      metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle, text.width()) +
      QLatin1Char('\n') +
      metrics.elidedText(index.data(LibraryModel::kModeRole).toString(), Qt::ElideRight,
                         text.width());
  painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, lines);
}

QSize LibraryRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  const int text = 2 * QFontMetrics(option.font).height();
  return {kStripWidth + 240, std::max(kGlyphSize + 4 * kRowPadding, text + 2 * kRowPadding)};
}

NameLibraryWindow::NameLibraryWindow(NameLibraryServices services, QWidget* parent)
    : QWidget(parent, Qt::Window),
      services_(std::move(services)),
      library_(services_.designs, services_.designs.LibraryFolder()),
      model_(library_, services_.messages, this),
      filter_model_(this) {
  setObjectName(QStringLiteral("NameLibrary"));
  setWindowTitle(QStringLiteral("Name Library"));
  filter_model_.setSourceModel(&model_);

  auto* layout = new QVBoxLayout(this);
  auto* folder = new QLabel(Qt8(library_.folder()), this);
  folder->setObjectName(QStringLiteral("LibraryFolder"));
  folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(folder);
  filter_ = new QLineEdit(this);
  filter_->setObjectName(QStringLiteral("LibraryFilter"));
  filter_->setPlaceholderText(QStringLiteral("Filter by name or mode"));
  filter_->setClearButtonEnabled(true);
  layout->addWidget(filter_);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("LibraryList"));
  list_->setModel(&filter_model_);
  list_->setItemDelegate(new LibraryRowDelegate(model_, services_.sheets, list_));
  // Every row has the same height: the view never asks a row it does not show.
  list_->setUniformItemSizes(true);
  list_->setEditTriggers(QAbstractItemView::EditKeyPressed);  // F2
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(list_);
  resize(LibraryRowDelegate::kStripWidth + 300, 480);

  connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
    filter_model_.SetText(text);
    if (!list_->currentIndex().isValid() && filter_model_.rowCount() > 0) {
      list_->setCurrentIndex(filter_model_.index(0, 0));
    }
  });
  connect(list_, &QListView::activated, this, [this] { OpenCurrent(); });
  connect(filter_, &QLineEdit::returnPressed, this, [this] { OpenCurrent(); });
  list_->installEventFilter(this);
  // From the filter box, Down goes on into the list.
  auto* down =
      new QShortcut(QKeySequence(Qt::Key_Down), filter_, nullptr, nullptr, Qt::WidgetShortcut);
  connect(down, &QShortcut::activated, list_, [this] { list_->setFocus(); });
}

bool NameLibraryWindow::eventFilter(QObject* watched, QEvent* event) {
  // Delete in the list removes the current design (after asking), before the
  // view takes the key; while a name is edited, its editor has the keys.
  if (watched == list_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    RemoveCurrent();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void NameLibraryWindow::Reload() {
  model_.Reload();
  if (filter_model_.rowCount() > 0) list_->setCurrentIndex(filter_model_.index(0, 0));
}

int NameLibraryWindow::CurrentRow() const {
  const QModelIndex current = list_->currentIndex();
  if (!current.isValid()) return -1;
  return filter_model_.mapToSource(current).row();
}

void NameLibraryWindow::OpenCurrent() {
  const int row = CurrentRow();
  if (row >= 0 && services_.open) services_.open(library_.path(row));
}

void NameLibraryWindow::RemoveCurrent() {
  const int row = CurrentRow();
  if (row >= 0) model_.Remove(row);
}

}  // namespace sigil::ui
