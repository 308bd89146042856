// SPDX-License-Identifier: MIT
#pragma once

#include "platform/beeper.h"

namespace sigil::platform {

class QtBeeper : public Beeper {
 public:
  void Beep() override;
};

}  // namespace sigil::platform
