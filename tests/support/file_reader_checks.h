// SPDX-License-Identifier: MIT
#pragma once

// What every system's file reader does (platform/file_reader.h), checked the
// same way on each: the whole file in bounded pieces, the file left as it
// was, and a stop after the first piece when the reader is told to.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_reader.h"
#include "support/failure_text.h"
#include "support/temp_folder.h"

namespace sigil::testing_support {

// A config file of some 300 kB, ending in `tail`.
inline std::string BigConfig(std::string_view tail) {
  std::string bytes;
  for (int i = 0; bytes.size() < 300'000; ++i) bytes += "seta line" + std::to_string(i) + "\r\n";
  bytes += tail;
  return bytes;
}

// The file at `path`, which holds `bytes`, more than one piece's worth.
inline void ExpectReadInBoundedPiecesAndLeftAsItWas(const std::string& path,
                                                    const std::string& bytes) {
  using platform::ReadOn;
  std::string joined;
  std::size_t largest = 0;
  int pieces = 0;
  EXPECT_EQ(Said(platform::SystemFileReader().ReadInPieces(
                path,
                [&](std::string_view piece, std::uint64_t size) {
                  EXPECT_EQ(size, bytes.size());
                  joined += piece;
                  largest = std::max(largest, piece.size());
                  ++pieces;
                  return ReadOn::kContinue;
                })),
            "");
  EXPECT_EQ(joined, bytes);
  EXPECT_LE(largest, 64u * 1024u);
  EXPECT_GT(pieces, 1);
  EXPECT_EQ(ReadBytes(path), bytes);

  pieces = 0;
  EXPECT_EQ(Said(platform::SystemFileReader().ReadInPieces(path,
                                                           [&](std::string_view, std::uint64_t) {
                                                             ++pieces;
                                                             return ReadOn::kStop;
                                                           })),
            "");
  EXPECT_EQ(pieces, 1);
}

// The message of reading what cannot be read, and no bytes handed over.
inline std::string ReadError(const std::string& path) {
  return Said(platform::SystemFileReader().ReadInPieces(path, [](std::string_view, std::uint64_t) {
    ADD_FAILURE() << "no bytes expected";
    return platform::ReadOn::kContinue;
  }));
}

}  // namespace sigil::testing_support
