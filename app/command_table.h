// SPDX-License-Identifier: MIT
#pragma once

// Every command of the main window, declared once: the side panel's labels,
// the items of their popup menus, the shortcuts and the Delete button. The
// window builds its labels, popups and shortcuts from this table and asks it
// whether a command is enabled; what each command runs is written here,
// against the controller and the platform interfaces, so that every command
// runs headless.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/color_effect.h"
#include "app/design_commands.h"
#include "app/import_commands.h"
#include "app/main_controller.h"
#include "app/save_commands.h"
#include "app/share_commands.h"
#include "core/games/mode_catalogue.h"
#include "platform/clipboard.h"
#include "platform/design_files.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"
#include "platform/input_box.h"
#include "platform/messages.h"
#include "platform/picture_writer.h"
#include "platform/registry.h"
#include "platform/shell_links.h"

namespace sigil::app {

// The side panel's popup menus.
enum class Popup { kNone, kFile, kGameMode, kAbout, kEdit };

enum class CommandKind {
  kPanelLabel,  // a label of the side panel, top to bottom in table order
  kMenuItem,    // an item of `popup`, in table order (in `submenu` when one is named)
  kSubmenu,     // a submenu of `popup`
  kSeparator,   // a separator line of `popup`
  kButton,      // a push button of the window
  kKey,         // a key alone, with no control of its own
};

enum class CommandId {
  kFilePanel,
  kGameModePanel,
  kCopyRawSource,
  kCopyCommandLine,
  kTipUsage,
  kHelpPanel,
  kEditPanel,
  kNewName,
  kOpenDesign,
  kSaveDesign,
  kNameLibrary,
  kRecentDesign,  // eight items, one per design opened or saved last
  kSaveName,
  kQuickSave,
  kConfigure,
  kExportBitmap,
  kSaveInGameSpy,
  kExit,
  kModeSubmenu,
  kChooseMode,
  kAbout,
  kEmailMe,
  kHelp,
  kMakerHomepage,
  kGameSpyHomepage,
  kUndo,
  kRedo,
  kImportName,
  kImportConfig,
  kPasteName,
  kCompactColorCodes,
  kColorEffect,
  kCopyAsSubmenu,
  kCopyAsPlainText,
  kCopyAsHtml,
  kCopyAsBbCode,
  kCopyAsDiscord,
  kCopyAsPicture,
  kExportPicture,
  kDeleteSlot,
  kBackspace,
  kCursorLeft,
  kCursorRight,
  kCursorHome,
  kCursorEnd,
  kSelectLeft,
  kSelectRight,
  kSelectHome,
  kSelectEnd,
  kSelectAll,
  kChooseColor,
  kSeparator,
};

// What only the window can do for a command.
class WindowActions {
 public:
  virtual ~WindowActions() = default;
  virtual void OpenPopup(Popup popup) = 0;
  virtual void ShowAbout() = 0;
  virtual void Configure() = 0;  // the Configure dialog takes the window's place
  // The colour effect dialog, opened on `start`; nothing when cancelled.
  [[nodiscard]] virtual std::optional<EffectAnswer> AskColorEffect(const EffectChoice& start) = 0;
  // The system's colour dialog, opened on `start`; nothing when cancelled.
  [[nodiscard]] virtual std::optional<Rgb> AskColor(Rgb start) = 0;
  // The picture's options ("Export Picture"), opened on `start`; nothing when cancelled.
  [[nodiscard]] virtual std::optional<PictureOptions> AskPictureOptions(
      const PictureOptions& start) = 0;
  virtual void Exit() = 0;  // the user confirmed: end the program
  // The name library's window (File > Name library).
  virtual void ShowNameLibrary() {}
  // The keyboard focus is in one of the two text boxes, which keep their keys.
  [[nodiscard]] virtual bool TextBoxHasFocus() const { return false; }
};

struct PopupMenu {
  Popup popup;
  std::string_view object_name;
  std::string_view caption;
};
[[nodiscard]] const PopupMenu& PopupMenuOf(Popup popup);

// Everything the commands act on. All of it outlives the commands.
struct CommandServices {
  MainController& controller;
  SaveCommands& saves;
  platform::Messages& messages;
  platform::Clipboard& clipboard;
  platform::FileDialogs& dialogs;
  platform::Files& files;  // the settings file with the game folders
  platform::InputBox& input;
  platform::Registry& registry;
  platform::PictureWriter& pictures;
  platform::ShellLinks& links;
  WindowActions& window;
  platform::FileReader& reader;
  ImportPrompt& import_prompt;
  platform::LongWork& work;
  platform::DesignFiles& designs;

  [[nodiscard]] ImportServices imports() const {
    return {controller, messages, clipboard, dialogs, reader, files, import_prompt, work};
  }
  [[nodiscard]] DesignServices design_files() const {
    return {controller, messages, dialogs, designs, files};
  }
};

struct Command;
using CommandRun = void (*)(const CommandServices& services, const Command& command);
using CommandState = bool (*)(const MainController& controller);
// A caption worked out when the menu shows; empty hides the item.
using CommandCaption = std::string (*)(const CommandServices& services, const Command& command);

struct Command {
  CommandId id;
  CommandKind kind;
  // The popup a menu item, submenu or separator sits in; the popup a panel
  // label opens.
  Popup popup = Popup::kNone;
  std::string_view object_name{};
  std::string_view caption{};  // "&" before the access letter
  std::string_view submenu{};  // a Game/Mode item's submenu (its objectName), or empty
  // Portable key text (as Qt's QKeySequence reads it), several separated by
  // "; ". A key alone works wherever the focus is outside the two text
  // boxes; a key with Ctrl or Alt anywhere in the window.
  std::string_view shortcuts{};
  CommandState enabled = nullptr;       // nullptr: always enabled
  CommandState checked = nullptr;       // nullptr: not a checkable item
  CommandRun run = nullptr;             // nullptr: nothing to run (separators, submenus)
  std::optional<GameMode> mode{};       // the mode a Game/Mode item chooses
  int color_row = -1;                   // the colour list row a colour key chooses
  int recent = -1;                      // the recent design (0 to 7) an item opens
  CommandCaption caption_of = nullptr;  // nullptr: `caption` always
};

// The whole table: panel labels, then each popup's entries in menu order,
// then the button and the keys.
[[nodiscard]] std::span<const Command> CommandTable();

// The command of an id that names one command: every id but kChooseMode,
// kChooseColor, kModeSubmenu and kSeparator, which name several.
[[nodiscard]] const Command& CommandOf(CommandId id);
// The Game/Mode item that chooses `mode`, and the key that chooses colour list
// row `row` (0 to 7).
[[nodiscard]] const Command& ModeCommandOf(GameMode mode);
[[nodiscard]] const Command& ColorCommandOf(int row);
// The File menu item of recent design `index` (0 to 7).
[[nodiscard]] const Command& RecentDesignCommandOf(int index);

[[nodiscard]] bool IsEnabled(const Command& command, const MainController& controller);

// Runs the command if it is enabled; a disabled one does nothing.
void RunCommand(const Command& command, const CommandServices& services);

// The colour list's "Custom colour..." row: the system's colour dialog, the
// colour that looks nearest to the answer (NearestSchemeColor): a palette
// row where it is as near, else an "^xRGB" put first among the custom colours
// (kept in the settings file) and chosen.
void AskCustomColor(const CommandServices& services);

inline constexpr const char* kTipUsageNotice =
    "You are using a Beta of Sigilcraft 6.0, this feature is not finnished.\r\r"
    "Type a name: each key places its glyph at the cursor, as a click on its cell "
    "would. Backspace and Delete blank a slot; Left, Right, Home and End move the "
    "cursor; with Shift, they select slots, as Shift and a click on a slot does, "
    "and Ctrl+A selects every glyph. Alt+1 to Alt+9 choose a colour of the list; "
    "with a selection, the colour recolours its glyphs too. Space types a space, also "
    "in the grid, where the arrows, Home and End choose a glyph and Enter places "
    "it. In the colour list, the arrows, Page Up, Page Down, Home and End choose a "
    "colour. Ctrl+Z undoes a change to the name, Ctrl+Y redoes it.\r\r"
    "To edit a name you already have, paste its code, its command line or a config "
    "file's name line with Ctrl+V, or choose Edit > Import name (Ctrl+Shift+V) or "
    "Edit > Import from config.";

}  // namespace sigil::app
