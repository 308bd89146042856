// SPDX-License-Identifier: MIT
#pragma once

// Direct decoders for the program's own picture files (GIF sheets, PNG
// pictures). Going through QImageReader would first load and query every
// image-format plugin installed, which costs more at start-up than decoding
// all of the program's pictures together.

#include <QImage>
#include <QString>
#include <optional>

#include "core/formats/indexed_picture.h"

namespace sigil::platform {

// "the picture is too large (W x H pixels; at most M x M)": a reason for a
// failure's message.
[[nodiscard]] QString TooLargeReason(int width, int height, int max_dimension);

// True when the file (the bytes) starts with a GIF signature.
[[nodiscard]] bool IsGifFile(const QString& path);
[[nodiscard]] bool IsGif(const QByteArray& bytes);

// The first frame of a GIF on a canvas of its logical screen size, transparent
// pixels fully transparent, as ARGB32. A null image and a reason (a clause,
// no full stop) on failure; a screen or a first frame past max_dimension in
// either direction is refused before its pixels are allocated. Later frames
// are never read.
[[nodiscard]] QImage ReadGif(const QString& path, int max_dimension, QString* error);
[[nodiscard]] QImage ReadGif(const QByteArray& bytes, int max_dimension, QString* error);

// A PNG as ARGB32; a null image and a reason on failure.
[[nodiscard]] QImage ReadPng(const QString& path, int max_dimension, QString* error);

// The precomposed twin the build writes beside each of the program's own
// pictures: the same path with ".pix" for its extension (core/formats/indexed_picture.h).
[[nodiscard]] QString TwinPath(const QString& path);

// The twin of `path` when it was made from the file at `path` as it is now
// (the same size and hash); nothing when the twin is missing or not sound, or
// the picture is missing or has changed since, and the caller decodes `path`
// itself.
[[nodiscard]] std::optional<IndexedPicture> ReadTwin(const QString& path);

// One of the program's own pictures: from its twin when that was made from it,
// else from the PNG; a null image when the PNG cannot be read.
[[nodiscard]] QImage ReadOwnPicture(const QString& path);

}  // namespace sigil::platform
