// SPDX-License-Identifier: MIT
#include "platform/qt/qt_beeper.h"

#include <QApplication>

namespace sigil::platform {

void QtBeeper::Beep() { QApplication::beep(); }

}  // namespace sigil::platform
