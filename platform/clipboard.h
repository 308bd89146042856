// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/name/export_canvas.h"

namespace sigil::platform {

struct ClipboardText {
  // UTF-8; empty when the clipboard holds none or too much. Its bytes stay
  // where the clipboard handed them over (no copy), kept alive by `bytes`.
  std::string_view text;
  std::shared_ptr<const void> bytes;
  std::uint64_t size = 0;  // the text's size in UTF-8, whether it was taken or not
  // The text was refused before all of it came: it takes more than `size`.
  bool size_is_lower_bound = false;
  // The program holding the clipboard did not hand the text over in time.
  bool unanswered = false;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's text. UTF-8.
  virtual void SetText(const std::string& text) = 0;
  // Replaces the clipboard's content with a picture, its transparency kept.
  virtual void SetImage(const Canvas& picture) = 0;
  // The clipboard's text when it takes at most `max_bytes` in UTF-8; past
  // that only its size, and no copy of it is made.
  [[nodiscard]] virtual ClipboardText Text(std::size_t max_bytes) = 0;
};

}  // namespace sigil::platform
