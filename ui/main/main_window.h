// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/command_table.h"
#include "app/in_game_preview.h"
#include "app/main_controller.h"
#include "app/save_commands.h"
#include "platform/beeper.h"
#include "platform/clipboard.h"
#include "platform/color_chooser.h"
#include "platform/input_box.h"
#include "platform/long_work.h"
#include "platform/picture_writer.h"
#include "platform/registry.h"
#include "platform/shell_links.h"
#include "platform/system_info.h"
#include "ui/main/chrome_panel.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace sigil::ui {

class AboutBoxKeeper;
class CharGrid;
class ColorList;
class CommandMenus;
class GlyphView;
class StripView;
class ReadOnlyBox;
class InGameRow;
class NameLibraryWindow;
class PanelLabel;

struct MainWindowServices {
  platform::Messages& messages;
  platform::SheetLoader& sheets;
  platform::FileDialogs& dialogs;
  platform::Clipboard& clipboard;
  std::string data_dir;
  platform::Files* files = nullptr;  // nullptr: platform::SystemFiles()
  // What the GameSpy, export and About/Help commands use; nullptr: the
  // platform's own.
  platform::InputBox* input = nullptr;
  platform::Registry* registry = nullptr;
  platform::PictureWriter* pictures = nullptr;
  platform::ShellLinks* links = nullptr;
  platform::SystemInfo* system_info = nullptr;
  platform::Beeper* beeper = nullptr;
  platform::FileReader* reader = nullptr;      // nullptr: platform::SystemFileReader()
  app::ImportPrompt* import_prompt = nullptr;  // nullptr: the Import name dialog
  platform::LongWork* work = nullptr;          // nullptr: a worker thread and progress window
  platform::DesignFiles* designs = nullptr;    // nullptr: platform::SystemDesignFiles()
  platform::ColorChooser* colors = nullptr;    // nullptr: platform::SystemColorChooser()
  // The program's one About box, shared by every main window; nullptr: the
  // window keeps a keeper of its own.
  AboutBoxKeeper* about_box = nullptr;
};

// The main window: a side panel of menu labels, the character grid with the
// name strip under it, and the preview panel. It shows the controller's state
// and forwards events to it.
class MainWindow : public QWidget, private app::MainView, private app::WindowActions {
 public:
  explicit MainWindow(MainWindowServices services, QWidget* parent = nullptr);
  ~MainWindow() override;

  [[nodiscard]] app::MainController& controller() { return *controller_; }
  // Save Name, QuickSave and QuickSave1 with DefaultConfigPath, on this window's name.
  [[nodiscard]] app::SaveCommands& save_commands() { return *save_commands_; }
  // The popups, each built on first use, and a menu item's action (building
  // its popup); nothing for a command that is no menu item.
  [[nodiscard]] QMenu* menu(app::Popup popup);
  [[nodiscard]] QMenu* file_menu() { return menu(app::Popup::kFile); }
  [[nodiscard]] QMenu* game_menu() { return menu(app::Popup::kGameMode); }
  [[nodiscard]] QMenu* about_menu() { return menu(app::Popup::kAbout); }
  [[nodiscard]] QMenu* edit_menu() { return menu(app::Popup::kEdit); }
  [[nodiscard]] QAction* action(const app::Command& command);
  [[nodiscard]] AboutBoxKeeper& about_box() { return *about_box_; }

  // The hover preview of a cell, and its clearing.
  void HoverCell(int cell);
  void MMove();

  // Centres the window on its screen.
  void Centre();

  // Called when the user answered Yes to the exit question.
  std::function<void()> on_exit;

  // File > Configure: the Configure dialog takes this window's place.
  std::function<void()> on_configure;

  // The name library's window, made when first shown; nullptr before.
  [[nodiscard]] NameLibraryWindow* name_library() const { return name_library_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A design opens, a config or text file's name or a text is imported; the
  // rest is refused with a message.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // app::MainView
  void OnSheetShown() override;
  void OnSlotChanged(int k) override;
  void OnCursorChanged() override;
  void OnOutputsChanged() override;
  void OnModeStateChanged() override;

  // app::WindowActions
  void OpenPopup(app::Popup popup) override;
  void ShowAbout() override;
  void Configure() override;
  [[nodiscard]] std::optional<app::EffectAnswer> AskColorEffect(const EffectChoice& start) override;
  [[nodiscard]] std::optional<Rgb> AskColor(Rgb start) override;
  [[nodiscard]] platform::ColorChooser& Colors() const;
  [[nodiscard]] std::optional<PictureOptions> AskPictureOptions(
      const PictureOptions& start) override;
  void Exit() override;
  [[nodiscard]] bool TextBoxHasFocus() const override;
  void ShowNameLibrary() override;

  void BuildSidePanel();
  void BuildGrid();
  void BuildRightPanel();
  void BuildStrip();
  void BuildCommands();
  void BuildFocusOrder();
  void AnnounceName();
  [[nodiscard]] QString CellDescription(int cell) const;
  void ShowInGame();
  void ShowPanelFrame(int top);

  MainWindowServices services_;
  std::unique_ptr<app::MainController> controller_;
  std::unique_ptr<app::SaveCommands> save_commands_;
  // The platform's own services, where the window was given none.
  std::unique_ptr<platform::InputBox> own_input_;
  std::unique_ptr<platform::Registry> own_registry_;
  std::unique_ptr<platform::PictureWriter> own_pictures_;
  std::unique_ptr<platform::ShellLinks> own_links_;
  std::unique_ptr<platform::SystemInfo> own_system_info_;
  std::unique_ptr<platform::Beeper> own_beeper_;
  std::unique_ptr<app::ImportPrompt> own_import_prompt_;
  std::unique_ptr<platform::LongWork> own_work_;
  std::unique_ptr<AboutBoxKeeper> own_about_box_;
  AboutBoxKeeper* about_box_ = nullptr;
  CommandMenus* commands_ = nullptr;

  QWidget* side_panel_ = nullptr;
  // The label that opens each popup, and whether the popup being opened was
  // clicked (and so opens at the pointer).
  std::array<PanelLabel*, 5> popup_labels_{};
  bool popup_at_pointer_ = false;
  QFrame* shape2_ = nullptr;
  CharGrid* grid_ = nullptr;
  QFrame* shape1_ = nullptr;
  GlyphView* reg_view_ = nullptr;
  GlyphView* enlarged_view_ = nullptr;
  QLabel* char_number_ = nullptr;
  ColorList* colors_ = nullptr;
  ChromePanel* panel_ = nullptr;
  int colors_frame_ = -1;
  const ColorScheme* shown_scheme_ = nullptr;  // whose colours the list shows
  std::vector<std::string> shown_color_rows_;  // the rows it shows
  StripView* strip_ = nullptr;
  ReadOnlyBox* raw_source_ = nullptr;
  ReadOnlyBox* command_line_ = nullptr;
  std::vector<ChromeText> window_texts_;  // the captions before the boxes
  QLabel* mode_label_ = nullptr;
  InGameRow* in_game_row_ = nullptr;
  std::unique_ptr<app::InGamePreview> in_game_;
  NameLibraryWindow* name_library_ = nullptr;

  Glyph hover_glyph_{};
};

// The font of the main window, and of the whole program: set on the
// application before the first widget, so that it is the only face loaded.
[[nodiscard]] QFont WindowFont();

// The text a box shows for a name's bytes: control bytes become visible
// control pictures (U+2401 and on) instead of vanishing. UTF-8 (DarkPlaces'
// names, which hold no control bytes) shows as it is.
[[nodiscard]] QString DisplayText(const std::string& bytes,
                                  TextEncoding encoding = TextEncoding::kCp1252);
// The real characters of Windows-1252 bytes, for the clipboard.
[[nodiscard]] QString DecodedText(const std::string& bytes);

}  // namespace sigil::ui
