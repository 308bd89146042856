#pragma once

// Fakes of the platform services the saving and settings commands use. Files
// are real (a temporary folder); the dialogs answer what the test told them
// and the messages are recorded in order.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialogs.h"
#include "platform/files.h"
#include "platform/folder_browser.h"
#include "platform/messages.h"
#include "platform/posix/posix_files.h"

namespace sigil::app {

class RecordedMessages : public platform::Messages {
 public:
  void Show(const std::string& text, const std::string& caption) override {
    texts.push_back(text);
    captions.push_back(caption);
  }
  bool AskYesNo(const std::string& text, const std::string& caption) override {
    Show(text, caption);
    return false;
  }
  std::vector<std::string> texts;
  std::vector<std::string> captions;
};

class ScriptedFileDialogs : public platform::FileDialogs {
 public:
  std::optional<std::string> OpenFile(const platform::OpenFileRequest&) override {
    return std::nullopt;
  }
  std::optional<platform::SavedFile> SaveFile(const platform::SaveFileRequest& request) override {
    requests.push_back(request);
    return answer;
  }
  std::optional<platform::SavedFile> answer;  // nothing: the user cancels
  std::vector<platform::SaveFileRequest> requests;
};

class ScriptedFolderBrowser : public platform::FolderBrowser {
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

// Real files, with settings writes that fail on demand (as from a disk that
// has just filled up, which a test cannot arrange for root).
class FilesWithFailingSettingsWrites : public platform::PosixFiles {
 public:
  using PosixFiles::PosixFiles;
  platform::WriteResult WriteIniValue(std::string_view section, std::string_view key,
                                      std::string_view value, const std::string& file) override {
    if (fail_writes) return {"Could not write \"" + file + "\": No space left on device."};
    return PosixFiles::WriteIniValue(section, key, value, file);
  }
  bool fail_writes = true;
};

}  // namespace sigil::app
