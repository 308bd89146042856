// SPDX-License-Identifier: MIT
#pragma once

#include "platform/color_chooser.h"

namespace sigil::platform {

// Qt's colour dialog over the application's active window: the desktop's own
// where the platform theme has one (GTK's, through Qt's GTK theme).
class QtColorChooser : public ColorChooser {
 public:
  [[nodiscard]] std::optional<Rgb> Choose(Rgb start, const std::string& title) override;
};

}  // namespace sigil::platform
