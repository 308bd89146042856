// SPDX-License-Identifier: MIT
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/file_reader.h"
#include "platform/posix/file_util.h"

namespace sigil::platform {
namespace {

// Streams a regular file to a callback in pieces of at most 64 KiB, so memory use stays the same
// however large the file is. OpenRegularFile opens and checks the file; the loop then reads until
// the end, a stop from the callback or an error.
constexpr std::size_t kPieceBytes = 64 * 1024;
constexpr const char* kReadAction = "read";

class PosixFileReader : public FileReader {
 public:
  [[nodiscard]] std::optional<Failure> ReadInPieces(const std::string& path,
                                                    const PieceTaker& take) override {
    OpenedFile opened = OpenRegularFile(path);
    if (opened.fd < 0) {
      // A missing file is a failure here, where ReadWholeFile treats it as a normal result.
      return opened.missing ? FileError(kReadAction, path, ENOENT) : *std::move(opened.failure);
    }
    const int fd = opened.fd;
    std::vector<char> buffer(kPieceBytes);
    std::optional<Failure> result;
    while (true) {
      const ssize_t n = ::read(fd, buffer.data(), buffer.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        result = FileError(kReadAction, path, errno);  // EISDIR for a folder
        break;
      }
      // The end is tested first, so an empty file never reaches `take`. Stopping early leaves
      // `result` empty, which means success.
      if (n == 0 || take(std::string_view(buffer.data(), static_cast<std::size_t>(n)),
                         opened.size) == ReadOn::kStop) {
        break;
      }
    }
    ::close(fd);
    return result;
  }
};

}  // namespace

FileReader& SystemFileReader() {
  static PosixFileReader reader;
  return reader;
}

}  // namespace sigil::platform
