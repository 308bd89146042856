// SPDX-License-Identifier: MIT
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/first_run.h"
#include "app/main_fakes.h"
#include "app/save_commands.h"
#include "app/save_fakes.h"
#include "platform/qt/qt_clipboard.h"
#include "support/save_temporaries.h"
#include "support/temp_folder.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/configure_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/window_shell.h"

using sigil::testing_support::ReadBytes;
using sigil::testing_support::WriteBytes;
using sigil::ui::WindowShell;

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(int* paints) : paints_(paints) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++*paints_;
    return false;
  }

 private:
  int* paints_;
};

// The program's two windows taking each other's place, and the File menu's
// saving commands, with real files in a temporary folder.
class WindowShellTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(temp_.isValid());
    settings_ = temp_.filePath(QStringLiteral("sgc.ini")).toStdString();
    files_ = std::make_unique<sigil::testing::TestFiles>(settings_);
    messages_ = std::make_unique<sigil::testing::FakeMessages>();
    dialogs_ = std::make_unique<sigil::testing::FakeFileDialogs>();
    browser_ = std::make_unique<sigil::testing::FakeFolderBrowser>();
    shell_ = std::make_unique<WindowShell>(sigil::ui::ShellServices{
        *messages_, sheets_, *dialogs_, clipboard_, *files_, *browser_, "/data", {}, {}, {}});
  }

  void cleanup() {
    shell_.reset();
    QDir(temp_.path()).removeRecursively();
    QDir().mkpath(temp_.path());
  }

  // A save killed before its rename leaves its temporary file behind; the
  // next start removes it, but only once the first window is on the screen.
  void staleSaveTemporariesGoAfterTheFirstFrame() {
    const QString stale = temp_.filePath(
        QString::fromStdString(sigil::testing_support::SaveTemporaryName("sgc.ini")));
    WriteBytes(stale.toStdString(), std::string(4096, 'x'));
    const QString other = temp_.filePath(
        QString::fromStdString(sigil::testing_support::SaveTemporaryName("other.ini")));
    WriteBytes(other.toStdString(), "not a save of the settings");
    int paints = 0;
    int paints_at_removal = -1;
    PaintCounter counter(&paints);
    files_->on_remove_stale = [&] { paints_at_removal = paints; };
    shell_ = std::make_unique<WindowShell>(
        sigil::ui::ShellServices{*messages_,
                                 sheets_,
                                 *dialogs_,
                                 clipboard_,
                                 *files_,
                                 *browser_,
                                 "/data",
                                 {},
                                 [&](QWidget& window) { window.installEventFilter(&counter); },
                                 {}});
    shell_->Start();
    QVERIFY(QFile::exists(stale));  // start-up itself leaves the folder alone
    QTRY_VERIFY(!QFile::exists(stale));
    QVERIFY(paints_at_removal > 0);
    QVERIFY(QFile::exists(other));
  }

  // Start-up reads the settings file once, for the welcome's key and the
  // window's, and each of them takes effect.
  void startUpReadsTheSettingsOnce_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("customs");
    QTest::newRow("missing") << QByteArray() << false << 0;
    QTest::newRow("keys") << QByteArray(
                                 "[Sigilcraft]\r\nfirst=no\r\ncompact=yes\r\n"
                                 "customcolours=F80 08F\r\n")
                          << true << 2;
    QTest::newRow("other section") << QByteArray("[Other]\r\ncompact=yes\r\n") << false << 0;
  }
  void startUpReadsTheSettingsOnce() {
    QFETCH(QByteArray, file);
    QFETCH(bool, compact);
    QFETCH(int, customs);
    if (!file.isEmpty()) WriteBytes(settings_, file.toStdString());
    shell_->Start();
    QCOMPARE(files_->settings_reads, 1);
    sigil::ui::MainWindow* window = shell_->main_window();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->controller().mode().color_codes == sigil::ColorCodes::kCompact, compact);
    QCOMPARE(window->controller().custom_colors().size(), static_cast<std::size_t>(customs));
    QVERIFY(messages_->shown.empty());
  }

  // A settings file that cannot be read is told once, and start-up goes on
  // with every setting at its default.
  void startUpTellsOfAnUnreadableSettingsFileOnce() {
    QVERIFY(QDir().mkpath(QString::fromStdString(settings_)));  // a folder, not a file
    shell_->Start();
    QCOMPARE(files_->settings_reads, 1);
    QCOMPARE(messages_->shown.size(), size_t{1});
    QVERIFY(messages_->shown[0].text.starts_with(sigil::app::kSettingsNotRead));
    sigil::ui::MainWindow* window = shell_->main_window();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->controller().mode().color_codes, sigil::ColorCodes::kEveryGlyph);
  }

  void configureReplacesTheMainWindowAndCancelBringsAFreshOne() {
    shell_->Start();
    QPointer<sigil::ui::MainWindow> first = shell_->main_window();
    QVERIFY(first && first->isVisible());
    first->controller().ChooseMode(sigil::GameMode::kQuakeWorld);
    first->controller().PickCell(65);

    Trigger(sigil::app::CommandId::kConfigure);
    FlushDeletes();
    QVERIFY(!first);  // the main window is gone, with its name and mode
    QVERIFY(shell_->configure_dialog() && shell_->configure_dialog()->isVisible());
    QCOMPARE(shell_->main_window(), nullptr);

    QTest::mouseClick(DialogButton("Command3"), Qt::LeftButton);
    FlushDeletes();
    QCOMPARE(shell_->configure_dialog(), nullptr);
    sigil::ui::MainWindow* fresh = shell_->main_window();
    QVERIFY(fresh && fresh->isVisible());
    QCOMPARE(fresh->controller().mode_label(), std::string("Mode: Quake III: Arena"));
    QCOMPARE(fresh->controller().strip().ComposeRawSource(), std::string());
    QVERIFY(!QFile::exists(QString::fromStdString(settings_)));  // Cancel writes nothing
    QVERIFY(messages_->shown.empty());
  }

  void saveRecordsTheFoldersAndQuickSaveUsesThemAtOnce() {
    const std::string game = temp_.filePath(QStringLiteral("baseq3")).toStdString();
    QVERIFY(QDir().mkpath(QString::fromStdString(game)));
    shell_->Start();
    Trigger(sigil::app::CommandId::kConfigure);
    browser_->answers = {game};
    QTest::mouseClick(DialogButton("Command1"), Qt::LeftButton);
    QTest::mouseClick(DialogButton("Command2"), Qt::LeftButton);
    FlushDeletes();
    QCOMPARE(ReadBytes(settings_), "[Sigilcraft]\r\nq3config=" + game + "\r\nq1config=\r\n");

    shell_->main_window()->controller().PickCell(65);
    Trigger(sigil::app::CommandId::kQuickSave);
    QCOMPARE(ReadBytes(game + "/q3config.cfg"),
             "\r\nname \"^7A^7\" //SGC G2 v6.0 // SGC G2 v6.0\r\n");
    Trigger(sigil::app::CommandId::kQuickSave);
    QCOMPARE(messages_->shown.size(), size_t{1});
    // The message names the file with the system's own separator.
    QCOMPARE(messages_->shown[0].text,
             "File Saved to Default Config: " + sigil::app::JoinGamePath(game, "q3config.cfg"));
  }

  void saveNameWritesTheFileTheDialogNamed() {
    const std::string path = temp_.filePath(QStringLiteral("me.cfg")).toStdString();
    dialogs_->save_answers = {sigil::platform::SavedFile{path, "me.cfg"}};
    shell_->Start();
    Trigger(sigil::app::CommandId::kSaveName);
    QCOMPARE(dialogs_->save_requests.size(), size_t{1});
    QCOMPARE(dialogs_->save_requests[0].title, std::string("Save As..."));
    QCOMPARE(ReadBytes(path), std::string("\r\nname \"^7\" //SGC G2 v6.0 // SGC G2 v6.0\r\n"));
    QCOMPARE(messages_->shown.size(), size_t{1});
    QCOMPARE(messages_->shown[0].text,
             std::string("File Saved!\rTo use this file go to the console and execute the file: "
                         "me.cfg"));
  }

  // A name beyond ASCII, typed and saved into a folder named beyond ASCII.
  // ctest runs this one again under the C locale (ui_c_locale).
  void anAccentTypedAndSavedIntoAFolderNamedWithOne() {
    const QString folder = temp_.filePath(QStringLiteral("Spi\u00eble \u2603"));
    QVERIFY(QDir().mkpath(folder));
    const std::string path = (folder + QStringLiteral("/m\u00e9.cfg")).toStdString();
    dialogs_->save_answers = {sigil::platform::SavedFile{path, "m\u00e9.cfg"}};
    shell_->Start();
    QWidget* grid = shell_->main_window()->findChild<QWidget*>(QStringLiteral("CharMap"));
    for (const auto& [key, text] : {std::pair{Qt::Key_Eacute, QStringLiteral("\u00e9")},
                                    std::pair{Qt::Key_T, QStringLiteral("t")},
                                    std::pair{Qt::Key_Eacute, QStringLiteral("\u00e9")}}) {
      QTest::sendKeyEvent(QTest::Click, grid, key, text, Qt::NoModifier);
    }
    Trigger(sigil::app::CommandId::kSaveName);
    QCOMPARE(ReadBytes(path),
             std::string("\r\nname \"^7\xe9^7t^7\xe9^7\" //SGC G2 v6.0 // SGC G2 v6.0\r\n"));
    QCOMPARE(messages_->shown.size(), size_t{1});
  }

  void firstRunWelcomesThenOpensConfigureInsteadOfTheMainWindow() {
    WriteBytes(settings_, "[Sigilcraft]\r\nfirst=yes\r\nq3config=/games/q3\r\n");
    bool main_window_shown = false;
    shell_ = std::make_unique<WindowShell>(sigil::ui::ShellServices{
        *messages_,
        sheets_,
        *dialogs_,
        clipboard_,
        *files_,
        *browser_,
        "/data",
        {},
        [&main_window_shown](QWidget& window) {
          window.installEventFilter(new ShowSpy(&window, &main_window_shown));
        },
        {}});
    shell_->Start();
    FlushDeletes();

    QCOMPARE(messages_->shown.size(), size_t{1});
    QCOMPARE(messages_->shown[0].text, std::string(sigil::app::kWelcomeMessage));
    QCOMPARE(shell_->main_window(), nullptr);
    QVERIFY(!main_window_shown);
    QVERIFY(shell_->configure_dialog() && shell_->configure_dialog()->isVisible());
    QCOMPARE(shell_->configure_dialog()->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(),
             QStringLiteral("/games/q3"));
    QCOMPARE(ReadBytes(settings_),
             std::string("[Sigilcraft]\r\nfirst=no\r\nq3config=/games/q3\r\n"));

    QTest::mouseClick(DialogButton("Command3"), Qt::LeftButton);
    FlushDeletes();
    QVERIFY(shell_->main_window() && shell_->main_window()->isVisible());
    QCOMPARE(messages_->shown.size(), size_t{1});  // once only
  }

  void closingTheDialogBringsNoMainWindowBack() {
    shell_->Start();
    Trigger(sigil::app::CommandId::kConfigure);
    shell_->configure_dialog()->close();
    FlushDeletes();
    QCOMPARE(shell_->configure_dialog(), nullptr);
    QCOMPARE(shell_->main_window(), nullptr);
  }

  // The About box is a window of its own: it outlasts the main window that
  // opened it, keeps the program alive, and stays the only one.
  void aboutBoxOutlivesTheMainWindow_data() {
    QTest::addColumn<bool>("via_configure");
    QTest::newRow("Configure takes the main window's place") << true;
    QTest::newRow("the main window closes") << false;
  }
  void aboutBoxOutlivesTheMainWindow() {
    QFETCH(bool, via_configure);
    shell_->Start();
    Trigger(sigil::app::CommandId::kAbout);
    QPointer<sigil::ui::AboutDialog> box = shell_->about_box().box();
    QVERIFY(box && box->isVisible());
    QSignalSpy last_closed(qApp, &QGuiApplication::lastWindowClosed);

    if (via_configure) {
      Trigger(sigil::app::CommandId::kConfigure);
      FlushDeletes();
      QVERIFY(box && box->isVisible());
      // Cancel brings a fresh main window; its About shows the same box.
      QTest::mouseClick(DialogButton("Command3"), Qt::LeftButton);
      FlushDeletes();
      Trigger(sigil::app::CommandId::kAbout);
      QCOMPARE(shell_->about_box().box(), box.data());
      QCOMPARE(TopLevelAboutBoxes(), 1);
    }
    // Qt reports the last window closing only inside the event loop.
    int closed_with_main_window = -1;
    bool box_stayed = false;
    QTimer::singleShot(0, [&] {
      shell_->main_window()->close();
      FlushDeletes();
      box_stayed = shell_->main_window() == nullptr && box && box->isVisible();
      closed_with_main_window = static_cast<int>(last_closed.count());
      if (box) box->close();
      QCoreApplication::exit();
    });
    QApplication::setQuitOnLastWindowClosed(false);  // the signal still comes
    QApplication::exec();
    QApplication::setQuitOnLastWindowClosed(true);
    QVERIFY(box_stayed);
    QCOMPARE(closed_with_main_window, 0);  // the box keeps the program running
    QCOMPARE(last_closed.count(), 1);      // and closing it ends the program
  }

 private:
  static int TopLevelAboutBoxes() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (dynamic_cast<sigil::ui::AboutDialog*>(widget) != nullptr && widget->isVisible()) ++count;
    }
    return count;
  }

  // Records whether a window was ever shown.
  class ShowSpy : public QObject {
   public:
    ShowSpy(QObject* parent, bool* shown) : QObject(parent), shown_(shown) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Show) *shown_ = true;
      return false;
    }

   private:
    bool* shown_;
  };

  void Trigger(sigil::app::CommandId id) {
    QAction* action = shell_->main_window()->action(sigil::app::CommandOf(id));
    QVERIFY(action);
    action->trigger();
  }
  QPushButton* DialogButton(const char* name) {
    return shell_->configure_dialog()->findChild<QPushButton*>(QLatin1String(name));
  }
  static void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QTemporaryDir temp_;
  std::string settings_;
  std::unique_ptr<sigil::testing::TestFiles> files_;
  std::unique_ptr<sigil::testing::FakeMessages> messages_;
  sigil::testing::FakeSheetLoader sheets_;
  std::unique_ptr<sigil::testing::FakeFileDialogs> dialogs_;
  sigil::platform::QtClipboard clipboard_;
  std::unique_ptr<sigil::testing::FakeFolderBrowser> browser_;
  std::unique_ptr<WindowShell> shell_;
};

QTEST_MAIN(WindowShellTest)
#include "window_shell_test.moc"
