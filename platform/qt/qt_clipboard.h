// SPDX-License-Identifier: MIT
#pragma once

#include "platform/clipboard.h"

namespace sigil::platform {

class QtClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override;
  [[nodiscard]] std::string Text() override;
};

}  // namespace sigil::platform
