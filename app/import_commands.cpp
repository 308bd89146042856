// SPDX-License-Identifier: MIT
#include "app/import_commands.h"

#include "core/game_catalogue.h"

#include "core/name_line_finder.h"

namespace sigil::app {
namespace {

constexpr const char* kImport = "import the name from";

// Imports a decoded name, or says why it cannot be imported from `source`,
// the file or the thing the text came from.
void ImportOrTell(const ImportServices& services, const DecodedName& decoded,
                  const std::string& source, Failure::Target kind) {
  if (!decoded.ok()) {
    services.messages.Show(FailureMessage({kImport, source, kind, decoded.refusal->Message()}));
    return;
  }
  services.controller.ImportName(decoded.glyphs);
}

}  // namespace

void PasteName(const ImportServices& services) {
  ImportOrTell(services,
               DecodeNameUtf8(services.clipboard.Text(), services.controller.name_format()),
               "the clipboard", Failure::Target::kThing);
}

void ImportNameWithDialog(const ImportServices& services) {
  const std::optional<std::string> text = services.prompt.Ask(services.clipboard.Text());
  if (!text) return;
  ImportOrTell(services, DecodeNameUtf8(*text, services.controller.name_format()), "the dialog",
               Failure::Target::kThing);
}

void ImportNameFromConfig(const ImportServices& services) {
  platform::OpenFileRequest request;
  request.title = "Import from config";
  request.filters = {{"Configuration File (*.Cfg)", "*.cfg"}, {"All Files", "*"}};
  request.initial_dir = services.files.ReadIniValue(
      platform::kSettingsSection, GameOf(services.controller.mode().config_game).settings_key,
      services.files.SettingsFile());
  request.initial_name = "*.cfg";
  const std::optional<std::string> path = services.dialogs.OpenFile(request);
  if (!path || path->empty()) return;

  NameLineFinder finder;
  const std::optional<Failure> unread =
      services.reader.ReadInPieces(*path, [&finder](std::string_view piece) {
        finder.Feed(piece);
        return finder.ended() ? platform::ReadOn::kStop : platform::ReadOn::kContinue;
      });
  if (unread) {
    services.messages.Show(FailureMessage(*unread));
    return;
  }
  finder.Finish();
  if (!finder.found()) {
    services.messages.Show(
        FailureMessage(FileFailure(kImport, *path, "no line of it sets the name")));
    return;
  }
  DecodedName decoded = DecodeName(finder.found()->text, services.controller.name_format());
  if (decoded.refusal) decoded.refusal->line = finder.found()->number;
  ImportOrTell(services, decoded, *path, Failure::Target::kFile);
}

}  // namespace sigil::app
