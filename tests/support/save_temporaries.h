// SPDX-License-Identifier: MIT
#pragma once

// The name a save's temporary file gets beside the file it replaces, as the
// system's writer spells it, for tests that leave one behind as a killed save
// would.

#include <string>

namespace sigil::testing_support {

// For `name` ("sgc.ini"), a temporary's name in the same folder; built from
// support/posix/ or support/win32/.
std::string SaveTemporaryName(const std::string& name);

}  // namespace sigil::testing_support
