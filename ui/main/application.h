// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QApplication;
class QWidget;

namespace sigil::ui {

// Creates the main window and runs the event loop; the program's exit code.
// `on_main_window` sees each main window as it is created (start-up probes).
int RunApplication(QApplication& app, const std::function<void(QWidget&)>& on_main_window = {});

}  // namespace sigil::ui
