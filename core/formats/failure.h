// SPDX-License-Identifier: MIT
#pragma once

// Why something was not done, in one shape for every layer, and the one
// function that says it to the user. Every message of a failure reads
// "Could not <action> <target>: <reason>.", with a headline on a line of its
// own above it where the command adds one, so no caller joins message parts.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace sigil {

struct Failure {
  enum class Target {
    kFile,   // a path, quoted in the message
    kThing,  // named as it stands: "the clipboard", "the Windows registry"
  };

  std::string action;  // what was being done, as it follows "Could not": "write", "read"
  std::string target;  // the file or the thing it was done to
  Target kind = Target::kFile;
  std::string reason;  // why: a clause, with no full stop of its own at the end

  friend bool operator==(const Failure&, const Failure&) = default;
};

[[nodiscard]] Failure FileFailure(std::string_view action, std::string_view path,
                                  std::string_view reason);
[[nodiscard]] Failure ThingFailure(std::string_view action, std::string_view thing,
                                   std::string_view reason);

// The message the user sees, e.g. Could not write "/x/sgc.ini": No space left
// on device. With a headline ("The name was not saved."), the headline comes
// first and the failure on the next line; a carriage return alone is the line
// break of the program's messages.
[[nodiscard]] std::string FailureMessage(const Failure& failure);
[[nodiscard]] std::string FailureMessage(std::string_view headline, const Failure& failure);

// A value, or the failure that kept it from being made.
template <typename T>
class [[nodiscard]] FailureOr {
 public:
  FailureOr(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT
  FailureOr(Failure failure)                                                // NOLINT
      : state_(std::in_place_index<1>, std::move(failure)) {}

  [[nodiscard]] bool ok() const { return state_.index() == 0; }
  [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
  [[nodiscard]] T& value() & { return std::get<0>(state_); }
  [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }
  [[nodiscard]] const Failure& failure() const { return std::get<1>(state_); }

 private:
  std::variant<T, Failure> state_;
};

}  // namespace sigil
