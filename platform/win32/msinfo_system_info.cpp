#include <QFileInfo>
#include <QProcess>

#include "core/cp1252.h"
#include "platform/system_info.h"
#include "platform/win32/win32_registry.h"

namespace sigil::platform {
namespace {

// Windows' System Information (msinfo32), found where its installer records it.
class MsinfoSystemInfo : public SystemInfo {
 public:
  [[nodiscard]] bool Start() override {
    Win32Registry registry;
    if (auto path = registry.QueryRegValue(RegRoot::kLocalMachine,
                                           "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH");
        path && !path->empty()) {
      return StartProgram(*path);
    }
    if (auto folder = registry.QueryRegValue(
            RegRoot::kLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO")) {
      const std::string program = *folder + "\\MSINFO32.EXE";
      if (QFileInfo::exists(ToQString(program))) return StartProgram(program);
    }
    return false;
  }

 private:
  static QString ToQString(const std::string& cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
  }
  static bool StartProgram(const std::string& path) {
    // The program itself, with no arguments and no command interpreter.
    return QProcess::startDetached(ToQString(path), {});
  }
};

}  // namespace

std::unique_ptr<SystemInfo> MakeSystemInfo() { return std::make_unique<MsinfoSystemInfo>(); }

}  // namespace sigil::platform
