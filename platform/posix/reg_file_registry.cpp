// SPDX-License-Identifier: MIT
#include "platform/posix/reg_file_registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <variant>

#include "platform/posix/file_util.h"

namespace sigil::platform {
namespace {

// Keeps registry keys and values in a text file that is read anew for every call. The two writing
// methods pass a small edit to Change, which locks, reads, parses, edits and replaces the file in
// that order; queries read and parse without the lock. The object remembers only the path, and an
// empty path stands for having no place to store anything.
constexpr const char* kFileName = "gamespy.reg";

// An open file descriptor, closed when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  // Two copies would close the same descriptor number twice, the second time perhaps one that had
  // since been given to another file.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    // For the lock file, this close is also what releases the lock.
    if (fd_ >= 0) ::close(fd_);
  }
  [[nodiscard]] int get() const { return fd_; }

 private:
  int fd_;
};

// The store, refused unread when it is far larger than any profile list.
WholeFile ReadStore(const std::string& path) {
  return ReadWholeFile(path, kMaxStoredTextFile, "a GameSpy profile file");
}

}  // namespace

std::optional<std::string> DefaultRegFilePath() {
  // Relative values are not valid base folders and are ignored.
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // An empty variable fails the '/' test as a relative one does, so the search goes on to HOME.
  if (data_home && data_home[0] == '/') return std::string(data_home) + "/sigilcraft/" + kFileName;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/sigilcraft/" + kFileName;
  return std::nullopt;
}

RegFileRegistry::RegFileRegistry(std::string path) : path_(std::move(path)) {}

// `edit` changes the parsed file in memory and returns nothing on success, or the reason it
// refused.
template <typename Edit>
std::optional<Failure> RegFileRegistry::Change(Edit edit) {
  if (path_.empty()) {
    return ThingFailure("write", "the GameSpy profile file",
                        "no home folder is set (HOME), so there is no place for it");
  }
  // Links are resolved before anything else so that the folder, the lock and the replaced file all
  // belong to the real target. Programs that reach one store through different links then wait on
  // the same lock.
  const ResolvedPath resolved = ResolvedTarget(path_);
  if (resolved.error != 0) return FileError("open", path_, resolved.error);
  const std::string& target = resolved.path;
  if (const int error = MakeFolders(FolderOf(target)); error != 0) {
    return FileError("create the folder of", target, error);
  }

  // Held until the new file is in place, so a second program's change waits
  // and then reads this one's result.
  const std::string lock_path = target + ".lock";
  // The lock sits on a file of its own because the save renames a new file over the store: a lock
  // on the store would stay with the old file and not guard its successor.
  Fd lock(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.get() < 0) return FileError("open", lock_path, errno);
  while (::flock(lock.get(), LOCK_EX) != 0) {
    if (errno != EINTR) return FileError("lock", lock_path, errno);
  }

  const WholeFile read = ReadStore(target);
  if (!read.ok()) return read.failure();
  const std::optional<std::string>& old = read.value();
  auto parsed = RegFile::Parse(old ? *old : std::string());
  if (const auto* bad = std::get_if<RegParseError>(&parsed)) {
    return FileFailure("write", target,
                       "it is not a REGEDIT4 registry file (line " + std::to_string(bad->line) +
                           ": " + bad->reason + "), so it was left as it was");
  }
  RegFile& file = std::get<RegFile>(parsed);
  // A refused edit returns before any write, so a half-done change is dropped with the copy in
  // memory.
  if (std::optional<std::string> why = edit(file)) return FileFailure("write", target, *why);
  const std::string bytes = file.Serialize();
  // An edit that changes no byte skips the flush and rename. A store that does not exist yet is
  // written in any case.
  if (old && bytes == *old) return std::nullopt;
  return ReplaceFileAtomically(target, bytes, NewFileAccess::kOwnerOnly);
}

std::optional<Failure> RegFileRegistry::CreateRegKey(RegRoot root, const std::string& path) {
  return Change([&](RegFile& file) { return file.CreateKey(root, path); });
}

std::optional<Failure> RegFileRegistry::SetRegValue(RegRoot root, const std::string& path,
                                                    const std::string& name,
                                                    const std::string& value) {
  return Change([&](RegFile& file) { return file.SetString(root, path, name, value); });
}

std::optional<std::string> RegFileRegistry::QueryRegValue(RegRoot root, const std::string& path,
                                                          const std::string& name) {
  // A missing path, an unreadable or malformed store and an absent value all give nothing; the
  // caller cannot tell them apart.
  if (path_.empty()) return std::nullopt;
  // No lock needed: the file is only ever replaced whole.
  const WholeFile read = ReadStore(path_);
  if (!read.ok() || !read.value()) return std::nullopt;
  auto parsed = RegFile::Parse(*read.value());
  const auto* file = std::get_if<RegFile>(&parsed);
  if (!file) return std::nullopt;
  const std::optional<RegValue> value = file->Value(root, path, name);
  if (!value) return std::nullopt;
  return value->text;
}

std::unique_ptr<Registry> MakeUserRegistry() {
  // The registry is made even without a path, so the reason surfaces when a change is tried.
  return std::make_unique<RegFileRegistry>(DefaultRegFilePath().value_or(""));
}

}  // namespace sigil::platform
