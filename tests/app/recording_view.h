// SPDX-License-Identifier: MIT
#pragma once

// The main view as tests see it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/main_controller.h"
#include "app/main_view.h"

namespace sigil::testing {

// A view that keeps its own copy of what the window shows, refreshed only
// from the notifications it gets: a command that forgets to tell the view
// about a change leaves a stale copy, and ShowsTheState() says where.
class RecordingView : public app::MainView {
 public:
  // The controller whose state the notifications refer to.
  void Watch(const app::MainController& controller) { controller_ = &controller; }

  void OnSheetShown() override { grid_ = controller_->shown_sheet().pixels(); }
  void OnSlotChanged(int k) override { slots_[k - 1] = controller_->strip().slot(k); }
  void OnCursorChanged() override {
    marker_slot_ = controller_->strip().marker_slot();
    selection_ = controller_->selection();
  }
  void OnOutputsChanged() override {
    raw_source_ = controller_->strip().raw_source();
    command_line_ = controller_->strip().command_line();
  }
  void OnModeStateChanged() override {
    label_ = controller_->mode_label();
    file_menu_ = controller_->file_menu();
    color_list_enabled_ = controller_->color_list_enabled();
    color_row_ = controller_->color_row();
  }

  // Whether everything shown matches the controller's state. The grid shows
  // the sheet that picks copy from once a command is over.
  [[nodiscard]] ::testing::AssertionResult ShowsTheState() const {
    const app::MainController& c = *controller_;
    if (grid_ != c.source_sheet().pixels()) return Stale("the grid");
    for (int k = 1; k <= kSlotCount; ++k) {
      if (slots_[k - 1] != c.strip().slot(k)) return Stale("slot " + std::to_string(k));
    }
    if (marker_slot_ != c.strip().marker_slot()) return Stale("the cursor marker");
    if (selection_ != c.selection()) return Stale("the selection");
    if (raw_source_ != c.strip().raw_source()) return Stale("the raw source");
    if (command_line_ != c.strip().command_line()) return Stale("the command line");
    if (label_ != c.mode_label()) return Stale("the mode label");
    if (!(file_menu_ == c.file_menu())) return Stale("the File items");
    if (color_list_enabled_ != c.color_list_enabled()) return Stale("the colour list");
    if (color_row_ != c.color_row()) return Stale("the colour list's highlighted row");
    return ::testing::AssertionSuccess();
  }

 private:
  static ::testing::AssertionResult Stale(const std::string& what) {
    return ::testing::AssertionFailure() << what << " was not redrawn";
  }

  const app::MainController* controller_ = nullptr;
  std::vector<std::uint32_t> grid_ = CharSheet().pixels();
  Slot slots_[kSlotCount];
  int marker_slot_ = 1;
  std::optional<std::pair<int, int>> selection_;
  std::string raw_source_;
  std::string command_line_;
  std::string label_;
  app::FileMenuState file_menu_;
  bool color_list_enabled_ = true;
  int color_row_ = -1;
};

}  // namespace sigil::testing
