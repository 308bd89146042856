// SPDX-License-Identifier: MIT
#include <QDesktopServices>
#include <QInputDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "app/about_commands.h"
#include "platform/qt/qt_input_box.h"
#include "platform/qt/qt_shell_links.h"

// Receives the addresses the desktop would open, instead of a browser.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> urls;

 public slots:
  void Catch(const QUrl& url) { urls << url; }
};

class QtServicesTest : public QObject {
  Q_OBJECT

 private slots:
  void inputBoxShowsCaptionPromptAndDefault() {
    sigil::platform::QtInputBox box(nullptr);
    QString title;
    QString prompt;
    QString initial;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      title = dialog->windowTitle();
      prompt = dialog->labelText();
      initial = dialog->textValue();
      dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Zo\u00EB [1]"));
      dialog->accept();
    });
    QCOMPARE(box.Ask("Choose a name", "Profile:", "start"), std::string("Zo\xC3\xAB [1]"));
    QCOMPARE(title, QStringLiteral("Profile:"));
    QCOMPARE(prompt, QStringLiteral("Choose a name"));
    QCOMPARE(initial, QStringLiteral("start"));
  }

  void inputBoxCancelGivesTheEmptyText() {
    sigil::platform::QtInputBox box(nullptr);
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->findChild<QLineEdit*>()->setText(QStringLiteral("typed"));
      dialog->reject();
    });
    QCOMPARE(box.Ask("Choose a file", "File:", ""), std::string());
  }

  void linksGoToTheDesktopOnlyForWebAndMailAddresses() {
    UrlCatcher catcher;
    const char* const schemes[] = {"http", "https", "mailto", "file"};
    for (const char* scheme : schemes) {
      QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "Catch");
    }
    const auto unset = qScopeGuard([&schemes] {
      for (const char* scheme : schemes) QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    });
    sigil::platform::QtShellLinks links;
    links.Open(sigil::app::kGameSpyHomepage);
    links.Open(sigil::app::kMakerHomepage);
    links.Open(sigil::app::kSupportMailLink);
    links.Open("file:///usr/bin/xterm");
    links.Open("/usr/bin/xterm");
    links.Open("not an address at all");
    QCOMPARE(catcher.urls.size(), 3);
    QCOMPARE(catcher.urls[0], QUrl(QStringLiteral("http://www.gamespy.com/")));
    QCOMPARE(catcher.urls[1].host(), QStringLiteral("duckduckgo.com"));
    QCOMPARE(catcher.urls[2].scheme(), QStringLiteral("mailto"));
    QCOMPARE(catcher.urls[2].toString(QUrl::FullyEncoded),
             QStringLiteral("mailto:?subject=Sigilcraft%20G2%20v6.0"));
  }
};

QTEST_MAIN(QtServicesTest)
#include "qt_services_test.moc"
