// SPDX-License-Identifier: MIT
#include "platform/design_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/file_read.h"
#ifdef _WIN32
#include "platform/win32/file_util.h"
#else
#include "platform/posix/file_util.h"
#endif

namespace sigil::platform {
namespace {

namespace fs = std::filesystem;

fs::path PathOf(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string TextOf(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool IsDesignName(const std::string& name) {
  if (name.size() <= 6) return false;
  std::string tail = name.substr(name.size() - 6);
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".sigil";
}

// An absolute folder from the environment, or nothing.
std::optional<std::string> EnvFolder(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] == '\0') return std::nullopt;
  if (!PathOf(value).is_absolute()) return std::nullopt;  // the XDG rule for relative values
  return std::string(value);
}

class SystemDesigns : public DesignFiles {
 public:
  std::string LibraryFolder() override {
#ifdef _WIN32
    if (const auto app_data = EnvFolder("APPDATA")) return *app_data + "\\Sigilcraft\\names";
#else
    if (const auto data_home = EnvFolder("XDG_DATA_HOME")) return *data_home + "/sigilcraft/names";
    if (const auto home = EnvFolder("HOME")) return *home + "/.local/share/sigilcraft/names";
#endif
    return "";
  }

  FailureOr<std::string> Read(const std::string& path, std::size_t max_bytes) override {
    WholeFile read = ReadWholeFile(path, max_bytes, "a design file");
    if (!read.ok()) return read.failure();
    if (!read.value()) return FileFailure("open", path, "the file does not exist");
    return std::move(*read.value());
  }

  std::optional<Failure> Write(const std::string& path, const std::string& bytes) override {
    std::error_code error;
    const fs::path parent = PathOf(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, error);
    if (error) return FileFailure("create the folder of", path, error.message());
    return ReplaceFileAtomically(path, bytes);
  }

  void MakeFolder(const std::string& folder) override {
    std::error_code error;
    if (!folder.empty()) fs::create_directories(PathOf(folder), error);
  }

  std::vector<std::string> List(const std::string& folder) override {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(PathOf(folder), error), end; !error && it != end;
         it.increment(error)) {
      std::error_code kind_error;
      if (!it->is_regular_file(kind_error)) continue;
      std::string name = TextOf(it->path().filename());
      if (IsDesignName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::optional<Failure> Remove(const std::string& path) override {
    std::error_code error;
    if (!fs::remove(PathOf(path), error) && !error) {
      return FileFailure("remove", path, "the file does not exist");
    }
    if (error) return FileFailure("remove", path, error.message());
    return std::nullopt;
  }

  std::optional<Failure> Rename(const std::string& from, const std::string& to) override {
    std::error_code error;
    if (fs::exists(PathOf(to), error)) return FileFailure("rename", from, "\"" + to + "\" exists");
    fs::rename(PathOf(from), PathOf(to), error);
    if (error) return FileFailure("rename", from, error.message());
    return std::nullopt;
  }
};

}  // namespace

DesignFiles& SystemDesignFiles() {
  static SystemDesigns designs;
  return designs;
}

}  // namespace sigil::platform
