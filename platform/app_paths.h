// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sigil::platform {

// The folder that holds the running program.
[[nodiscard]] std::string ProgramFolder();

// The folder holding the character sheets (q3a/, qw/, ...) and pictures/:
// beside the program when it runs from its build or an unpacked folder,
// else the installed share/sigilcraft folder next to its bin/.
[[nodiscard]] std::string DataFolder();

}  // namespace sigil::platform
