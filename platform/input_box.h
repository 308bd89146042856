// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sigil::platform {

// A modal box with a caption, a prompt, one text field and OK / Cancel.
class InputBox {
 public:
  virtual ~InputBox() = default;
  // The typed text on OK, the empty text on Cancel.
  [[nodiscard]] virtual std::string Ask(const std::string& prompt, const std::string& caption,
                                        const std::string& default_text) = 0;
};

}  // namespace sigil::platform
