#include "platform/posix/reg_file_registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>
#include <variant>

namespace sigil::platform {
namespace {

constexpr const char* kFileName = "gamespy.reg";
constexpr off_t kMaxFileSize = 16 * 1024 * 1024;  // far beyond any profile list

std::string ErrnoText(int error) { return std::strerror(error); }

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// An open file descriptor, closed when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd& operator=(Fd&& other) noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    return *this;
  }
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  [[nodiscard]] int get() const { return fd_; }
  // Closes now and reports the result (a delayed write error shows up here).
  [[nodiscard]] int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// Creates the folder and any missing folders above it, private to the user
// as data folders should be.
std::optional<std::string> MakeFolders(const std::string& folder) {
  std::string sofar;
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    pos = folder.find('/', pos + 1);
    sofar = folder.substr(0, pos);
    if (sofar.empty()) continue;
    if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) {
      return "could not create the folder " + sofar + ": " + ErrnoText(errno);
    }
  }
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return folder + ": " + ErrnoText(errno);
  if (!S_ISDIR(st.st_mode)) return folder + " is not a folder";
  return std::nullopt;
}

struct FileRead {
  bool exists = false;
  std::string bytes;
  mode_t mode = 0600;
  std::optional<std::string> error;
};

FileRead ReadWhole(const std::string& path) {
  FileRead read;
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno != ENOENT) read.error = "could not read " + path + ": " + ErrnoText(errno);
    return read;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    read.error = "could not read " + path + ": " + ErrnoText(errno);
    return read;
  }
  if (!S_ISREG(st.st_mode)) {
    read.error = path + " is not a regular file";
    return read;
  }
  if (st.st_size > kMaxFileSize) {
    read.error = path + " is too large to be a GameSpy profile file";
    return read;
  }
  read.exists = true;
  read.mode = st.st_mode & 07777;
  char buffer[8192];
  while (true) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      read.error = "could not read " + path + ": " + ErrnoText(errno);
      return read;
    }
    read.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return read;
}

std::optional<std::string> WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrnoText(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

// Replaces the file at `path` by `bytes` in one step: a temporary file in the
// same folder, flushed to disk, renamed over the old file, then the folder
// flushed so the rename itself survives a power cut.
std::optional<std::string> ReplaceAtomically(const std::string& path, const std::string& bytes,
                                             mode_t mode) {
  const std::string folder = Folder(path);
  std::random_device random;
  std::string temp;
  Fd fd;
  for (int attempt = 0; attempt < 16 && fd.get() < 0; ++attempt) {
    temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(random());
    fd = Fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.get() < 0 && errno != EEXIST) break;
  }
  if (fd.get() < 0) return "could not create a file in " + folder + ": " + ErrnoText(errno);

  auto fail = [&](const std::string& what) {
    const std::string reason = what + ": " + ErrnoText(errno);
    ::unlink(temp.c_str());
    return "could not write " + path + " (" + reason + ")";
  };
  if (auto problem = WriteAll(fd.get(), bytes)) {
    ::unlink(temp.c_str());
    return "could not write " + path + ": " + *problem;
  }
  if (::fchmod(fd.get(), mode) != 0) return fail("setting its permissions");
  if (::fsync(fd.get()) != 0) return fail("flushing it to disk");
  if (fd.Close() != 0) return fail("closing it");
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("renaming it into place");
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());  // best effort: the new file is in place already
  return std::nullopt;
}

// A link to the file is followed, so a store kept elsewhere (for example
// inside a Wine prefix) is updated there instead of being replaced by a copy.
std::string ResolveLink(const std::string& path) {
  char resolved[PATH_MAX];
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
      ::realpath(path.c_str(), resolved) != nullptr) {
    return resolved;
  }
  return path;
}

}  // namespace

std::optional<std::string> DefaultRegFilePath() {
  // Relative values are not valid base folders and are ignored.
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && data_home[0] == '/') return std::string(data_home) + "/sigilcraft/" + kFileName;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/sigilcraft/" + kFileName;
  return std::nullopt;
}

RegFileRegistry::RegFileRegistry(std::string path) : path_(std::move(path)) {}

std::string RegFileRegistry::StoreName() const {
  return path_.empty() ? std::string("the GameSpy profile file")
                       : "the GameSpy profile file " + path_;
}

template <typename Edit>
RegStatus RegFileRegistry::Change(Edit edit) {
  if (path_.empty()) return {"no home folder is set (HOME), so there is no place for it"};
  const std::string target = ResolveLink(path_);
  const std::string folder = Folder(target);
  if (auto problem = MakeFolders(folder)) return {*problem};

  // Held until the new file is in place, so a second program's change waits
  // and then reads this one's result.
  const std::string lock_path = target + ".lock";
  Fd lock(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.get() < 0) return {"could not open " + lock_path + ": " + ErrnoText(errno)};
  while (::flock(lock.get(), LOCK_EX) != 0) {
    if (errno != EINTR) return {"could not lock " + lock_path + ": " + ErrnoText(errno)};
  }

  FileRead read = ReadWhole(target);
  if (read.error) return {*read.error};
  auto parsed = RegFile::Parse(read.bytes);
  if (const auto* bad = std::get_if<RegParseError>(&parsed)) {
    return {target + " is not a REGEDIT4 registry file (line " + std::to_string(bad->line) + ": " +
            bad->reason + "); it was left as it was"};
  }
  RegFile& file = std::get<RegFile>(parsed);
  if (RegStatus status = edit(file); !status.ok()) return status;
  const std::string bytes = file.Serialize();
  if (read.exists && bytes == read.bytes) return {};
  if (auto problem = ReplaceAtomically(target, bytes, read.mode)) return {*problem};
  return {};
}

RegStatus RegFileRegistry::CreateRegKey(RegRoot root, const std::string& path) {
  return Change([&](RegFile& file) { return file.CreateKey(root, path); });
}

RegStatus RegFileRegistry::SetRegValue(RegRoot root, const std::string& path,
                                       const std::string& name, const std::string& value) {
  return Change([&](RegFile& file) { return file.SetString(root, path, name, value); });
}

std::optional<std::string> RegFileRegistry::QueryRegValue(RegRoot root, const std::string& path,
                                                          const std::string& name) {
  if (path_.empty()) return std::nullopt;
  // No lock needed: the file is only ever replaced whole.
  const FileRead read = ReadWhole(ResolveLink(path_));
  if (read.error || !read.exists) return std::nullopt;
  auto parsed = RegFile::Parse(read.bytes);
  const auto* file = std::get_if<RegFile>(&parsed);
  if (!file) return std::nullopt;
  const std::optional<RegValue> value = file->Value(root, path, name);
  if (!value) return std::nullopt;
  return value->text;
}

std::unique_ptr<Registry> MakeUserRegistry() {
  return std::make_unique<RegFileRegistry>(DefaultRegFilePath().value_or(""));
}

}  // namespace sigil::platform
