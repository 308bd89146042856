// SPDX-License-Identifier: MIT
#include "platform/posix/settings_location.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/posix/file_util.h"

namespace sigil::platform {
namespace {

// Chooses the path of the settings file in two steps: CurrentSettingsPlaceFacts gathers what the
// process, environment and user say, then ChooseSettingsFile decides from those facts alone. The
// decision reaches the disk only through the two functions stored in the facts, so other facts can
// be put in their place.
constexpr const char* kSettingsName = "sgc.ini";

// Avoids a doubled slash: "/" gives "/sgc.ini", and "/opt/x" gives "/opt/x/sgc.ini".
std::string Joined(const std::string& folder, const char* name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string ProgramFolder() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  // readlink adds no terminating zero, so the length must come from `n`.
  return FolderOf(std::string(buffer, static_cast<size_t>(n)));
}

std::string HomeFolder() {
  // An empty HOME counts as unset, and the user database is asked next.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
    return user->pw_dir;
  }
  return "/";
}

}  // namespace

bool LooksInstalled(const SettingsPlaceFacts& facts) {
  const std::string& folder = facts.program_folder;
  // For "/usr/bin" this looks for "/usr/share/sigilcraft".
  if (NameOf(folder) == "bin" && facts.is_folder(FolderOf(folder) + "/share/sigilcraft")) {
    return true;
  }
  return !facts.can_write_folder(folder);
}

std::string ChooseSettingsFile(const SettingsPlaceFacts& facts) {
  if (!LooksInstalled(facts)) return Joined(facts.program_folder, kSettingsName);
  // Relative values of XDG_CONFIG_HOME are invalid and ignored, as the XDG
  // base directory rules say.
  const std::string config = !facts.xdg_config_home.empty() && facts.xdg_config_home[0] == '/'
                                 ? facts.xdg_config_home
                                 : Joined(facts.home, ".config");
  return Joined(Joined(config, "sigilcraft"), kSettingsName);
}

SettingsPlaceFacts CurrentSettingsPlaceFacts() {
  SettingsPlaceFacts facts;
  facts.program_folder = ProgramFolder();
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) facts.xdg_config_home = xdg;
  facts.home = HomeFolder();
  facts.is_folder = [](const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  };
  facts.can_write_folder = [](const std::string& path) {
    // Creating a file in a folder takes both write and search permission.
    return ::access(path.c_str(), W_OK | X_OK) == 0;
  };
  return facts;
}

std::string SettingsFilePath() { return ChooseSettingsFile(CurrentSettingsPlaceFacts()); }

}  // namespace sigil::platform
