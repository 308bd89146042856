// SPDX-License-Identifier: MIT
#pragma once

// Stand-ins for the services of the saving and settings commands. Files are
// real (a temporary folder); the folder browser answers what the test told it.

#include <deque>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/main_fakes.h"
#include "platform/files.h"
#include "platform/folder_browser.h"

namespace sigil::testing {

class FakeFolderBrowser : public platform::FolderBrowser {
 public:
  std::string Browse(const std::string& title) override {
    titles.push_back(title);
    if (answers.empty()) return "";
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<std::string> answers;  // "" stands for Cancel
  std::vector<std::string> titles;
};

// The system's real files, with the settings file at a path of the test's
// choosing (tests never touch the user's settings), and settings writes that
// fail on demand (as on a disk that has just filled up, which a test cannot
// arrange for root), and name script saves that fail on demand.
class TestFiles : public platform::Files {
 public:
  explicit TestFiles(std::string settings_file) : settings_file_(std::move(settings_file)) {}

  std::string SettingsFile() override { return settings_file_; }
  std::string ReadIniValue(std::string_view section, std::string_view key,
                           const std::string& file) override {
    ++settings_reads;
    return system_.ReadIniValue(section, key, file);
  }
  FailureOr<std::string> CheckedIniValue(std::string_view section, std::string_view key,
                                         const std::string& file) override {
    ++settings_reads;
    return system_.CheckedIniValue(section, key, file);
  }
  FailureOr<std::vector<std::string>> CheckedIniValues(std::string_view section,
                                                       std::span<const std::string_view> keys,
                                                       const std::string& file) override {
    ++settings_reads;
    return system_.CheckedIniValues(section, keys, file);
  }
  std::optional<Failure> WriteIniValue(std::string_view section, std::string_view key,
                                       std::string_view value, const std::string& file) override {
    if (fail_writes) return FileFailure("write", file, "No space left on device");
    return system_.WriteIniValue(section, key, value, file);
  }
  FailureOr<platform::AppendOutcome> WriteNameScript(
      const std::string& path, const platform::NameScriptLines& lines) override {
    if (script_failure) return *script_failure;
    return system_.WriteNameScript(path, lines);
  }

  void RemoveStaleSaveTemporaries(const std::string& file) override {
    if (on_remove_stale) on_remove_stale();
    system_.RemoveStaleSaveTemporaries(file);
  }

  int settings_reads = 0;  // reads of the settings file, each of one key or of several
  bool fail_writes = false;
  std::function<void()> on_remove_stale;  // called as the removal starts
  std::optional<Failure> script_failure;  // when set, every name script save fails with it

 private:
  std::string settings_file_;
  platform::Files& system_ = platform::SystemFiles();
};

}  // namespace sigil::testing
