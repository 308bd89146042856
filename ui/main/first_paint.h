// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QWidget;

namespace sigil::ui {

// Runs `after` once, in the event loop's turn after `window` is first
// painted (not at all when the window goes first): work that start-up must
// not wait for.
void AfterFirstPaint(QWidget& window, std::function<void()> after);

}  // namespace sigil::ui
