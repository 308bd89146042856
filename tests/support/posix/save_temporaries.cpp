// SPDX-License-Identifier: MIT
#include "support/save_temporaries.h"

namespace sigil::testing_support {

// ".<name>.saving-" and mkostemp's six random characters
// (platform/posix/file_util.cpp).
std::string SaveTemporaryName(const std::string& name) { return "." + name + ".saving-Ab3xYz"; }

}  // namespace sigil::testing_support
