// SPDX-License-Identifier: MIT
#pragma once

// Undo and redo as snapshots of a small value (the name strip): each change
// records the state before it; undo swaps the current state for the last
// recorded one, redo swaps it back.

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace sigil {

template <typename State>
class EditHistory {
 public:
  // Steps kept for undo; the oldest is dropped past it.
  static constexpr std::size_t kDepth = 100;

  // A change was made; `before` is the state it replaced. Ends any redo.
  void Record(State before) {
    Push(undo_, std::move(before));
    redo_.clear();
  }

  // The state to restore for undo (or redo), given the state now shown;
  // nothing when there is no step to take.
  [[nodiscard]] std::optional<State> Undo(State current) {
    return Step(undo_, redo_, std::move(current));
  }
  [[nodiscard]] std::optional<State> Redo(State current) {
    return Step(redo_, undo_, std::move(current));
  }

  void Clear() {
    undo_.clear();
    redo_.clear();
  }

  [[nodiscard]] bool can_undo() const { return !undo_.empty(); }
  [[nodiscard]] bool can_redo() const { return !redo_.empty(); }

 private:
  static void Push(std::deque<State>& stack, State state) {
    stack.push_back(std::move(state));
    if (stack.size() > kDepth) stack.pop_front();
  }

  static std::optional<State> Step(std::deque<State>& from, std::deque<State>& to, State current) {
    if (from.empty()) return std::nullopt;
    Push(to, std::move(current));
    std::optional<State> restored(std::move(from.back()));
    from.pop_back();
    return restored;
  }

  std::deque<State> undo_;
  std::deque<State> redo_;
};

}  // namespace sigil
