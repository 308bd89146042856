// SPDX-License-Identifier: MIT
#pragma once

// Whether a picture file holds all the data its own headers promise. Some
// decoders make up what a cut-off file lacks (Qt's BMP reader leaves the
// missing rows blank, libjpeg pads a cut scan with grey and only warns,
// stb_image reads zeros past the end, libpng does not miss a cut-off end), so a picture is checked
// here before it is decoded, and one that ends early is refused rather than shown half blank.

#include <string_view>

namespace sigil {

enum class PictureExtent {
  kWhole,    // every byte the headers promise is there
  kCut,      // the file ends before its picture data does
  kUnknown,  // not of this format, or laid out in a way not checked here
};

// A Windows bitmap: the pixel rows an uncompressed one needs after its data
// offset, or an RLE4/RLE8 stream that reaches its end-of-picture code or its
// last row.
[[nodiscard]] PictureExtent BmpExtent(std::string_view bytes);

// A JPEG: every marker segment whole, and the entropy-coded data of every
// scan followed by a marker, up to the end-of-image marker.
[[nodiscard]] PictureExtent JpegExtent(std::string_view bytes);

// A PNG: every chunk whole (length, type, data and CRC) up to and with the
// IEND chunk.
[[nodiscard]] PictureExtent PngExtent(std::string_view bytes);

// A Targa file: the pixels an uncompressed one needs after its header, ID and
// colour map, or run-length packets that cover every pixel.
[[nodiscard]] PictureExtent TargaExtent(std::string_view bytes);

}  // namespace sigil
