// SPDX-License-Identifier: MIT
#pragma once

#include "platform/folder_browser.h"
#include "platform/qt/qt_file_dialogs.h"

class QWidget;

namespace sigil::platform {

// The folder chooser over an owner window: file-system folders only.
class QtFolderBrowser : public FolderBrowser {
 public:
  explicit QtFolderBrowser(QWidget* parent = nullptr, DialogStyle style = DialogStyle::kNative)
      : parent_(parent), style_(style) {}
  void set_parent(QWidget* parent) { parent_ = parent; }

  [[nodiscard]] std::string Browse(const std::string& title) override;

 private:
  QWidget* parent_;
  DialogStyle style_;
};

}  // namespace sigil::platform
