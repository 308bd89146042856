// SPDX-License-Identifier: MIT
#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>

namespace sigil::platform {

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

ClipboardText QtClipboard::Text(std::size_t max_bytes) {
  const QString text = QGuiApplication::clipboard()->text();
  ClipboardText taken;
  // The UTF-8 size, counted before anything is converted.
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (unit < 0x80) {
      taken.size += 1;
    } else if (unit < 0x800) {
      taken.size += 2;
    } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
               QChar::isLowSurrogate(text[i + 1].unicode())) {
      taken.size += 4;
      ++i;
    } else {
      taken.size += 3;
    }
  }
  if (taken.size > max_bytes) return taken;
  // Converted piece by piece into its one copy; a piece never ends between
  // the two halves of a surrogate pair.
  constexpr qsizetype kPiece = 64 * 1024;
  taken.text.reserve(static_cast<std::size_t>(taken.size));
  for (qsizetype at = 0; at < text.size();) {
    qsizetype end = std::min(text.size(), at + kPiece);
    if (end < text.size() && text[end - 1].isHighSurrogate()) ++end;
    const QByteArray utf8 = QStringView(text).mid(at, end - at).toUtf8();
    taken.text.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    at = end;
  }
  return taken;
}

}  // namespace sigil::platform
