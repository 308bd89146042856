#pragma once

class QApplication;

namespace sigil::ui {

// Creates the main window and runs the event loop; the program's exit code.
int RunApplication(QApplication& app);

}  // namespace sigil::ui
