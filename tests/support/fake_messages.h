// SPDX-License-Identifier: MIT
#pragma once

// A stand-in for message boxes: it records every box it is asked to show,
// and, given an event log, also writes each box into the log, so tests can
// check the order of messages against other services' events.

#include <string>
#include <vector>

#include "platform/messages.h"

namespace sigil::testing {

using EventLog = std::vector<std::string>;

struct ShownMessage {
  std::string text;
  std::string caption;
  friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

class FakeMessages : public platform::Messages {
 public:
  FakeMessages() = default;
  explicit FakeMessages(EventLog& log) : log_(&log) {}

  void Show(const std::string& text, const std::string& caption) override {
    shown.push_back({text, caption});
    if (log_) log_->push_back("message [" + caption + "] " + text);
  }
  bool AskYesNo(const std::string& text, const std::string& caption) override {
    asked.push_back({text, caption});
    if (log_) log_->push_back("question [" + caption + "] " + text);
    return answer_yes;
  }

  std::vector<ShownMessage> shown;
  std::vector<ShownMessage> asked;
  bool answer_yes = false;

 private:
  EventLog* log_ = nullptr;
};

// The texts of the messages shown, in order; every one must carry the
// program's title as its caption.
inline std::vector<std::string> ShownTexts(const FakeMessages& messages) {
  std::vector<std::string> texts;
  for (const ShownMessage& message : messages.shown) {
    texts.push_back(message.caption == platform::kAppTitle
                        ? message.text
                        : "[caption " + message.caption + "] " + message.text);
  }
  return texts;
}

}  // namespace sigil::testing
