// SPDX-License-Identifier: MIT
#pragma once

// Message boxes. Texts are UTF-8; a carriage return alone inside a text is a
// line break, as on Windows.

#include <string>

namespace sigil::platform {

inline constexpr const char* kAppTitle = "Sigilcraft G2";

class Messages {
 public:
  virtual ~Messages() = default;

  // OK button only, no icon; waits until the user closes it.
  virtual void Show(const std::string& text, const std::string& caption = kAppTitle) = 0;

  // Yes and No, question icon, No the default button. True for Yes.
  [[nodiscard]] virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
};

}  // namespace sigil::platform
