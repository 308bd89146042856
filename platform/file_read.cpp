// SPDX-License-Identifier: MIT
#include "platform/file_read.h"

namespace sigil::platform {

std::string Quoted(std::string_view path) {
  std::string text = "\"";
  text += path;
  text += '"';
  return text;
}

}  // namespace sigil::platform
