// SPDX-License-Identifier: MIT
// The precomposed pictures the program reads at start-up
// (core/formats/indexed_picture.h): any bytes either decode to a picture of the size
// they declare or are refused with a reason, and a decoded picture encodes and
// decodes again to the same pixels and the same stamp of its original.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/formats/indexed_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const sigil::IndexedPictureRead read = sigil::DecodeIndexedPicture(std::span(data, size));
  if (!read.picture) {
    if (read.error.empty()) std::abort();
    return 0;
  }
  const sigil::IndexedPicture& picture = *read.picture;
  if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
    std::abort();
  // Encoding lists the palette in order of first use, so only a file written
  // that way comes back byte for byte; any sound file comes back pixel for pixel.
  const auto bytes = sigil::EncodeIndexedPicture(picture);
  if (!bytes) std::abort();
  const sigil::IndexedPictureRead again = sigil::DecodeIndexedPicture(*bytes);
  if (!again.picture || again.picture->pixels != picture.pixels ||
      again.picture->made_from != picture.made_from) {
    std::abort();
  }
  return 0;
}
