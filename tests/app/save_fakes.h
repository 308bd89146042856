#pragma once

// Stand-ins for the services of the saving and settings commands. Files are
// real (a temporary folder); the folder browser answers what the test told it.

#include <deque>
#include <string>
#include <vector>

#include "app/main_fakes.h"
#include "platform/folder_browser.h"
#include "platform/posix/posix_files.h"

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

// Real files, with settings writes that fail on demand (as on a disk that has
// just filled up, which a test cannot arrange for root).
class FilesWithFailingSettingsWrites : public platform::PosixFiles {
 public:
  using PosixFiles::PosixFiles;
  platform::WriteResult WriteIniValue(std::string_view section, std::string_view key,
                                      std::string_view value, const std::string& file) override {
    if (fail_writes) return {"Could not write \"" + file + "\": No space left on device."};
    return PosixFiles::WriteIniValue(section, key, value, file);
  }
  bool fail_writes = false;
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
