// SPDX-License-Identifier: MIT
#include <vector>

#include "platform/file_reader.h"
#include "platform/win32/file_util.h"
#include "platform/win32/win32_text.h"

namespace sigil::platform {
namespace {

// Reads a disk file from its start in pieces of at most 64 KiB and hands each to the caller's
// function, along with the size measured before the first read. Once the file is open, `result`
// steers everything: the loop runs only while it is empty, and every path leads to the one
// CloseHandle.
constexpr DWORD kPieceBytes = 64 * 1024;
constexpr const char* kReadAction = "read";

class Win32FileReader : public FileReader {
 public:
  [[nodiscard]] std::optional<Failure> ReadInPieces(const std::string& path,
                                                    const PieceTaker& take) override {
    // The game may have its config open while we look into it: share it fully.
    const HANDLE file = ::CreateFileW(WidenUtf8(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FileError(kReadAction, path, ::GetLastError());
    std::optional<Failure> result;
    LARGE_INTEGER size{};
    // A pipe or a device would make ReadFile wait for a writer.
    if (::GetFileType(file) != FILE_TYPE_DISK) {
      result = FileFailure(kReadAction, path, "it is not a regular file");
    } else if (!::GetFileSizeEx(file, &size)) {
      result = FileError(kReadAction, path, ::GetLastError());
    }
    // After a failed check the loop is skipped, so no buffer is needed.
    std::vector<char> buffer(result ? 0 : kPieceBytes);
    while (!result) {
      DWORD n = 0;
      if (!::ReadFile(file, buffer.data(), kPieceBytes, &n, nullptr)) {
        result = FileError(kReadAction, path, ::GetLastError());
        break;
      }
      // Zero bytes mean the end of the file, so `take` never gets an empty piece, not even for an
      // empty file. Stopping early is no failure. A file of 100,000 bytes comes as 65,536 and then
      // 34,464.
      if (n == 0 || take(std::string_view(buffer.data(), n),
                         static_cast<std::uint64_t>(size.QuadPart)) == ReadOn::kStop) {
        break;
      }
    }
    ::CloseHandle(file);
    return result;
  }
};

}  // namespace

FileReader& SystemFileReader() {
  static Win32FileReader reader;
  return reader;
}

}  // namespace sigil::platform
