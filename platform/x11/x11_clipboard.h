// SPDX-License-Identifier: MIT
#pragma once

// The X11 clipboard read over a connection of its own, as bytes: no UTF-16
// copy of the text, and a text past the limit refused before its transfer
// where the owner tells its size first (every owner does, but for the lower
// bound of an incremental transfer, which is refused as soon as it passes the
// limit). Linux only; the Qt clipboard uses it on the xcb platform when
// another program holds the clipboard.

#include <chrono>
#include <cstddef>
#include <optional>

#include "platform/clipboard.h"

namespace sigil::platform {

// How long a paste waits, all told, for the program holding the clipboard.
inline constexpr std::chrono::milliseconds kX11ClipboardTimeLimit{4000};

// The CLIPBOARD selection's text as Clipboard::Text returns it, read from the
// X server `display` (nullptr: $DISPLAY). Empty with `unanswered` when the
// owner did not hand it over within `time_limit`. Nothing when the server
// cannot be reached or the owner offers no text this reader takes (UTF-8 as
// UTF8_STRING or text/plain;charset=utf-8, Latin-1 as STRING).
[[nodiscard]] std::optional<ClipboardText> ReadX11Clipboard(
    std::size_t max_bytes, const char* display = nullptr,
    std::chrono::milliseconds time_limit = kX11ClipboardTimeLimit);

}  // namespace sigil::platform
