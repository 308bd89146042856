// SPDX-License-Identifier: MIT
#include "app/design_commands.h"

#include <algorithm>
#include <cctype>
#include <variant>

#include "app/color_effect.h"
#include "app/settings.h"

namespace sigil::app {
namespace {

constexpr const char* kDesignFilter = "Sigilcraft Design (*.sigil)";

std::string LowerExtension(const std::string& path) {
  const std::string name = FileNameOf(path);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return "";
  std::string extension = name.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// Puts `path` first among the recent designs, once, keeping eight.
void Remember(const DesignServices& s, const std::string& path) {
  std::vector<std::string> recent = RecentDesigns(s.files);
  std::erase(recent, path);
  recent.insert(recent.begin(), path);
  if (recent.size() > kRecentDesignCount) recent.resize(kRecentDesignCount);
  for (int n = 1; n <= kRecentDesignCount; ++n) {
    const std::string value =
        n <= static_cast<int>(recent.size()) ? recent[static_cast<std::size_t>(n - 1)] : "";
    if (ReadSetting(s.files, RecentDesignKey(n)) == value) continue;
    if (const std::optional<Failure> failure = WriteSetting(s.files, RecentDesignKey(n), value)) {
      s.messages.Show(FailureMessage(kRecentDesignsNotSaved, *failure));
      return;
    }
  }
}

}  // namespace

std::string RecentDesignKey(int n) { return "design" + std::to_string(n); }

std::vector<std::string> RecentDesigns(platform::Files& files) {
  std::vector<std::string> paths;
  for (int n = 1; n <= kRecentDesignCount; ++n) {
    std::string path = ReadSetting(files, RecentDesignKey(n));
    if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end()) {
      paths.push_back(std::move(path));
    }
  }
  return paths;
}

std::string RecentDesignCaption(platform::Files& files, int index) {
  const std::vector<std::string> recent = RecentDesigns(files);
  if (index < 0 || index >= static_cast<int>(recent.size())) return "";
  std::string name = FileNameOf(recent[static_cast<std::size_t>(index)]);
  // An "&" of the name is shown as itself, not as an access letter.
  std::string shown;
  for (const char c : name) {
    if (c == '&') shown += '&';
    shown += c;
  }
  return "&" + std::to_string(index + 1) + " " + shown;
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Design CurrentDesign(const DesignServices& s) {
  const MainController& controller = s.controller;
  Design design;
  design.mode = controller.game_mode();
  if (ModeHasCustomSheet(design.mode)) design.sheet = controller.custom_sheet();
  design.glyphs = DesignSlotsOf(controller.strip(), controller.table(), controller.mode());
  design.codes = controller.mode().color_codes;
  design.effect = ParseEffectSetting(ReadSetting(s.files, kColorEffectKey));
  return design;
}

void SaveDesign(const DesignServices& s) {
  const std::string library = s.designs.LibraryFolder();
  s.designs.MakeFolder(library);
  platform::SaveFileRequest request;
  request.title = "Save Design";
  request.filters = {{kDesignFilter, "*.sigil"}};
  request.initial_dir = library;
  request.initial_name = "*.sigil";
  request.default_extension = "sigil";
  const std::optional<platform::SavedFile> chosen = s.dialogs.SaveFile(request);
  if (!chosen || chosen->path.empty()) return;
  if (const std::optional<Failure> failure =
          s.designs.Write(chosen->path, DesignText(CurrentDesign(s)))) {
    s.messages.Show(FailureMessage(kDesignNotSaved, *failure));
    return;
  }
  Remember(s, chosen->path);
}

void OpenDesignWithDialog(const DesignServices& s) {
  platform::OpenFileRequest request;
  request.title = "Open Design";
  request.filters = {{kDesignFilter, "*.sigil"}, {"All Files", "*"}};
  request.initial_dir = s.designs.LibraryFolder();
  request.initial_name = "*.sigil";
  const std::optional<std::string> path = s.dialogs.OpenFile(request);
  if (!path || path->empty()) return;
  OpenDesignFile(s, *path);
}

bool OpenDesignFile(const DesignServices& s, const std::string& path) {
  constexpr const char* kOpen = "open the design";
  FailureOr<std::string> bytes = s.designs.Read(path, kMaxDesignBytes);
  if (!bytes.ok()) {
    Failure failure = bytes.failure();
    failure.action = kOpen;
    s.messages.Show(FailureMessage(failure));
    return false;
  }
  const DesignRead read = ReadDesign(bytes.value());
  if (const auto* error = std::get_if<DesignError>(&read)) {
    s.messages.Show(FailureMessage(FileFailure(kOpen, path, error->Message())));
    return false;
  }
  const Design& design = std::get<Design>(read);
  // Kept first, as the Edit commands keep them, so that the dialogs and the
  // next run agree with the name shown.
  if (const std::optional<Failure> failure = WriteColorCodes(s.files, design.codes)) {
    s.messages.Show(FailureMessage(kColorCodesNotSaved, *failure));
  }
  if (design.effect) {
    if (const std::optional<Failure> failure =
            WriteSetting(s.files, kColorEffectKey, EffectSettingText(*design.effect))) {
      s.messages.Show(FailureMessage(kColorEffectNotSaved, *failure));
    }
  }
  s.controller.OpenDesign(design);
  Remember(s, path);
  return true;
}

void OpenRecentDesign(const DesignServices& s, int index) {
  const std::vector<std::string> recent = RecentDesigns(s.files);
  if (index < 0 || index >= static_cast<int>(recent.size())) return;
  OpenDesignFile(s, recent[static_cast<std::size_t>(index)]);
}

void DropOnWindow(const DesignServices& designs, const ImportServices& imports,
                  const Dropped& dropped) {
  if (dropped.files.size() == 1 && !dropped.other_urls) {
    const std::string& path = dropped.files.front();
    const std::string extension = LowerExtension(path);
    if (extension == ".sigil") {
      OpenDesignFile(designs, path);
      return;
    }
    if (extension == ".cfg" || extension == ".txt") {
      ImportNameFromConfigFile(imports, path);
      return;
    }
  } else if (dropped.files.empty() && !dropped.other_urls && dropped.text &&
             dropped.text->size() <= kMaxPasteBytes) {
    ImportDroppedText(imports, *dropped.text);
    return;
  }
  designs.messages.Show(kDropRefused);
}

}  // namespace sigil::app
