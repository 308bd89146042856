// SPDX-License-Identifier: MIT
#include "core/formats/failure.h"

namespace sigil {

Failure FileFailure(std::string_view action, std::string_view path, std::string_view reason) {
  return {std::string(action), std::string(path), Failure::Target::kFile, std::string(reason)};
}

Failure ThingFailure(std::string_view action, std::string_view thing, std::string_view reason) {
  return {std::string(action), std::string(thing), Failure::Target::kThing, std::string(reason)};
}

std::string FailureMessage(const Failure& failure) {
  std::string text = "Could not ";
  text += failure.action;
  text += ' ';
  if (failure.kind == Failure::Target::kFile) {
    text += '"';
    text += failure.target;
    text += '"';
  } else {
    text += failure.target;
  }
  text += ": ";
  text += failure.reason;
  text += '.';
  return text;
}

std::string FailureMessage(std::string_view headline, const Failure& failure) {
  std::string text(headline);
  text += '\r';
  text += FailureMessage(failure);
  return text;
}

}  // namespace sigil
