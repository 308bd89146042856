// SPDX-License-Identifier: MIT
#include "platform/file_read.h"

namespace sigil::platform {

Failure TooLarge(std::string_view path, std::size_t max_bytes, std::string_view kind) {
  return FileFailure("read", path,
                     "it is larger than " + std::to_string(max_bytes / (1024 * 1024)) +
                         " MiB, too large for " + std::string(kind));
}

}  // namespace sigil::platform
