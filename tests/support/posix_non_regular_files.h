// SPDX-License-Identifier: MIT
#pragma once

// Files that are not regular files, as a user may pick by mistake or a
// hostile folder may hold: a named pipe no one writes to (an ordinary open
// waits on it for good), a socket, a device and a folder reached through a
// link. Readers of such paths are run in a child process with an alarm, so a
// reader that waits fails its test instead of holding the test run.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/posix_process.h"
#include "support/temp_folder.h"

namespace sigil::testing_support {

struct NonRegularFile {
  std::string kind;  // for the failure report
  std::string path;
  bool folder = false;  // a folder rather than a pipe, socket or device
};

enum class WithDevice {
  kYes,
  // For writers: were the refusal ever lost, a write would replace /dev/null.
  kNo,
};

// One of each kind, made inside `dir` (the device is /dev/null).
inline std::vector<NonRegularFile> MakeNonRegularFiles(const TempFolder& dir,
                                                       WithDevice device = WithDevice::kYes) {
  std::vector<NonRegularFile> files;
  const std::string fifo = dir.File("pipe");
  if (::mkfifo(fifo.c_str(), 0644) == 0) files.push_back({"named pipe", fifo});
  const std::string socket_path = dir.File("socket");
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socket_path.size() < sizeof address.sun_path) {
    std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      files.push_back({"socket", socket_path});
    }
    if (fd >= 0) ::close(fd);  // the socket's file stays
  }
  if (device == WithDevice::kYes) files.push_back({"device", "/dev/null"});
  const std::string folder = dir.File("folder");
  const std::string link = dir.File("link-to-folder");
  if (::mkdir(folder.c_str(), 0755) == 0 && ::symlink(folder.c_str(), link.c_str()) == 0) {
    files.push_back({"folder through a link", link, true});
  }
  return files;
}

// What `read` reports, run in a child that an alarm ends after a few
// seconds; nothing when it did not come back in time.
inline std::optional<std::string> ReportWithinSeconds(const std::function<std::string()>& read) {
  return RunInChild([&read] {
    ::alarm(5);
    return read();
  });
}

}  // namespace sigil::testing_support
