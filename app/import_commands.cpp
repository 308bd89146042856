// SPDX-License-Identifier: MIT
#include "app/import_commands.h"

#include "core/name_line_finder.h"
#include "platform/file_read.h"

namespace sigil::app {
namespace {

// Imports a decoded name, or says why it cannot be imported from `source`.
void ImportOrTell(const ImportServices& services, const DecodedName& decoded,
                  const std::string& source) {
  if (!decoded.ok()) {
    services.messages.Show("Could not import the name from " + source + ": " +
                           decoded.refusal->Message() + ".");
    return;
  }
  services.controller.ImportName(decoded.glyphs);
}

constexpr const char* kClipboard = "the clipboard";

}  // namespace

void PasteName(const ImportServices& services) {
  const platform::ClipboardText pasted = services.clipboard.Text(kMaxPasteBytes);
  if (pasted.size > kMaxPasteBytes) {
    const std::uint64_t tenths = pasted.size * 10 / (1024 * 1024);
    services.messages.Show(std::string("Could not import the name from ") + kClipboard +
                           ": it holds " + std::to_string(tenths / 10) + "." +
                           std::to_string(tenths % 10) + " MiB of text; no name or config takes " +
                           "more than " + std::to_string(kMaxPasteBytes / (1024 * 1024)) + " MiB.");
    return;
  }
  ImportOrTell(services, DecodeNameUtf8(pasted.text, services.controller.name_format()),
               kClipboard);
}

void ImportNameWithDialog(const ImportServices& services) {
  const std::optional<std::string> text =
      services.prompt.Ask(services.clipboard.Text(kMaxPasteBytes).text);
  if (!text) return;
  ImportOrTell(services, DecodeNameUtf8(*text, services.controller.name_format()), "the dialog");
}

void ImportNameFromConfig(const ImportServices& services) {
  platform::OpenFileRequest request;
  request.title = "Import from config";
  request.filters = {{"Configuration File (*.Cfg)", "*.cfg"}, {"All Files", "*"}};
  request.initial_dir = services.files.ReadIniValue(
      platform::kSettingsSection, SettingsKeyOf(services.controller.mode().config_game),
      services.files.SettingsFile());
  request.initial_name = "*.cfg";
  const std::optional<std::string> path = services.dialogs.OpenFile(request);
  if (!path || path->empty()) return;

  NameLineFinder finder;
  platform::ReadResult read;
  const platform::WorkEnd end = services.work.Run(
      "Reading " + platform::Quoted(*path), [&](platform::WorkProgress& progress) {
        read = services.reader.ReadInPieces(
            *path, [&finder, &progress](std::string_view piece, std::uint64_t size) {
              finder.Feed(piece);
              progress.total = size;
              progress.done += piece.size();
              return finder.ended() || progress.cancelled ? platform::ReadOn::kStop
                                                          : platform::ReadOn::kContinue;
            });
      });
  if (end == platform::WorkEnd::kCancelled) return;
  if (!read.ok()) {
    services.messages.Show(read.error);
    return;
  }
  finder.Finish();
  const std::string source = platform::Quoted(*path);
  if (!finder.found()) {
    services.messages.Show("Could not import the name from " + source +
                           ": no line of it sets the name.");
    return;
  }
  DecodedName decoded = DecodeName(finder.found()->text, services.controller.name_format());
  if (decoded.refusal) decoded.refusal->line = finder.found()->number;
  ImportOrTell(services, decoded, source);
}

}  // namespace sigil::app
