// SPDX-License-Identifier: MIT
#pragma once

#include "platform/messages.h"

class QWidget;

namespace sigil::platform {

// Message boxes over a parent window.
class QtMessages : public Messages {
 public:
  explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
  void set_parent(QWidget* parent) { parent_ = parent; }

  void Show(const std::string& text, const std::string& caption) override;
  [[nodiscard]] bool AskYesNo(const std::string& text, const std::string& caption) override;

 private:
  QWidget* parent_;
};

}  // namespace sigil::platform
