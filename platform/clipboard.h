// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sigil::platform {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's text. UTF-8.
  virtual void SetText(const std::string& text) = 0;
  // The clipboard's text, UTF-8; empty when it holds none.
  [[nodiscard]] virtual std::string Text() = 0;
};

}  // namespace sigil::platform
