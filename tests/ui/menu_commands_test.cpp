// SPDX-License-Identifier: MIT
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "app/about_commands.h"
#include "app/gamespy_fakes.h"
#include "app/main_fakes.h"
#include "app/save_fakes.h"
#include "platform/qt/bmp_picture_writer.h"
#include "platform/qt/qt_clipboard.h"
#include "support/absent_system_info.h"
#include "support/recording_links.h"
#include "support/widget_test_support.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/main/char_grid.h"
#include "ui/main/main_window.h"

namespace {

using sigil::testing::CellCentre;
using sigil::testing::DataDir;

}  // namespace

class MenuCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    log_.clear();
    window_ = std::make_unique<sigil::ui::MainWindow>(
        sigil::ui::MainWindowServices{messages_, sheets_, dialogs_, clipboard_, DataDir(), &files_,
                                      &input_, &registry_, &pictures_, &links_, &system_info_});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { window_.reset(); }

  void exportWritesThePictureOfTheStrip() {
    auto* grid = window_->findChild<sigil::ui::CharGrid*>(QStringLiteral("CharMap"));
    for (int cell : {65, 66, 67}) QTest::mouseClick(grid, Qt::LeftButton, {}, CellCentre(cell));
    QTemporaryDir folder;
    const std::string path = folder.filePath("name.bmp").toStdString();
    dialogs_.save_answers = {sigil::platform::SavedFile{path, "name.bmp"}};

    Trigger(window_->file_menu(), "exportasbitmap");
    QCOMPARE(log_,
             (sigil::testing::EventLog{"message [Sigilcraft G2] Exported bitmap to: " + path}));
    QImage picture;
    QVERIFY(picture.load(QString::fromStdString(path)));
    QCOMPARE(picture.size(), QSize(433, 25));
    const sigil::NameStrip& strip = window_->controller().strip();
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < 433; ++x) {
        const bool copied = x < 64 && y < 16 && strip.slot(x / 16 + 1).glyph;
        const QRgb expected = copied ? strip.slot(x / 16 + 1).glyph->At(x % 16, y) : 0xFF000000u;
        QCOMPARE(picture.pixel(x, y), expected);
      }
    }
  }

  void gameSpyWritesTheScriptOfTheWindowsName() {
    QVERIFY(QDir(folder_.path()).mkpath("baseq3"));
    const QString game = folder_.filePath("baseq3");
    QFile settings(QString::fromStdString(settings_));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(("[Sigilcraft]\r\nq3config=" + game + "\r\n").toUtf8());
    settings.close();
    auto* grid = window_->findChild<sigil::ui::CharGrid*>(QStringLiteral("CharMap"));
    QTest::mouseClick(grid, Qt::LeftButton, {}, CellCentre(65));

    input_.answers = {"Clan", "myname"};
    Trigger(window_->file_menu(), "saveingamespy");
    QCOMPARE(log_.back(), std::string("message [Sigilcraft G2] Name saved to GameSpy!"));
    QFile script(game + "/SGC-myname.cfg");
    QVERIFY(script.open(QIODevice::ReadOnly));
    QCOMPARE(script.readAll(), QByteArray("\r\nname \"^7A^7\" //SGC G2 v6.0 // SGC G2 v6.0\r\n"));
    QCOMPARE(registry_.QueryRegValue(sigil::RegRoot::kCurrentUser,
                                     "Software\\GameSpy\\GameSpy 3D\\Profiles\\Clan\\Quake3",
                                     "Custom CFG"),
             std::optional<std::string>("SGC-myname.cfg"));
  }

  void aboutMenuItems() {
    Trigger(window_->about_menu(), "EmailMe");
    Trigger(window_->about_menu(), "GotoHomepage");
    Trigger(window_->about_menu(), "gshomepage");
    QCOMPARE(links_.opened,
             (std::vector<std::string>{sigil::app::kSupportMailLink, sigil::app::kMakerHomepage,
                                       sigil::app::kGameSpyHomepage}));

    Trigger(window_->about_menu(), "HelpMe");
    QCOMPARE(log_, (sigil::testing::EventLog{
                       "message [Sigilcraft G2] This is a BETA version, support is not yet "
                       "available for it."}));

    Trigger(window_->about_menu(), "AboutHelp");
    sigil::ui::AboutDialog* box = window_->about_box().box();
    QVERIFY(box && box->isVisible());
    Trigger(window_->about_menu(), "AboutHelp");
    QCOMPARE(window_->about_box().box(), box);
    QVERIFY(window_->isEnabled());
  }

 private:
  static void Trigger(QMenu* menu, const char* name) {
    auto* action = menu->findChild<QAction*>(QLatin1String(name));
    QVERIFY2(action, name);
    action->trigger();
  }

  sigil::testing::EventLog log_;
  QTemporaryDir folder_;
  std::string settings_ = folder_.filePath("sgc.ini").toStdString();
  sigil::testing::TestFiles files_{settings_};
  sigil::testing::FakeSheetLoader sheets_;
  sigil::testing::FakeFileDialogs dialogs_;
  sigil::platform::QtClipboard clipboard_;
  sigil::testing::FakeMessages messages_{log_};
  sigil::testing::ScriptedInputBox input_{log_};
  sigil::testing::MemoryRegistry registry_{log_};
  sigil::platform::BmpPictureWriter pictures_;
  sigil::testing::RecordingLinks links_;
  sigil::testing::AbsentSystemInfo system_info_;
  std::unique_ptr<sigil::ui::MainWindow> window_;
};

QTEST_MAIN(MenuCommandsTest)
#include "menu_commands_test.moc"
