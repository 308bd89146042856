// SPDX-License-Identifier: MIT
#pragma once

// Sets an environment variable (or removes it, for nothing) while alive and
// brings back the old state afterwards.

#include <cstdlib>
#include <optional>
#include <string>

namespace sigil::testing_support {

// The system's own call, built from support/posix/ or support/win32/.
void SetEnvironmentValue(const std::string& name, const std::optional<std::string>& value);

// The value of an environment variable, or `fallback` where it is unset or
// empty: the engine tests find the engines and game code this way.
inline std::string EnvironmentOr(const char* variable, const char* fallback) {
  const char* set = std::getenv(variable);
  return set != nullptr && *set != '\0' ? set : fallback;
}

class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    SetEnvironmentValue(name_, value);
  }
  ~ScopedEnv() { SetEnvironmentValue(name_, old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace sigil::testing_support
