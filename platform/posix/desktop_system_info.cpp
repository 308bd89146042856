// SPDX-License-Identifier: MIT
#include "platform/posix/desktop_system_info.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <cstdlib>

namespace sigil::platform {
namespace {

struct DesktopProgram {
  const char* desktop;  // as XDG_CURRENT_DESKTOP names it
  SystemInfoProgram program;
};

const std::vector<DesktopProgram>& DesktopPrograms() {
  static const std::vector<DesktopProgram> programs = {
      {"KDE", {"kinfocenter", {}}},
      // The "About" page; a GNOME without that page name opens its first page.
      {"GNOME", {"gnome-control-center", {"info-overview"}}},
      {"XFCE", {"xfce4-about", {}}},
  };
  return programs;
}

// Desktop-neutral hardware and system reports.
const std::vector<SystemInfoProgram>& NeutralPrograms() {
  static const std::vector<SystemInfoProgram> programs = {
      {"hardinfo2", {}},
      {"hardinfo", {}},
  };
  return programs;
}

bool Names(const std::string& current_desktop, const std::string& desktop) {
  // A colon-separated list, e.g. "ubuntu:GNOME".
  std::size_t start = 0;
  while (start <= current_desktop.size()) {
    std::size_t end = current_desktop.find(':', start);
    if (end == std::string::npos) end = current_desktop.size();
    if (current_desktop.compare(start, end - start, desktop) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::vector<SystemInfoProgram> DesktopSystemInfoPrograms(const std::string& current_desktop) {
  std::vector<SystemInfoProgram> list;
  for (const DesktopProgram& p : DesktopPrograms()) {
    if (Names(current_desktop, p.desktop)) list.push_back(p.program);
  }
  for (const SystemInfoProgram& p : NeutralPrograms()) list.push_back(p);
  // Another desktop's tool still beats no information at all.
  for (const DesktopProgram& p : DesktopPrograms()) {
    if (!Names(current_desktop, p.desktop)) list.push_back(p.program);
  }
  return list;
}

DesktopSystemInfo::DesktopSystemInfo(std::vector<SystemInfoProgram> programs,
                                     std::vector<std::string> search_folders)
    : programs_(std::move(programs)), search_folders_(std::move(search_folders)) {}

bool DesktopSystemInfo::Start() {
  QStringList folders;
  for (const std::string& folder : search_folders_) folders << QString::fromStdString(folder);
  for (const SystemInfoProgram& candidate : programs_) {
    const QString path =
        QStandardPaths::findExecutable(QString::fromStdString(candidate.program), folders);
    if (path.isEmpty()) continue;
    QStringList args;
    for (const std::string& arg : candidate.args) args << QString::fromStdString(arg);
    // An installed program that does not start is reported, not skipped: the
    // user should not get a different tool than the one that failed.
    return QProcess::startDetached(path, args);
  }
  return false;
}

std::unique_ptr<SystemInfo> MakeSystemInfo() {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  return std::make_unique<DesktopSystemInfo>(DesktopSystemInfoPrograms(desktop ? desktop : ""));
}

}  // namespace sigil::platform
