// SPDX-License-Identifier: MIT
#pragma once

// Reading a file the program only looks into (a game's config), start to end
// in pieces, so a file of any size costs one buffer of memory.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/formats/failure.h"

namespace sigil::platform {

enum class ReadOn { kContinue, kStop };

class FileReader {
 public:
  virtual ~FileReader() = default;

  // Opens the file read-only and hands its bytes to `take` in order, a piece
  // at a time with the file's size when it was opened, until the end or until
  // `take` answers kStop. Never writes it. Anything but a regular file (a
  // folder, a named pipe, a socket, a device) is refused before a byte is
  // read, and the open never waits on it. Nothing, or why the file could not
  // be read.
  using PieceTaker = std::function<ReadOn(std::string_view piece, std::uint64_t file_size)>;
  [[nodiscard]] virtual std::optional<Failure> ReadInPieces(const std::string& path,
                                                            const PieceTaker& take) = 0;
};

// The files of the system the program runs on.
[[nodiscard]] FileReader& SystemFileReader();

}  // namespace sigil::platform
