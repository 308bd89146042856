// SPDX-License-Identifier: MIT
#include "app/command_table.h"

#include <cstdlib>
#include <vector>

#include "app/about_commands.h"
#include "app/export_command.h"
#include "app/gamespy_command.h"
#include "app/settings.h"
#include "core/formats/name_script.h"
#include "core/name/color_effects.h"
#include "core/text/color_scheme.h"
#include "core/text/cp1252.h"

namespace sigil::app {
namespace {

using Services = CommandServices;

// A label with a popup passes OpenOwnPopup as its run; one that acts at once passes kNone and its
// own function.
Command PanelLabel(CommandId id, std::string_view name, std::string_view caption, Popup opens,
                   CommandRun run) {
  return {.id = id,
          .kind = CommandKind::kPanelLabel,
          .popup = opens,
          .object_name = name,
          .caption = caption,
          .run = run};
}

// The defaults suit a plain item: a null enabled counts as always enabled in IsEnabled, and an
// empty shortcuts text gives no key. Items that need a key but no test must pass nullptr in
// between.
Command MenuItem(CommandId id, Popup popup, std::string_view name, std::string_view caption,
                 CommandRun run, CommandState enabled = nullptr, std::string_view shortcuts = {}) {
  return {.id = id,
          .kind = CommandKind::kMenuItem,
          .popup = popup,
          .object_name = name,
          .caption = caption,
          .shortcuts = shortcuts,
          .enabled = enabled,
          .run = run};
}

// All separators share one id and differ by object name, so CommandOf with that id would give just
// the first. They have no run, and RunCommand passes over them.
Command Separator(Popup popup, std::string_view name) {
  return {.id = CommandId::kSeparator,
          .kind = CommandKind::kSeparator,
          .popup = popup,
          .object_name = name,
          .caption = "-"};
}

// The popup is read from the command itself, which lets one function serve each label that opens a
// menu.
void OpenOwnPopup(const Services& s, const Command& c) { s.window.OpenPopup(c.popup); }

// The choice lasts across runs: it is written first, and takes effect only
// once it is saved.
void ToggleCompactColorCodes(const Services& s, const Command&) {
  const ColorCodes codes = s.controller.mode().color_codes == ColorCodes::kCompact
                               ? ColorCodes::kEveryGlyph
                               : ColorCodes::kCompact;
  if (const std::optional<Failure> failure = WriteColorCodes(s.files, codes)) {
    s.messages.Show(FailureMessage(kColorCodesNotSaved, *failure));
    // The mode is left untouched on failure, so the item's check mark still agrees with the codes
    // in force.
    return;
  }
  s.controller.SetColorCodes(codes);
}

// The dialog opens on the last choice kept; the new one is kept before the
// name is recoloured, and the codes the dialog ended on are switched on as the
// Edit item does (the recolouring waits until that is saved). The colours
// are those the dialog showed: worked out for those codes, as they are.
void RunColorEffect(const Services& s, const Command&) {
  // A setting that cannot be parsed gives the default choice, so the dialog still opens.
  const EffectChoice start =
      ParseEffectSetting(ReadSetting(s.files, kColorEffectKey)).value_or(EffectChoice{});
  const std::optional<EffectAnswer> answer = s.window.AskColorEffect(start);
  // Cancelling leaves the settings, the codes and the name as they were.
  if (!answer) return;
  if (const std::optional<Failure> failure =
          WriteSetting(s.files, kColorEffectKey, EffectSettingText(answer->choice))) {
    // Losing the remembered choice is only reported and the name is still recoloured. A failure to
    // save the codes below is stricter and ends the command.
    s.messages.Show(FailureMessage(kColorEffectNotSaved, *failure));
  }
  // Codes that already match are not written again. Otherwise they must be switched before the
  // recolouring, because the colours were fitted to the length the name has with those codes.
  if (answer->codes != s.controller.mode().color_codes) {
    if (const std::optional<Failure> failure = WriteColorCodes(s.files, answer->codes)) {
      s.messages.Show(FailureMessage(kColorCodesNotSaved, *failure));
      return;
    }
    s.controller.SetColorCodes(answer->codes);
  }
  // The colours are worked out again from the answer, for the selection or the whole name.
  // kAsGiven keeps the preview from trying compact codes by itself, which could give colours that
  // fit only under codes other than those just set.
  const EffectPreview preview =
      PreviewEffect(s.controller, EffectRangeOf(s.controller, s.controller.selection()),
                    answer->choice, answer->codes, CodesChoice::kAsGiven);
  // There is one colour for each slot of the range, counted from first_slot, so the two values
  // must come from the same preview.
  s.controller.RecolorSlots(preview.range.first_slot, preview.colors);
}

// The dialog opens on the options last kept; the export keeps the new ones.
void RunExportPicture(const Services& s, const Command&) {
  // The test comes before the dialog, so the user is not asked for options when there is no
  // picture to make.
  if (DrawnName(s.controller).empty()) {
    s.messages.Show(kNoNameToShow);
    return;
  }
  const std::optional<PictureOptions> options =
      s.window.AskPictureOptions(ReadPictureOptions(s.files));
  if (!options) return;
  ExportNamePicture(s.controller, *options, {s.dialogs, s.pictures, s.messages, s.files});
}

// The form is a template argument, not a parameter, so each instance has the signature that run
// expects and can be put in the table directly.
template <CopyForm form>
void RunCopyAs(const Services& s, const Command&) {
  CopyNameAs(s.controller, form, s.clipboard, s.messages);
}

// The submenu text has to equal the object name of the kCopyAsSubmenu entry; that name is what
// ties these items to it.
Command CopyAsItem(CommandId id, std::string_view name, std::string_view caption, CommandRun run) {
  Command item = MenuItem(id, Popup::kEdit, name, caption, run);
  item.submenu = "CopyAs";
  return item;
}

// The table is put together in stages because some entries come from lists: the fixed labels and
// File items, the recent designs, the end of the File menu, the modes, the remaining items, and
// last the keys. Entries stay in the order they are appended, and FirstCommand returns the
// earliest match, so a new entry that shares an id must not be placed ahead of the one callers
// expect.
std::vector<Command> BuildTable() {
  std::vector<Command> table = {
      PanelLabel(CommandId::kFilePanel, "Label4", "&File", Popup::kFile, OpenOwnPopup),
      PanelLabel(CommandId::kGameModePanel, "Label8", "&Game/Mode", Popup::kGameMode, OpenOwnPopup),
      PanelLabel(CommandId::kCopyRawSource, "Label10", "Copy &Raw Source", Popup::kNone,
                 [](const Services& s, const Command&) {
                   // The strip's text is in the mode's encoding and has to be converted before it
                   // goes to the clipboard; the command line below is treated the same way.
                   s.clipboard.SetText(NameTextAsUtf8(s.controller.strip().raw_source(),
                                                      s.controller.mode().encoding));
                 }),
      PanelLabel(CommandId::kCopyCommandLine, "Label11", "Copy &Command Line", Popup::kNone,
                 [](const Services& s, const Command&) {
                   s.clipboard.SetText(NameTextAsUtf8(s.controller.strip().command_line(),
                                                      s.controller.mode().encoding));
                 }),
      PanelLabel(CommandId::kTipUsage, "Label12", "&Tip/Usage", Popup::kNone,
                 [](const Services& s, const Command&) { s.messages.Show(kTipUsageNotice); }),
      PanelLabel(CommandId::kHelpPanel, "Label9", "&Help", Popup::kAbout, OpenOwnPopup),
      PanelLabel(CommandId::kEditPanel, "Label13", "&Edit", Popup::kEdit, OpenOwnPopup),

      MenuItem(
          CommandId::kNewName, Popup::kFile, "NewName", "&New Name",
          [](const Services& s, const Command&) { s.controller.NewName(); }, nullptr, "Ctrl+N"),
      MenuItem(
          CommandId::kOpenDesign, Popup::kFile, "OpenDesign", "&Open design...",
          [](const Services& s, const Command&) { OpenDesignWithDialog(s.design_files()); },
          nullptr, "Ctrl+O"),
      MenuItem(
          CommandId::kSaveDesign, Popup::kFile, "SaveDesign", "Save &design...",
          [](const Services& s, const Command&) { SaveDesign(s.design_files()); }, nullptr,
          "Ctrl+S"),
      MenuItem(
          CommandId::kNameLibrary, Popup::kFile, "NameLibrary", "Name &library...",
          [](const Services& s, const Command&) { s.window.ShowNameLibrary(); }, nullptr, "Ctrl+L"),
      MenuItem(
          CommandId::kSaveName, Popup::kFile, "SaveName", "&Save Name",
          [](const Services& s, const Command&) { s.saves.SaveNameScript(); },
          [](const MainController& c) { return c.file_menu().save_name; }),
      MenuItem(
          CommandId::kQuickSave, Popup::kFile, "quicksave", "&QuickSave",
          [](const Services& s, const Command&) { s.saves.QuickSave(); },
          [](const MainController& c) { return c.file_menu().quick_save; }),
      MenuItem(CommandId::kConfigure, Popup::kFile, "options", "&Configure",
               [](const Services& s, const Command&) { s.window.Configure(); }),
      MenuItem(CommandId::kExportBitmap, Popup::kFile, "exportasbitmap", "&Export name as Bitmap",
               [](const Services& s, const Command&) {
                 ExportNameAsBitmap(s.controller.strip(), {s.dialogs, s.pictures, s.messages});
               }),
      MenuItem(CommandId::kExportPicture, Popup::kFile, "ExportPicture",
               "Export name as &picture...", RunExportPicture),
      MenuItem(
          CommandId::kSaveInGameSpy, Popup::kFile, "saveingamespy", "Save Name in &GameSpy\u00AE",
          [](const Services& s, const Command&) {
            // The adapter lives on the stack for this one call and lends the GameSpy command the
            // quick save it needs.
            QuickSaveScripts scripts(s.saves, s.files);
            SaveNameInGameSpy(s.controller.mode().config_game,
                              {s.input, s.messages, s.registry, scripts});
          },
          [](const MainController& c) { return c.file_menu().gamespy; }),
      Separator(Popup::kFile, "blankbar1"),
  };
  // The designs opened or saved last, numbered as editors number them.
  static constexpr std::string_view kRecentNames[] = {
      "RecentDesign1", "RecentDesign2", "RecentDesign3", "RecentDesign4",
      "RecentDesign5", "RecentDesign6", "RecentDesign7", "RecentDesign8"};
  // The loop below indexes the names by recent design, so a changed count must stop the build
  // until the list matches.
  static_assert(std::size(kRecentNames) == kRecentDesignCount);
  for (int index = 0; index < kRecentDesignCount; ++index) {
    // The eight items share an id and a run function, and c.recent tells them apart. The caption
    // "&1" is the same for all of them; caption_of works out the real one from the settings when
    // it is asked for.
    Command item = MenuItem(
        CommandId::kRecentDesign, Popup::kFile, kRecentNames[index], "&1",
        [](const Services& s, const Command& c) { OpenRecentDesign(s.design_files(), c.recent); });
    // The index counts from 0, so RecentDesign1 holds 0 and RecentDesign8 holds 7.
    item.recent = index;
    item.caption_of = [](const Services& s, const Command& c) {
      return RecentDesignCaption(s.files, c.recent);
    };
    table.push_back(item);
  }
  // These follow the loop so that Exit stays below the recent designs, however many there are.
  const Command file_end[] = {
      Separator(Popup::kFile, "blankbar5"),
      MenuItem(CommandId::kExit, Popup::kFile, "Exit", "&Exit",
               [](const Services& s, const Command&) {
                 // ConfirmExit is asked first, and a false answer keeps the window open.
                 if (s.controller.ConfirmExit()) s.window.Exit();
               }),
  };
  table.insert(table.end(), std::begin(file_end), std::end(file_end));

  // The submenus are added ahead of the modes that name them in their submenu field.
  for (const ModeSubmenu& sub : ModeSubmenus()) {
    table.push_back({.id = CommandId::kModeSubmenu,
                     .kind = CommandKind::kSubmenu,
                     .popup = Popup::kGameMode,
                     .object_name = sub.object_name,
                     .caption = sub.caption});
  }
  table.push_back(Separator(Popup::kGameMode, "blankbar2"));
  for (const ModeEntry& entry : ModeCatalogue()) {
    // The separator is pushed just before its entry, so the catalogue decides where the groups
    // divide. These separators all have the same object name, which therefore cannot be used to
    // find a particular one.
    if (entry.separator_before) table.push_back(Separator(Popup::kGameMode, "blankbar4"));
    // One run function serves all modes and dereferences c.mode, so it may be used only in entries
    // that set a mode, as each one here does.
    table.push_back(
        {.id = CommandId::kChooseMode,
         .kind = CommandKind::kMenuItem,
         .popup = Popup::kGameMode,
         .object_name = entry.object_name,
         .caption = entry.caption,
         .submenu = entry.submenu,
         .run = [](const Services& s, const Command& c) { s.controller.ChooseMode(*c.mode); },
         .mode = entry.mode});
  }

  // These are written as an array first and appended afterwards, since they have to follow the
  // modes taken from the catalogue.
  const Command rest[] = {
      MenuItem(CommandId::kAbout, Popup::kAbout, "AboutHelp", "&About",
               [](const Services& s, const Command&) { s.window.ShowAbout(); }),
      MenuItem(CommandId::kEmailMe, Popup::kAbout, "EmailMe", "&Email me",
               [](const Services& s, const Command&) { OpenMailLink(s.links); }),
      MenuItem(CommandId::kHelp, Popup::kAbout, "HelpMe", "&Help",
               [](const Services& s, const Command&) { ShowHelpNotice(s.messages); }),
      MenuItem(CommandId::kMakerHomepage, Popup::kAbout, "GotoHomepage",
               "&Quillmoor Software Homepage",
               [](const Services& s, const Command&) { OpenMakerHomepage(s.links); }),
      MenuItem(CommandId::kGameSpyHomepage, Popup::kAbout, "gshomepage", "&GameSpy\u00AE Homepage",
               [](const Services& s, const Command&) { OpenGameSpyHomepage(s.links); }),

      MenuItem(
          CommandId::kUndo, Popup::kEdit, "Undo", "&Undo",
          [](const Services& s, const Command&) { s.controller.Undo(); },
          [](const MainController& c) { return c.can_undo(); }, "Ctrl+Z"),
      MenuItem(
          CommandId::kRedo, Popup::kEdit, "Redo", "&Redo",
          [](const Services& s, const Command&) { s.controller.Redo(); },
          [](const MainController& c) { return c.can_redo(); }, "Ctrl+Y; Ctrl+Shift+Z"),
      // The items of later features follow this line.
      Separator(Popup::kEdit, "blankbar3"),
      MenuItem(
          CommandId::kImportName, Popup::kEdit, "ImportName", "&Import name...",
          [](const Services& s, const Command&) { ImportNameWithDialog(s.imports()); }, nullptr,
          "Ctrl+Shift+V"),
      MenuItem(CommandId::kImportConfig, Popup::kEdit, "ImportConfig", "Import from con&fig...",
               [](const Services& s, const Command&) { ImportNameFromConfig(s.imports()); }),
      {.id = CommandId::kCompactColorCodes,
       .kind = CommandKind::kMenuItem,
       .popup = Popup::kEdit,
       .object_name = "CompactColourCodes",
       .caption = "&Compact colour codes",
       .checked =
           [](const MainController& c) { return c.mode().color_codes == ColorCodes::kCompact; },
       .run = ToggleCompactColorCodes},
      MenuItem(
          CommandId::kSelectAll, Popup::kEdit, "SelectAll", "Select &All",
          [](const Services& s, const Command&) { s.controller.SelectAll(); }, nullptr, "Ctrl+A"),
      MenuItem(
          CommandId::kColorEffect, Popup::kEdit, "ColourEffect", "Colour &effect...",
          RunColorEffect, [](const MainController& c) { return c.color_list_enabled(); }, "Ctrl+E"),
      {.id = CommandId::kCopyAsSubmenu,
       .kind = CommandKind::kSubmenu,
       .popup = Popup::kEdit,
       .object_name = "CopyAs",
       .caption = "Cop&y as"},
      CopyAsItem(CommandId::kCopyAsPlainText, "CopyAsPlainText", "&Plain text",
                 RunCopyAs<CopyForm::kPlainText>),
      CopyAsItem(CommandId::kCopyAsHtml, "CopyAsHtml", "&HTML", RunCopyAs<CopyForm::kHtml>),
      CopyAsItem(CommandId::kCopyAsBbCode, "CopyAsBbCode", "&BBCode", RunCopyAs<CopyForm::kBbCode>),
      CopyAsItem(CommandId::kCopyAsDiscord, "CopyAsDiscord", "&Discord",
                 RunCopyAs<CopyForm::kDiscord>),
      CopyAsItem(CommandId::kCopyAsPicture, "CopyAsPicture", "Pic&ture",
                 [](const Services& s, const Command&) {
                   CopyNamePicture(s.controller, s.files, s.clipboard, s.messages);
                 }),

      {.id = CommandId::kDeleteSlot,
       .kind = CommandKind::kButton,
       .object_name = "Command1",
       .caption = "Delete",
       .shortcuts = "Del",
       .run = [](const Services& s, const Command&) { s.controller.DeleteSlot(); }},
      {.id = CommandId::kPasteName,
       .kind = CommandKind::kKey,
       .object_name = "PasteName",
       .caption = "Paste a name",
       .shortcuts = "Ctrl+V",
       .run =
           [](const Services& s, const Command&) {
             // With the focus in a text box this command does nothing, so the key does not put a
             // name on the strip while the user is typing.
             if (!s.window.TextBoxHasFocus()) PasteName(s.imports());
           }},
  };
  table.insert(table.end(), std::begin(rest), std::end(rest));

  // Keys alone, for the name strip wherever the focus is (but in the text
  // boxes; the grid and the colour list keep the keys they move with).
  const auto key = [](CommandId id, std::string_view name, std::string_view keys,
                      CommandRun run) -> Command {
    // The key text doubles as the caption, as these commands have no wording of their own. No
    // enabled test is given, so they count as always enabled.
    return {.id = id,
            .kind = CommandKind::kKey,
            .object_name = name,
            .caption = keys,
            .shortcuts = keys,
            .run = run};
  };
  const Command keys[] = {
      key(CommandId::kBackspace, "KeyBackspace", "Backspace",
          [](const Services& s, const Command&) { s.controller.Backspace(); }),
      key(CommandId::kCursorLeft, "KeyLeft", "Left",
          [](const Services& s, const Command&) { s.controller.MoveCursor(CursorMove::kLeft); }),
      key(CommandId::kCursorRight, "KeyRight", "Right",
          [](const Services& s, const Command&) { s.controller.MoveCursor(CursorMove::kRight); }),
      key(CommandId::kCursorHome, "KeyHome", "Home",
          [](const Services& s, const Command&) { s.controller.MoveCursor(CursorMove::kHome); }),
      key(CommandId::kCursorEnd, "KeyEnd", "End",
          [](const Services& s, const Command&) { s.controller.MoveCursor(CursorMove::kEnd); }),
      // With Shift, the cursor keys move the selection's cursor end.
      key(CommandId::kSelectLeft, "KeyShiftLeft", "Shift+Left",
          [](const Services& s, const Command&) {
            s.controller.ExtendSelection(CursorMove::kLeft);
          }),
      key(CommandId::kSelectRight, "KeyShiftRight", "Shift+Right",
          [](const Services& s, const Command&) {
            s.controller.ExtendSelection(CursorMove::kRight);
          }),
      key(CommandId::kSelectHome, "KeyShiftHome", "Shift+Home",
          [](const Services& s, const Command&) {
            s.controller.ExtendSelection(CursorMove::kHome);
          }),
      key(CommandId::kSelectEnd, "KeyShiftEnd", "Shift+End",
          [](const Services& s, const Command&) {
            s.controller.ExtendSelection(CursorMove::kEnd);
          }),
  };
  table.insert(table.end(), std::begin(keys), std::end(keys));
  // Alt+1 to Alt+9: the colour list's first nine rows, while the list is
  // enabled and has the row (every scheme has eight colours or more). The
  // captions name Quake III's colours, the rows the keys choose at start-up.
  static constexpr std::string_view kColorNames[] = {
      "Color1", "Color2", "Color3", "Color4", "Color5", "Color6", "Color7", "Color8", "Color9"};
  static constexpr std::string_view kColorKeys[] = {"Alt+1", "Alt+2", "Alt+3", "Alt+4", "Alt+5",
                                                    "Alt+6", "Alt+7", "Alt+8", "Alt+9"};
  // The ninth row's test below compares with 8 and its caption is a separate text. Both rely on
  // this list having exactly eight colours.
  static_assert(std::size(kQuake3Colors) == 8);
  constexpr CommandState kListEnabled = [](const MainController& c) {
    return c.color_list_enabled();
  };
  // Row index 8 exists only in a scheme with nine colours or more, so the list being enabled is
  // not enough for Alt+9.
  constexpr CommandState kListHasNine = [](const MainController& c) {
    return c.color_list_enabled() && c.scheme().colors.size() > 8;
  };
  for (int row = 0; row < static_cast<int>(std::size(kColorKeys)); ++row) {
    // Rows 0 to 7 take their caption from kQuake3Colors. Row 8 is past its end, so this flag also
    // guards the lookup below.
    const bool quake3_row = row < static_cast<int>(kQuake3Colors.size());
    // All nine share one id; color_row, counted from 0, is what run passes on and what
    // ColorCommandOf searches for. Alt+1 selects row 0 and Alt+9 row 8.
    table.push_back(
        {.id = CommandId::kChooseColor,
         .kind = CommandKind::kKey,
         .object_name = kColorNames[row],
         .caption = quake3_row ? kQuake3Colors[row].name : "Ninth colour",
         .shortcuts = kColorKeys[row],
         .enabled = quake3_row ? kListEnabled : kListHasNine,
         .run = [](const Services& s, const Command& c) { s.controller.SelectColor(c.color_row); },
         .color_row = row});
  }
  return table;
}

// PopupMenuOf uses the enum's value as the index, so the rows must stand in the order of Popup's
// values. The empty kNone row holds a place in that order.
constexpr PopupMenu kPopups[] = {
    {Popup::kNone, "", ""},
    {Popup::kFile, "File", "&File"},
    {Popup::kGameMode, "SelectGame", "&Game/Mode"},
    {Popup::kAbout, "About", "&About/Help"},
    {Popup::kEdit, "Edit", "&Edit"},
};

}  // namespace

// There is no range check: a new Popup value needs its row in kPopups before it is passed here.
const PopupMenu& PopupMenuOf(Popup popup) { return kPopups[static_cast<int>(popup)]; }

// The table is built on the first call and not changed afterwards, so spans and references to its
// commands stay valid while the program runs.
std::span<const Command> CommandTable() {
  static const std::vector<Command> table = BuildTable();
  return table;
}

namespace {

// The first command the test accepts; every caller asks for one the table has.
template <typename Test>
const Command& FirstCommand(Test test) {
  // The search is linear and returns the entry in the table, not a copy, so callers may keep the
  // reference.
  for (const Command& command : CommandTable()) {
    if (test(command)) return command;
  }
  // A reference has to refer to something, so a command missing from the table ends the program
  // here instead of returning a wrong one.
  std::abort();
}

}  // namespace

// For an id that several entries share, such as kChooseMode, kRecentDesign or kChooseColor, this
// gives the first of them. The functions below tell those apart by a second field.
const Command& CommandOf(CommandId id) {
  return FirstCommand([id](const Command& c) { return c.id == id; });
}

// Commands without a mode hold an empty value, which equals no mode, so the id does not need
// testing as well.
const Command& ModeCommandOf(GameMode mode) {
  return FirstCommand([mode](const Command& c) { return c.mode == mode; });
}

// The id is tested along with the index, since other commands have a recent field too and its
// value there means nothing. An index outside 0 to kRecentDesignCount - 1 matches no entry and
// aborts.
const Command& RecentDesignCommandOf(int index) {
  return FirstCommand(
      [index](const Command& c) { return c.id == CommandId::kRecentDesign && c.recent == index; });
}

// The row is counted from 0 and must be 0 to 8, the rows that have a key; a longer colour list has
// rows this cannot find.
const Command& ColorCommandOf(int row) {
  return FirstCommand(
      [row](const Command& c) { return c.id == CommandId::kChooseColor && c.color_row == row; });
}

// A command without a test is always enabled. The test is run afresh on each call, so the answer
// follows the controller's present state and should not be kept across changes.
bool IsEnabled(const Command& command, const MainController& controller) {
  return command.enabled == nullptr || command.enabled(controller);
}

// The answer takes one of two paths: a colour the palette shows as well selects its existing row,
// and any other is added to the custom colours, saved and then chosen.
void AskCustomColor(const CommandServices& s) {
  MainController& controller = s.controller;
  // A negative row means the list has no place for a custom colour at present, so the user is not
  // asked.
  if (controller.custom_color_row() < 0) return;
  // The dialog starts from the first custom colour, or from the code nearest to white while there
  // are none. front() needs a list with something in it, hence the test.
  const int current = controller.custom_colors().empty() ? NearestRgbColor({255, 255, 255})
                                                         : controller.custom_colors().front();
  const std::optional<Rgb> answer = s.window.AskColor(controller.scheme().RgbOf(current));
  if (!answer) return;
  // The colour that looks nearest, a palette code where it is as near: that
  // row is chosen; an "^xRGB" joins the custom colours.
  const int color = NearestSchemeColor(controller.scheme(), *answer);
  // A palette colour is already in the list, so nothing is added or saved; RowOf turns its engine
  // number into the row that SelectColor takes.
  if (!IsRgbColor(color)) {
    controller.SelectColor(controller.scheme().RowOf(color));
    return;
  }
  const std::vector<int> kept = WithCustomColor(controller.custom_colors(), color);
  if (const std::optional<Failure> failure =
          WriteSetting(s.files, kCustomColorsKey, CustomColorsText(kept))) {
    // A failed save is reported, but the colour is still chosen below. This differs from the
    // colour codes, which take effect only once they are written.
    s.messages.Show(FailureMessage(kCustomColorsNotSaved, *failure));
  }
  controller.ChooseCustomColor(color);
}

// The enabled state is tested here as well, so a command reached by its key obeys the same
// condition as its menu item. Entries without a run, such as separators and submenus, are ignored.
// The command is passed to its own run function, which is how shared functions read the popup,
// mode, recent index or colour row they are to act on.
void RunCommand(const Command& command, const CommandServices& services) {
  if (command.run != nullptr && IsEnabled(command, services.controller)) {
    command.run(services, command);
  }
}

}  // namespace sigil::app
