// SPDX-License-Identifier: MIT
#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <algorithm>
#include <memory>
#include <optional>

#ifdef SIGILCRAFT_X11_CLIPBOARD
#include "platform/x11/x11_clipboard.h"
#endif

namespace sigil::platform {
namespace {

// The UTF-8 size of a UTF-16 text, counted before anything is converted.
std::uint64_t Utf8Size(const QString& text) {
  std::uint64_t size = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (unit < 0x80) {
      size += 1;
    } else if (unit < 0x800) {
      size += 2;
    } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
               QChar::isLowSurrogate(text[i + 1].unicode())) {
      size += 4;
      ++i;
    } else {
      size += 3;
    }
  }
  return size;
}

// The clipboard's bytes as the owner sent them, where it names them UTF-8
// (GTK programs and the browsers do): Qt then hands them over as they came,
// without the UTF-16 copy it makes of text. Nothing when the owner offers no
// such format.
std::optional<ClipboardText> Utf8Bytes(const QMimeData& data, std::size_t max_bytes) {
  static const QString kUtf8Text = QStringLiteral("text/plain;charset=utf-8");
  if (!data.hasFormat(kUtf8Text)) return std::nullopt;
  auto bytes = std::make_shared<QByteArray>(data.data(kUtf8Text));
  // Some owners end the text with a NUL, which Qt drops from plain text too.
  if (bytes->endsWith('\0')) bytes->chop(1);
  ClipboardText taken;
  taken.size = static_cast<std::uint64_t>(bytes->size());
  if (taken.size > max_bytes) return taken;
  taken.text = std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size()));
  taken.bytes = std::move(bytes);
  return taken;
}

}  // namespace

void QtClipboard::SetText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void QtClipboard::SetImage(const Canvas& picture) {
  if (picture.width <= 0 || picture.height <= 0) return;
  // Canvas pixels are 0xAARRGGBB words, QImage::Format_ARGB32's layout; the
  // image is copied before the canvas goes.
  const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                     picture.height, picture.width * 4, QImage::Format_ARGB32);
  QGuiApplication::clipboard()->setImage(image.copy());
}

// Qt tells no size before the transfer: its X11 clipboard (xcb) reads the
// whole selection, however large, before QMimeData hands any of it over, and
// turns UTF8_STRING into a UTF-16 copy whatever format is asked for. So on
// X11 another program's text is read by a reader of our own
// (x11/x11_clipboard.h), which refuses a text too large before its transfer.
// Our own text is not: Qt hands it over in-process, and reading it over X
// while this thread holds the event loop would wait for ourselves. Elsewhere
// a text too large is refused after the transfer but before any copy of it
// is made.
ClipboardText QtClipboard::Text(std::size_t max_bytes) {
#ifdef SIGILCRAFT_X11_CLIPBOARD
  if (QGuiApplication::platformName() == QLatin1String("xcb") &&
      !QGuiApplication::clipboard()->ownsClipboard()) {
    if (std::optional<ClipboardText> read = ReadX11Clipboard(max_bytes)) return *std::move(read);
  }
#endif
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr) return {};
  if (std::optional<ClipboardText> bytes = Utf8Bytes(*data, max_bytes)) return *std::move(bytes);

  const QString text = data->text();
  ClipboardText taken;
  taken.size = Utf8Size(text);
  if (taken.size > max_bytes) return taken;
  // Converted piece by piece into its one copy; a piece never ends between
  // the two halves of a surrogate pair.
  constexpr qsizetype kPiece = 64 * 1024;
  auto utf8 = std::make_shared<std::string>();
  utf8->reserve(static_cast<std::size_t>(taken.size));
  for (qsizetype at = 0; at < text.size();) {
    qsizetype end = std::min(text.size(), at + kPiece);
    if (end < text.size() && text[end - 1].isHighSurrogate()) ++end;
    const QByteArray piece = QStringView(text).mid(at, end - at).toUtf8();
    utf8->append(piece.constData(), static_cast<std::size_t>(piece.size()));
    at = end;
  }
  taken.text = *utf8;
  taken.bytes = std::move(utf8);
  return taken;
}

}  // namespace sigil::platform
