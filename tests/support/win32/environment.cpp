// SPDX-License-Identifier: MIT
#include <cstdlib>

#include "support/scoped_env.h"

namespace sigil::testing_support {

void SetEnvironmentValue(const std::string& name, const std::optional<std::string>& value) {
  // The C runtime's copy, which getenv reads; an empty value removes the name.
  ::_putenv_s(name.c_str(), value ? value->c_str() : "");
}

}  // namespace sigil::testing_support
