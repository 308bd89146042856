// SPDX-License-Identifier: MIT
#pragma once

#include "platform/file_dialogs.h"

class QWidget;

namespace sigil::platform {

enum class DialogStyle {
  kNative,  // the desktop's own dialog where the platform theme has one
  kQt,      // Qt's widget dialog, which tests can drive
};

class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent = nullptr, DialogStyle style = DialogStyle::kNative)
      : parent_(parent), style_(style) {}
  void set_parent(QWidget* parent) { parent_ = parent; }

  [[nodiscard]] std::optional<std::string> OpenFile(const OpenFileRequest& request) override;
  [[nodiscard]] std::optional<SavedFile> SaveFile(const SaveFileRequest& request) override;

 private:
  QWidget* parent_;
  DialogStyle style_;
};

}  // namespace sigil::platform
