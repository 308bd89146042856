// SPDX-License-Identifier: MIT
#pragma once

// Bringing an existing name into the strip: the clipboard's text (Ctrl+V),
// the Import name dialog, or the name line of a game's config file. Each
// import replaces the name as one change that Undo takes back; a text that
// cannot be decoded changes nothing and the user is told where and why.

#include <cstddef>
#include <optional>
#include <string>

#include "app/main_controller.h"
#include "platform/clipboard.h"
#include "platform/file_dialogs.h"
#include "platform/file_reader.h"
#include "platform/files.h"
#include "platform/long_work.h"
#include "platform/messages.h"

namespace sigil::app {

// The Import name dialog, as the commands need it.
class ImportPrompt {
 public:
  virtual ~ImportPrompt() = default;
  // Shows `text` (UTF-8) for editing with what it decodes to in the current
  // mode; the text on OK (which only a decodable text allows), nothing on Cancel.
  [[nodiscard]] virtual std::optional<std::string> Ask(const std::string& text) = 0;
};

struct ImportServices {
  MainController& controller;
  platform::Messages& messages;
  platform::Clipboard& clipboard;
  platform::FileDialogs& dialogs;
  platform::FileReader& reader;
  platform::Files& files;  // the settings file: the game folder the open dialog starts in
  ImportPrompt& prompt;
  platform::LongWork& work;  // the config import's read, off the window's thread
};

// No name or config comes near this; a larger clipboard text is refused
// before it is copied out of the clipboard.
inline constexpr std::size_t kMaxPasteBytes = 16 * 1024 * 1024;

// Ctrl+V: the clipboard's text, without the dialog.
void PasteName(const ImportServices& services);

// Edit > Import name: the dialog, starting with the clipboard's text (with
// nothing when the text is too large to paste).
void ImportNameWithDialog(const ImportServices& services);

// Edit > Import from config: the name the game would take from a config
// file, read in one pass and never written, as long work: a Cancel leaves
// the name as it was, with no message.
void ImportNameFromConfig(const ImportServices& services);
// The same for a file already chosen (a config dropped on the window).
void ImportNameFromConfigFile(const ImportServices& services, const std::string& path);

// Text dropped on the window, imported as a paste of it would be.
void ImportDroppedText(const ImportServices& services, const std::string& text);

}  // namespace sigil::app
