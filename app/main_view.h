// SPDX-License-Identifier: MIT
#pragma once

// What the main window must redraw when a command changed the state. The
// window reads the state back from the controller; each call names only what
// changed, so a pick redraws one slot, the cursor and the two boxes.

namespace sigil::app {

class MainView {
 public:
  virtual ~MainView() = default;
  virtual void OnSheetShown() {}  // the grid shows the controller's shown_sheet()
  virtual void OnSlotChanged(int /*k*/) {}
  virtual void OnCursorChanged() {}
  virtual void OnOutputsChanged() {}    // raw source and command line
  virtual void OnModeStateChanged() {}  // mode label, File item states, colour list
};

}  // namespace sigil::app
