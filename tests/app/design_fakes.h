// SPDX-License-Identifier: MIT
#pragma once

// The design files of a test: the system's real files, with the library in a
// folder of the test's choosing, counted reads and writes that fail on demand.

#include <string>
#include <utility>

#include "platform/design_files.h"

namespace sigil::testing {

class TestDesignFiles : public platform::DesignFiles {
 public:
  explicit TestDesignFiles(std::string library) : library_(std::move(library)) {}

  std::string LibraryFolder() override { return library_; }
  FailureOr<std::string> Read(const std::string& path, std::size_t max_bytes) override {
    ++reads;
    return system_.Read(path, max_bytes);
  }
  std::optional<Failure> Write(const std::string& path, const std::string& bytes) override {
    if (fail_writes) return FileFailure("write", path, "No space left on device");
    return system_.Write(path, bytes);
  }
  void MakeFolder(const std::string& folder) override { system_.MakeFolder(folder); }
  std::vector<std::string> List(const std::string& folder) override { return system_.List(folder); }
  std::optional<Failure> Remove(const std::string& path) override { return system_.Remove(path); }
  std::optional<Failure> Rename(const std::string& from, const std::string& to) override {
    return system_.Rename(from, to);
  }

  int reads = 0;
  bool fail_writes = false;

 private:
  std::string library_;
  platform::DesignFiles& system_ = platform::SystemDesignFiles();
};

}  // namespace sigil::testing
