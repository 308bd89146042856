// SPDX-License-Identifier: MIT
#pragma once

#include "platform/clipboard.h"

namespace sigil::platform {

class QtClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override;
  void SetImage(const Canvas& picture) override;
  [[nodiscard]] ClipboardText Text(std::size_t max_bytes) override;
};

}  // namespace sigil::platform
