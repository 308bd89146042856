// SPDX-License-Identifier: MIT
// Edit > Colour effect (Ctrl+E) in the window: the dialog opens on a rainbow
// with the fit, its preview stays within the game's limit, OK recolours the
// name as one undo step, and the choice is there again at the next opening.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_fakes.h"
#include "app/save_fakes.h"
#include "platform/qt/qt_clipboard.h"
#include "support/widget_test_support.h"
#include "ui/dialogs/color_effect_dialog.h"
#include "ui/main/char_grid.h"
#include "ui/main/color_list.h"
#include "ui/main/glyph_view.h"
#include "ui/main/main_window.h"

namespace {

using sigil::testing::CellCentre;
using sigil::testing::DataDir;
using sigil::ui::ColorEffectDialog;

// The platform's colour chooser: what it was asked, and a set answer.
class FakeColorChooser : public sigil::platform::ColorChooser {
 public:
  // Notes the question before answering. The same answer is given until a test sets another, and
  // an empty one stands for Cancel.
  std::optional<sigil::Rgb> Choose(sigil::Rgb start, const std::string& title) override {
    asked.push_back({start, title});
    return answer;
  }
  struct Asked {
    sigil::Rgb start;
    std::string title;
    // Lets a test compare the whole list of questions at once, which checks their number, start
    // colours and titles together.
    friend bool operator==(const Asked&, const Asked&) = default;
  };
  std::vector<Asked> asked;
  std::optional<sigil::Rgb> answer;
};

}  // namespace

// Works the window as a user would: clicks in the glyph grid write a name, Ctrl+E or the menu
// command opens the modal dialog, and OnDialog acts inside it. Results are read from the window's
// controller once the dialog has closed. The window is new for each test, but the settings file
// and the fakes belong to the test object and carry over, so what one test saves is there for the
// next.
class ColorEffectDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    sigil::ui::MainWindowServices services{messages_,  sheets_,   dialogs_,
                                           clipboard_, DataDir(), &files_};
    // Set before the window is built, as the window gets its services only through its
    // constructor.
    services.colors = &colors_;
    window_ = std::make_unique<sigil::ui::MainWindow>(services);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { window_.reset(); }

  // Both "Other colour..." here and Xonotic's "Custom colour..." row ask the
  // platform's colour chooser, from the colour shown, under their own
  // titles; its answer is taken and Cancel changes nothing.
  void otherColoursComeFromThePlatformsChooser() {
    window_->action(sigil::app::ModeCommandOf(sigil::GameMode::kXonotic))->trigger();
    auto* list = window_->findChild<sigil::ui::ColorList*>(QStringLiteral("List1"));
    // Each part is a multiple of 17, so it fits one hex digit: 255 is F, 136 is 8 and 0 is 0,
    // which gives the ^xF80 expected below.
    colors_.answer = sigil::Rgb{255, 136, 0};
    list->Choose(window_->controller().custom_color_row());
    QCOMPARE(colors_.asked.size(), 1u);
    QCOMPARE(colors_.asked[0].title, std::string("Custom colour"));
    auto* grid = window_->findChild<sigil::ui::CharGrid*>(QStringLiteral("CharMap"));
    QTest::mouseClick(grid, Qt::LeftButton, {}, CellCentre('A'));
    QCOMPARE(window_->controller().strip().raw_source(), std::string("^xF80A"));

    // A failed check inside the callback returns only from the callback. The flag shows that it
    // ran to its end.
    bool seen = false;
    OnDialog([&](ColorEffectDialog& dialog) {
      // Cancel comes first in the loop, so the second round still starts from this colour and both
      // can expect the same question.
      const sigil::Rgb first = dialog.answer().choice.effect.colors[0];
      for (const std::optional<sigil::Rgb>& answer :
           {std::optional<sigil::Rgb>(), std::optional<sigil::Rgb>(sigil::Rgb{1, 2, 3})}) {
        colors_.asked.clear();
        colors_.answer = answer;
        // The colour button's menu: its last row asks for any colour.
        QTimer::singleShot(0, [] {
          auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          QVERIFY(menu && menu->objectName() == QStringLiteral("EffectColourMenu"));
          const QList<QAction*> rows = menu->actions();
          QCOMPARE(rows.back()->text(), QStringLiteral("Other colour..."));
          rows.back()->trigger();
          // Triggering an action from code leaves its menu open, and the click would go on
          // waiting.
          menu->close();
        });
        dialog.findChild<QToolButton*>(QStringLiteral("EffectColour1"))->click();
        QCOMPARE(colors_.asked,
                 (std::vector<FakeColorChooser::Asked>{{first, std::string("Colour")}}));
        QCOMPARE(dialog.answer().choice.effect.colors[0], answer.value_or(first));
      }
      seen = true;
    });
    QTest::keyClick(window_.get(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(seen);
  }

  void opensOnARainbowFitsItAndRecoloursInOneUndoStep() {
    auto* grid = window_->findChild<sigil::ui::CharGrid*>(QStringLiteral("CharMap"));
    for (int i = 0; i < 25; ++i) {
      QTest::mouseClick(grid, Qt::LeftButton, {}, CellCentre('A' + i));
    }
    const sigil::NameStrip before = window_->controller().strip();
    // 25 glyphs of three bytes each, such as ^1A: a code before every glyph, far over the 35 bytes
    // the game keeps.
    QCOMPARE(before.raw_source().size(), 75u);

    bool seen = false;
    OnDialog([&](ColorEffectDialog& dialog) {
      QCOMPARE(Kind(dialog)->currentText(), QStringLiteral("Rainbow"));
      QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("EffectFit"))->isChecked());
      // Only compact codes make 25 coloured glyphs fit: the dialog checks them.
      QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("EffectCompact"))->isChecked());
      QVERIFY(!Label(dialog, "EffectCompactWhy").isEmpty());
      // The 25 glyphs leave 10 bytes for codes, room for five of two bytes. The rainbow therefore
      // has to colour runs of glyphs, not each one separately.
      QVERIFY(dialog.preview().bytes <= 35);
      QVERIFY(Label(dialog, "EffectBytes")
                  .startsWith(QStringLiteral("%1 bytes as written, the game keeps 35")
                                  .arg(dialog.preview().bytes)));
      QVERIFY(Label(dialog, "EffectVerdict").startsWith(QStringLiteral("In game: fits")));
      // Blue is hard to read on the console: its glyphs are marked.
      QVERIFY(Label(dialog, "EffectReadability").startsWith(QStringLiteral("5 glyphs are")));
      QCOMPARE(Label(dialog, "EffectMark1"), QString());
      // The preview draws each glyph from its colour's sheet.
      auto* first = dynamic_cast<sigil::ui::GlyphView*>(
          dialog.findChild<QWidget*>(QStringLiteral("EffectGlyph1")));
      // The null check comes first, as the cast gives null for a missing widget or one of another
      // type.
      QVERIFY(first && first->has_glyph());
      // The fake loader's colour for a sheet's path tells which sheet the glyph was drawn from.
      QCOMPARE(first->Shown().pixel(0, 0),
               sigil::testing::FakeSheetLoader::ColourOf(DataDir() + "/q3a/q3-red.gif"));
      // Every change shows at once: a gradient in words.
      Kind(dialog)->setCurrentIndex(3);
      dialog.findChild<QComboBox*>(QStringLiteral("EffectStep"))->setCurrentIndex(1);
      QCOMPARE(dialog.answer().choice.effect.step, sigil::EffectStep::kPerWord);
      QVERIFY(dialog.preview().bytes <= 35);
      // Puts kind and step back before OK, since the codes checked below come from the choice last
      // shown.
      Kind(dialog)->setCurrentIndex(1);
      dialog.findChild<QComboBox*>(QStringLiteral("EffectStep"))->setCurrentIndex(0);
      seen = true;
      Press(dialog, QDialogButtonBox::Ok);
    });
    QTest::keyClick(window_.get(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(seen);

    const sigil::NameStrip& after = window_->controller().strip();
    QVERIFY(after.raw_source().size() <= 35u);
    // OK switches the mode itself to compact codes, not just this name, and that outlasts this
    // test.
    QCOMPARE(window_->controller().mode().color_codes, sigil::ColorCodes::kCompact);
    QCOMPARE(after.slot(1).code, std::string("^1A"));
    // A slot keeps its own code even where the compact name leaves it out as a repeat.
    QCOMPARE(after.slot(25).code, std::string("^6Y"));
    // One Undo brings every old colour back.
    window_->action(sigil::app::CommandOf(sigil::app::CommandId::kUndo))->trigger();
    // Slots count from 1, and the empty ones after the 25th are compared too, so Undo may not
    // leave anything behind there.
    for (int k = 1; k <= sigil::kSlotCount; ++k) {
      QCOMPARE(window_->controller().strip().slot(k), before.slot(k));
    }
  }

  void theChoiceIsThereAgainAtTheNextOpening() {
    auto* grid = window_->findChild<sigil::ui::CharGrid*>(QStringLiteral("CharMap"));
    // The letters serve as cell numbers: 'N' is 78, column 14 of row 4, so the click lands at
    // (232, 72).
    for (int cell : {'N', 'a', 'm', 'e'})
      QTest::mouseClick(grid, Qt::LeftButton, {}, CellCentre(cell));
    OnDialog([&](ColorEffectDialog& dialog) {
      Kind(dialog)->setCurrentIndex(2);  // two alternating colours
      dialog.findChild<QCheckBox*>(QStringLiteral("EffectFit"))->setChecked(false);
      Press(dialog, QDialogButtonBox::Ok);
    });
    QTest::keyClick(window_.get(), Qt::Key_E, Qt::ControlModifier);
    // The colour changes at every glyph, so this text is the same with compact codes on or off.
    QCOMPARE(window_->controller().strip().raw_source(), std::string("^1N^4a^1m^4e"));

    // Another window, as at the next start, reads the same settings file.
    window_ = std::make_unique<sigil::ui::MainWindow>(sigil::ui::MainWindowServices{
        messages_, sheets_, dialogs_, clipboard_, DataDir(), &files_});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    bool seen = false;
    OnDialog([&](ColorEffectDialog& dialog) {
      QCOMPARE(Kind(dialog)->currentText(), QStringLiteral("Two alternating colours"));
      QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("EffectFit"))->isChecked());
      seen = true;
      Press(dialog, QDialogButtonBox::Cancel);
    });
    QTest::keyClick(window_.get(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(seen);
  }

  // The program's presets and the user's, beside the effects: choosing one
  // takes its effect; "Save as preset..." keeps the effect shown, and the
  // next opening, in another mode, lists it and applies it there.
  void presetsAreChosenSavedAndAppliedInAnyMode() {
    auto* grid = window_->findChild<sigil::ui::CharGrid*>(QStringLiteral("CharMap"));
    for (int cell : {'N', 'a', 'm', 'e'})
      QTest::mouseClick(grid, Qt::LeftButton, {}, CellCentre(cell));
    // Declared outside the callbacks, to carry the effect from the first dialog to the one opened
    // in the other mode.
    sigil::ColorEffect saved;
    OnDialog([&](ColorEffectDialog& dialog) {
      QComboBox* presets = Presets(dialog);
      const int police = presets->findText(QStringLiteral("Police"));
      // A missing text gives -1, and row 0 is not accepted as a preset either.
      QVERIFY(police > 0);
      QVERIFY(presets->findText(QStringLiteral("Fire")) > 0);
      presets->setCurrentIndex(police);
      // Qt sends activated only for a user's choice, not for setCurrentIndex, so the test sends it
      // itself.
      emit presets->activated(police);
      QCOMPARE(Kind(dialog)->currentText(), QStringLiteral("Two alternating colours"));
      // Changes the effect after choosing the preset, so that what is saved as "Mine" is the
      // effect shown and not simply Police again.
      dialog.findChild<QComboBox*>(QStringLiteral("EffectStep"))->setCurrentIndex(1);
      saved = dialog.answer().choice.effect;

      // A name the program uses for its own preset is refused with a message; the next save, under
      // a free name, has to clear that message.
      dialog.SaveAsPreset(QStringLiteral("Fire"));
      QVERIFY(Label(dialog, "EffectPresetProblem").contains(QStringLiteral("program's own")));
      dialog.SaveAsPreset(QStringLiteral("Mine"));
      QVERIFY(Label(dialog, "EffectPresetProblem").isEmpty());
      QCOMPARE(presets->currentText(), QStringLiteral("Mine"));
      // The user's preset is the last row, after the program's own.
      QCOMPARE(presets->count() - 1, presets->findText(QStringLiteral("Mine")));
      Press(dialog, QDialogButtonBox::Ok);
    });
    QTest::keyClick(window_.get(), Qt::Key_E, Qt::ControlModifier);
    // One word, one colour: red (with the compact codes an earlier test left on).
    QCOMPARE(QString::fromStdString(window_->controller().strip().raw_source()),
             window_->controller().mode().color_codes == sigil::ColorCodes::kCompact
                 ? QStringLiteral("^1Name")
                 : QStringLiteral("^1N^1a^1m^1e"));

    window_->action(sigil::app::ModeCommandOf(sigil::GameMode::kXonotic))->trigger();
    for (int cell : {'N', 'a', 'm', 'e'})
      QTest::mouseClick(grid, Qt::LeftButton, {}, CellCentre(cell));
    bool seen = false;
    OnDialog([&](ColorEffectDialog& dialog) {
      QComboBox* presets = Presets(dialog);
      const int mine = presets->findText(QStringLiteral("Mine"));
      QVERIFY(mine > 0);
      presets->setCurrentIndex(mine);
      emit presets->activated(mine);
      QCOMPARE(dialog.answer().choice.effect, saved);
      QCOMPARE(dialog.preview().colors.size(), 4u);
      seen = true;
      Press(dialog, QDialogButtonBox::Ok);
    });
    // Triggering a disabled action does nothing, so the dialog would never open; this check names
    // that cause first.
    QVERIFY(
        window_->action(sigil::app::CommandOf(sigil::app::CommandId::kColorEffect))->isEnabled());
    window_->action(sigil::app::CommandOf(sigil::app::CommandId::kColorEffect))->trigger();
    QVERIFY(seen);
    // Only the first code is compared, which leaves open how often this mode repeats it in the
    // rest of the name.
    QCOMPARE(QString::fromStdString(window_->controller().strip().raw_source()).left(2),
             QStringLiteral("^1"));
  }

 private:
  static QComboBox* Presets(ColorEffectDialog& dialog) {
    return dialog.findChild<QComboBox*>(QStringLiteral("EffectPreset"));
  }

  // Acts on the dialog once it is open and modal.
  static void OnDialog(std::function<void(ColorEffectDialog&)> act) {
    QTimer::singleShot(0, [act] {
      auto* dialog = dynamic_cast<ColorEffectDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      act(*dialog);
      // A callback that does not press a button, or stops at a failed check, would otherwise leave
      // the dialog open and the test waiting.
      if (dialog->isVisible()) dialog->reject();
    });
  }

  static QComboBox* Kind(ColorEffectDialog& dialog) {
    return dialog.findChild<QComboBox*>(QStringLiteral("EffectKind"));
  }

  static QString Label(ColorEffectDialog& dialog, const char* name) {
    return dialog.findChild<QLabel*>(QLatin1String(name))->text();
  }

  static void Press(ColorEffectDialog& dialog, QDialogButtonBox::StandardButton which) {
    // Finds the button by its role, so the test does not depend on its caption.
    dialog.findChild<QDialogButtonBox*>()->button(which)->click();
  }

  // The order of the members matters: they are built from top to bottom, and the settings path
  // needs the folder, the files need the path and the messages need the log. The window comes
  // last, so it is destroyed before the fakes it uses.
  sigil::testing::EventLog log_;
  QTemporaryDir folder_;
  std::string settings_ = folder_.filePath("sgc.ini").toStdString();
  sigil::testing::TestFiles files_{settings_};
  sigil::testing::FakeSheetLoader sheets_;
  sigil::testing::FakeFileDialogs dialogs_;
  sigil::platform::QtClipboard clipboard_;
  sigil::testing::FakeMessages messages_{log_};
  FakeColorChooser colors_;
  std::unique_ptr<sigil::ui::MainWindow> window_;
};

QTEST_MAIN(ColorEffectDialogTest)
#include "color_effect_dialog_test.moc"
