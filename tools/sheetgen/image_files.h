// SPDX-License-Identifier: MIT
#pragma once

// Writes pictures to disk: a file appears complete (via a temporary file and a
// rename) with mode 0644, or not at all.

#include <filesystem>
#include <string>

#include "tools/sheetgen/canvas.h"

namespace sigil::sheetgen {

// A palette GIF of an opaque picture of at most 256 colours. The palette lists
// black first, then the colours in the order they first appear, row by row.
[[nodiscard]] bool WriteGif(const Image& image, const std::filesystem::path& path,
                            std::string* error);

enum class Twin { kWritten, kTooManyColours, kFailed };
// Writes the precomposed twin the program reads at start-up instead of a GIF
// or PNG (core/formats/indexed_picture.h), at the same path with the extension ".pix":
// the twin of `original`, a picture file just written from `image`,
// stamped with the original's size and hash, so that the program passes it
// over once the original changes. A picture of more than 256 colours gets
// none (kTooManyColours), which is no error.
[[nodiscard]] Twin WriteTwin(const Image& image, const std::filesystem::path& original,
                             std::string* error);

// An RGBA PNG.
[[nodiscard]] bool WritePng(const Image& image, const std::filesystem::path& path,
                            std::string* error);

}  // namespace sigil::sheetgen
