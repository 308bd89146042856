// SPDX-License-Identifier: MIT
#pragma once

#include "platform/input_box.h"

class QWidget;

namespace sigil::platform {

// A QInputDialog: the caption as its title, the prompt above one line edit.
class QtInputBox : public InputBox {
 public:
  explicit QtInputBox(QWidget* parent = nullptr) : parent_(parent) {}
  void set_parent(QWidget* parent) { parent_ = parent; }
  [[nodiscard]] std::string Ask(const std::string& prompt, const std::string& caption,
                                const std::string& default_text) override;

 private:
  QWidget* parent_;
};

}  // namespace sigil::platform
