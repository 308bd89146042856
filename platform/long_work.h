// SPDX-License-Identifier: MIT
#pragma once

// Work that may take long (reading a large file), run off the window's
// thread so that the window keeps painting. Past about half a second the
// user sees how far it got, with Cancel.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace sigil::platform {

// What the work reports as it goes, from its own thread, and what it is told.
struct WorkProgress {
  std::atomic<std::uint64_t> done{0};   // bytes read so far
  std::atomic<std::uint64_t> total{0};  // bytes in all; 0 while unknown
  std::atomic<bool> cancelled{false};   // the user pressed Cancel: stop soon
};

enum class WorkEnd { kFinished, kCancelled };

class LongWork {
 public:
  virtual ~LongWork() = default;

  // Runs `work` on another thread and returns once it has returned. While it
  // runs, the window paints but takes no input; past about half a second a
  // progress window says `what` (e.g. "Reading \"q3config.cfg\"") with the
  // bytes done of the total and a Cancel button, which sets `cancelled` and
  // makes this kCancelled however the work then ends.
  [[nodiscard]] virtual WorkEnd Run(const std::string& what,
                                    const std::function<void(WorkProgress&)>& work) = 0;
};

}  // namespace sigil::platform
