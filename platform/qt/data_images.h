// SPDX-License-Identifier: MIT
#pragma once

// Direct decoders for the program's own picture files (GIF sheets, PNG
// pictures). Going through QImageReader would first load and query every
// image-format plugin installed, which costs more at start-up than decoding
// all of the program's pictures together.

#include <QImage>
#include <QString>
#include <optional>

#include "core/indexed_picture.h"

namespace sigil::platform {

// "The picture is too large (W x H pixels; at most M x M)."
[[nodiscard]] QString TooLargeReason(int width, int height, int max_dimension);

// True when the file (the bytes) starts with a GIF signature.
[[nodiscard]] bool IsGifFile(const QString& path);
[[nodiscard]] bool IsGif(const QByteArray& bytes);

// The first frame of a GIF on a canvas of its logical screen size, transparent
// pixels fully transparent, as ARGB32. A null image and a reason on failure;
// a screen or a first frame past max_dimension in either direction is refused
// before its pixels are allocated. Later frames are never read.
[[nodiscard]] QImage ReadGif(const QString& path, int max_dimension, QString* error);
[[nodiscard]] QImage ReadGif(const QByteArray& bytes, int max_dimension, QString* error);

// A PNG as ARGB32; a null image and a reason on failure.
[[nodiscard]] QImage ReadPng(const QString& path, int max_dimension, QString* error);

// The precomposed twin the build writes beside each of the program's own
// pictures: the same path with ".pix" for its extension (core/indexed_picture.h).
[[nodiscard]] QString TwinPath(const QString& path);

// The twin of `path`, read with one read; nothing when it is missing or not a
// sound twin, and the caller decodes `path` itself.
[[nodiscard]] std::optional<IndexedPicture> ReadTwin(const QString& path);

// One of the program's own pictures: from its twin when there is one, else
// from the PNG; a null image when neither can be read.
[[nodiscard]] QImage ReadOwnPicture(const QString& path);

}  // namespace sigil::platform
