// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/long_work.h"

namespace sigil::platform {

// A worker thread, and a window-modal QProgressDialog ("WorkProgress") on
// `parent` once the work has run for kShowAfterMs.
class QtLongWork : public LongWork {
 public:
  static constexpr int kShowAfterMs = 500;

  explicit QtLongWork(QWidget* parent) : parent_(parent) {}
  [[nodiscard]] WorkEnd Run(const std::string& what,
                            const std::function<void(WorkProgress&)>& work) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace sigil::platform
