// SPDX-License-Identifier: MIT
// The command table's keys as the window reads them: each parses, no two
// commands share one, and a key with neither Ctrl nor Alt sits only on a
// command the window runs from a key alone (it would take the key from the
// focused control, or from typing, anywhere else).

#include <QKeySequence>
#include <QtTest>
#include <map>

#include "app/command_table.h"
#include "ui/main/command_menus.h"
#include "ui/main/panel_label.h"

class ShortcutTableTest : public QObject {
  Q_OBJECT

 private slots:
  void everyKeyParsesIsTakenOnceAndFiresWhereItIsGiven() {
    using sigil::app::CommandKind;
    std::map<QKeySequence, QString> owner;
    for (const sigil::app::Command& command : sigil::app::CommandTable()) {
      const QString name = sigil::ui::QtText(command.object_name);
      QStringList texts;
      if (command.kind == CommandKind::kPanelLabel) {
        // Alt and the access letter, as the window gives every label.
        const QString caption = sigil::ui::QtText(command.caption);
        const qsizetype at = sigil::ui::AccessLetterIndex(caption);
        QVERIFY2(at >= 0, qPrintable(name));
        texts << QStringLiteral("Alt+") + sigil::ui::ShownCaption(caption)[at].toUpper();
      } else if (!command.shortcuts.empty()) {
        texts = sigil::ui::QtText(command.shortcuts).split(QStringLiteral("; "));
      }
      for (const QString& text : texts) {
        const QString where = name + QStringLiteral(": ") + text;
        const QKeySequence keys = QKeySequence::fromString(text, QKeySequence::PortableText);
        QVERIFY2(keys.count() == 1 && keys[0].key() != Qt::Key_unknown, qPrintable(where));
        QVERIFY2(keys.toString(QKeySequence::PortableText) == text, qPrintable(where));

        const auto [taken, first] = owner.emplace(keys, name);
        QVERIFY2(first, qPrintable(where + QStringLiteral(" is also ") + taken->second));

        const bool bare = (keys[0].keyboardModifiers() &
                           (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
        if (bare) {
          QVERIFY2(command.kind == CommandKind::kKey || command.kind == CommandKind::kButton,
                   qPrintable(where + QStringLiteral(" needs Ctrl or Alt here")));
        }
      }
    }
  }
};

QTEST_MAIN(ShortcutTableTest)
#include "shortcut_table_test.moc"
