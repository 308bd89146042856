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

// The precomposed twin the program reads at start-up instead of a GIF or PNG
// (core/indexed_picture.h), at the same path with the extension ".pix".
[[nodiscard]] std::filesystem::path TwinPath(const std::filesystem::path& path);

enum class Twin { kWritten, kTooManyColours, kFailed };
// Writes the twin of a picture of at most 256 colours; a picture with more
// gets none (kTooManyColours), which is no error.
[[nodiscard]] Twin WriteIndexed(const Image& image, const std::filesystem::path& path,
                                std::string* error);

// An RGBA PNG.
[[nodiscard]] bool WritePng(const Image& image, const std::filesystem::path& path,
                            std::string* error);

}  // namespace sigil::sheetgen
