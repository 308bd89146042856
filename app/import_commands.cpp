// SPDX-License-Identifier: MIT
#include "app/import_commands.h"

#include "core/games/game_catalogue.h"

#include "core/formats/name_line_finder.h"
#include "platform/file_read.h"

namespace sigil::app {
namespace {

constexpr const char* kImport = "import the name from";
constexpr const char* kClipboard = "the clipboard";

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
  const platform::ClipboardText pasted = services.clipboard.Text(kMaxPasteBytes);
  if (pasted.unanswered) {
    services.messages.Show(FailureMessage(ThingFailure(
        kImport, kClipboard, "the program that holds it did not hand its text over in time")));
    return;
  }
  if (pasted.size > kMaxPasteBytes) {
    // An exact size in tenths rounded up, so that a text past the limit never
    // reads as the limit; a size the text passes in tenths rounded down.
    const std::uint64_t mib = 1024 * 1024;
    const std::uint64_t tenths =
        pasted.size_is_lower_bound ? pasted.size * 10 / mib : (pasted.size * 10 + mib - 1) / mib;
    services.messages.Show(FailureMessage(
        ThingFailure(kImport, kClipboard,
                     std::string(pasted.size_is_lower_bound ? "it holds more than " : "it holds ") +
                         std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) +
                         " MiB of text; no name or config takes more than " +
                         std::to_string(kMaxPasteBytes / (1024 * 1024)) + " MiB")));
    return;
  }
  ImportOrTell(services, DecodeNameUtf8(pasted.text, services.controller.name_format()), kClipboard,
               Failure::Target::kThing);
}

void ImportDroppedText(const ImportServices& services, const std::string& text) {
  ImportOrTell(services, DecodeNameUtf8(text, services.controller.name_format()),
               "the dropped text", Failure::Target::kThing);
}

void ImportNameWithDialog(const ImportServices& services) {
  const std::optional<std::string> text =
      services.prompt.Ask(std::string(services.clipboard.Text(kMaxPasteBytes).text));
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
  ImportNameFromConfigFile(services, *path);
}

void ImportNameFromConfigFile(const ImportServices& services, const std::string& file) {
  const std::string* path = &file;
  NameLineFinder finder(services.controller.name_format().name_variable);
  std::optional<Failure> unread;
  const platform::WorkEnd end =
      services.work.Run("Reading \"" + *path + "\"", [&](platform::WorkProgress& progress) {
        unread = services.reader.ReadInPieces(
            *path, [&finder, &progress](std::string_view piece, std::uint64_t size) {
              finder.Feed(piece);
              progress.total = size;
              progress.done += piece.size();
              return finder.ended() || progress.cancelled ? platform::ReadOn::kStop
                                                          : platform::ReadOn::kContinue;
            });
      });
  if (end == platform::WorkEnd::kCancelled) return;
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
