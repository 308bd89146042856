// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/main_fakes.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_sheet_loader.h"
#include "support/widget_test_support.h"
#include "ui/dialogs/import_dialog.h"
#include "ui/main/glyph_view.h"
#include "ui/main/main_window.h"

using sigil::testing::DataDir;

class ImportTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    messages_ = std::make_unique<sigil::testing::FakeMessages>();
    window_ = std::make_unique<sigil::ui::MainWindow>(
        sigil::ui::MainWindowServices{*messages_, sheets_, dialogs_, clipboard_, DataDir()});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
  }

  void cleanup() { window_.reset(); }

  void ctrlVPastesTheClipboardsNameIntoTheStrip() {
    QGuiApplication::clipboard()->setText(QStringLiteral("name \"^1Bo^4b^7\" //SGC G2 v6.0"));
    QTest::keyClick(window_.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Text("Text2"), QStringLiteral("^1B^1o^4b"));
    QCOMPARE(Text("Text3"), QStringLiteral("name \"^1B^1o^4b^7\" //SGC G2 v6.0"));
    QVERIFY(messages_->shown.empty());

    // What cannot be decoded is refused and the name stays.
    QGuiApplication::clipboard()->setText(QStringLiteral("Bo_b"));
    QTest::keyClick(window_.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Text("Text2"), QStringLiteral("^1B^1o^4b"));
    QCOMPARE(messages_->shown.size(), std::size_t{1});
  }

  void dialogPreviewsAsTheUserTypesAndEnablesOkOnlyWhenItDecodes() {
    sigil::app::MainController& controller = window_->controller();
    sigil::ui::ImportDialog dialog(
        QStringLiteral("^1A"),
        [&](std::string_view utf8) {
          return sigil::DecodeNameUtf8(utf8, controller.name_format());
        },
        [&](const sigil::DecodedGlyph& glyph) { return controller.GlyphOf(glyph); });
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("ImportText"));
    auto* reason = dialog.findChild<QLabel*>(QStringLiteral("ImportReason"));
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    const auto previews = dialog.findChild<QWidget*>(QStringLiteral("ImportPreview"))
                              ->findChildren<sigil::ui::GlyphView*>();
    QCOMPARE(previews.size(), qsizetype{25});
    QVERIFY(ok->isEnabled());
    QVERIFY(previews[0]->has_glyph() && !previews[1]->has_glyph());
    // The glyph comes from the red sheet, as a red pick would.
    QCOMPARE(previews[0]->Shown().pixel(0, 0), controller.GlyphOf({'A', 1})->At(0, 0));

    field->setText(QStringLiteral("A_"));
    QVERIFY(!ok->isEnabled());
    QCOMPARE(reason->text(),
             QStringLiteral("character 2: no cell of this mode yields \"_\" (byte 5F)"));
    QVERIFY(!previews[0]->has_glyph());

    field->setText(QStringLiteral("seta name \"AB\""));
    QVERIFY(ok->isEnabled());
    QVERIFY(reason->text().isEmpty());
    QVERIFY(previews[1]->has_glyph() && !previews[2]->has_glyph());
  }

 private:
  QString Text(const char* name) {
    return sigil::testing::ShownText(*window_, name);
  }

  std::unique_ptr<sigil::testing::FakeMessages> messages_;
  sigil::platform::QtSheetLoader sheets_;
  sigil::testing::FakeFileDialogs dialogs_;
  sigil::platform::QtClipboard clipboard_;
  std::unique_ptr<sigil::ui::MainWindow> window_;
};

QTEST_MAIN(ImportTest)
#include "import_test.moc"
