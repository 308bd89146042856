// SPDX-License-Identifier: MIT
#pragma once

// What the main window must redraw when a command changed the state. The
// window reads the state back from the controller; each call names only what
// changed, so a pick redraws one slot, the cursor and the two boxes. Every
// call is pure: a view that leaves one out does not compile.

namespace sigil::app {

class MainView {
 public:
  virtual ~MainView() = default;
  virtual void OnSheetShown() = 0;  // the grid shows the controller's shown_sheet()
  virtual void OnSlotChanged(int k) = 0;
  virtual void OnCursorChanged() = 0;
  virtual void OnOutputsChanged() = 0;  // raw source and command line
  // Mode label, File item states, the colour list's state and highlighted row.
  virtual void OnModeStateChanged() = 0;
};

}  // namespace sigil::app
