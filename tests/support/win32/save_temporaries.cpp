// SPDX-License-Identifier: MIT
#include "support/save_temporaries.h"

namespace sigil::testing_support {

// ".<name>.", random digits and ".tmp" (platform/win32/file_util.cpp).
std::string SaveTemporaryName(const std::string& name) { return "." + name + ".482913.tmp"; }

}  // namespace sigil::testing_support
