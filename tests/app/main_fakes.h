// SPDX-License-Identifier: MIT
#pragma once

// Stand-ins for the platform services the main window's commands use.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/beeper.h"
#include "platform/file_dialogs.h"
#include "platform/long_work.h"
#include "platform/sheet_loader.h"
#include "support/fake_messages.h"

namespace sigil::testing {

// Each file becomes a sheet filled with its own colour, so tests can tell
// which file a grid or a glyph came from. Files named in `broken` fail.
class FakeSheetLoader : public platform::SheetLoader {
 public:
  FailureOr<CharSheet> Load(const std::string& path) override {
    loaded.push_back(path);
    if (broken.count(path)) {
      return FileFailure(platform::kLoadSheetAction, path, "the file does not exist");
    }
    return CharSheet(std::vector<std::uint32_t>(kSheetSize * kSheetSize, ColourOf(path)));
  }

  static std::uint32_t ColourOf(const std::string& path) {
    return 0xFF000000u | (static_cast<std::uint32_t>(std::hash<std::string>{}(path)) & 0xFFFFFFu);
  }

  std::vector<std::string> loaded;
  std::set<std::string> broken;
};

// Long work run at once on the calling thread; `cancel_at_once` stands for a
// user who presses Cancel as soon as the progress shows.
class InlineWork : public platform::LongWork {
 public:
  platform::WorkEnd Run(const std::string& what,
                        const std::function<void(platform::WorkProgress&)>& work) override {
    runs.push_back(what);
    platform::WorkProgress progress;
    if (cancel_at_once) progress.cancelled = true;
    work(progress);
    return progress.cancelled ? platform::WorkEnd::kCancelled : platform::WorkEnd::kFinished;
  }

  bool cancel_at_once = false;
  std::vector<std::string> runs;
};

class FakeFileDialogs : public platform::FileDialogs {
 public:
  std::optional<std::string> OpenFile(const platform::OpenFileRequest& request) override {
    open_requests.push_back(request);
    if (open_answers.empty()) return std::nullopt;
    auto answer = open_answers.front();
    open_answers.pop_front();
    return answer;
  }
  std::optional<platform::SavedFile> SaveFile(const platform::SaveFileRequest& request) override {
    save_requests.push_back(request);
    if (save_answers.empty()) return std::nullopt;
    auto answer = save_answers.front();
    save_answers.pop_front();
    return answer;
  }

  std::vector<platform::OpenFileRequest> open_requests;
  std::deque<std::optional<std::string>> open_answers;
  std::vector<platform::SaveFileRequest> save_requests;
  std::deque<std::optional<platform::SavedFile>> save_answers;
};

class CountingBeeper : public platform::Beeper {
 public:
  void Beep() override { ++beeps; }
  int beeps = 0;
};

}  // namespace sigil::testing
