// SPDX-License-Identifier: MIT
#pragma once

// What the user would be told of an outcome: the failure's message, or the
// empty text when there was none, so tests compare whole messages.

#include <optional>
#include <string>

#include "core/formats/failure.h"

namespace sigil::testing_support {

[[nodiscard]] inline std::string Said(const std::optional<Failure>& failure) {
  return failure ? FailureMessage(*failure) : std::string();
}

template <typename T>
[[nodiscard]] std::string Said(const FailureOr<T>& outcome) {
  return outcome.ok() ? std::string() : FailureMessage(outcome.failure());
}

}  // namespace sigil::testing_support
