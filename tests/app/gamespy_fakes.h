// SPDX-License-Identifier: MIT
#pragma once

// Stand-ins for the GameSpy, export and About commands' services. They all
// write into one event log (with FakeMessages given the log), so tests can check the order of
// registry writes, script saves and messages.

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "app/gamespy_command.h"
#include "core/formats/reg_file.h"
#include "platform/input_box.h"
#include "platform/picture_writer.h"
#include "platform/registry.h"
#include "support/fake_messages.h"

namespace sigil::testing {

class ScriptedInputBox : public platform::InputBox {
 public:
  explicit ScriptedInputBox(EventLog& log) : log_(log) {}
  std::string Ask(const std::string& prompt, const std::string& caption,
                  const std::string& default_text) override {
    log_.push_back("ask [" + caption + "] " + prompt + " {" + default_text + "}");
    if (answers.empty()) return {};
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<std::string> answers;

 private:
  EventLog& log_;
};

// The registry held in memory, in the same file format as the Linux store.
class MemoryRegistry : public platform::Registry {
 public:
  explicit MemoryRegistry(EventLog& log) : log_(log) {}
  std::optional<Failure> CreateRegKey(RegRoot root, const std::string& path) override {
    if (failure) return failure;
    log_.push_back("registry key " + path);
    return Failed(file.CreateKey(root, path));
  }
  std::optional<Failure> SetRegValue(RegRoot root, const std::string& path, const std::string& name,
                                     const std::string& value) override {
    if (failure) return failure;
    log_.push_back("registry value " + path + " " + name + "=" + value);
    return Failed(file.SetString(root, path, name, value));
  }
  std::optional<std::string> QueryRegValue(RegRoot root, const std::string& path,
                                           const std::string& name) override {
    const auto value = file.Value(root, path, name);
    if (!value) return std::nullopt;
    return value->text;
  }

  RegFile file;
  std::optional<Failure> failure;  // when set, every change fails with it

 private:
  static std::optional<Failure> Failed(const std::optional<std::string>& why) {
    if (!why) return std::nullopt;
    return ThingFailure("write", "the test registry", *why);
  }

  EventLog& log_;
};

// Behaves as QuickSave1 does towards its caller: no path, the not-configured
// message; a new file, silence; an existing one, the saved message.
class FakeScriptSaver : public app::ScriptSaver {
 public:
  explicit FakeScriptSaver(EventLog& log, platform::Messages& messages)
      : log_(log), messages_(messages) {}
  std::string FolderOf(GameFolder game) override {
    log_.push_back(std::string("folder ") + SettingsKeyOf(game));
    return game == GameFolder::kQuake3 ? quake3_folder : quake_folder;
  }
  void QuickSave1(const std::string& path) override {
    log_.push_back("quicksave " + path);
    if (path.empty()) {
      messages_.Show("You have not configured Sigilcraft to utilize this feature.",
                     platform::kAppTitle);
    } else if (!files.insert(path).second) {
      messages_.Show("File Saved to Default Config: " + path, platform::kAppTitle);
    }
  }

  std::string quake3_folder;
  std::string quake_folder;
  std::set<std::string> files;

 private:
  EventLog& log_;
  platform::Messages& messages_;
};

class FakePictureWriter : public platform::PictureWriter {
 public:
  explicit FakePictureWriter(EventLog& log) : log_(log) {}
  std::optional<Failure> SaveBmp(const std::string& path, const Canvas& canvas) override {
    log_.push_back("write " + path);
    written.push_back(canvas);
    return failure;
  }
  std::optional<Failure> SavePng(const std::string& path, const Canvas& canvas) override {
    log_.push_back("write png " + path);
    written.push_back(canvas);
    return failure;
  }
  std::optional<Failure> failure;  // when set, every write fails with it
  std::vector<Canvas> written;

 private:
  EventLog& log_;
};

}  // namespace sigil::testing
