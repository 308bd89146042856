// SPDX-License-Identifier: MIT
#include "ui/main/command_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QWidget>
#include <map>

#include "ui/main/panel_label.h"

namespace sigil::ui {
namespace {

QList<QKeySequence> KeysOf(const app::Command& command) {
  // listFromString reads an empty text as one empty sequence.
  if (command.shortcuts.empty()) return {};
  return QKeySequence::listFromString(QtText(command.shortcuts), QKeySequence::PortableText);
}

bool UsesCtrlOrAlt(const QKeySequence& keys) {
  return !keys.isEmpty() &&
         (keys[0].keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
}

}  // namespace

QString QtText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

CommandMenus::CommandMenus(QWidget& window, app::CommandServices services)
    : QObject(&window), window_(window), services_(services) {
  BuildShortcuts();
}

void CommandMenus::BuildShortcuts() {
  for (const app::Command& command : app::CommandTable()) {
    QList<QKeySequence> keys;
    QString name = QtText(command.object_name) + QStringLiteral("Shortcut");
    if (command.kind == app::CommandKind::kPanelLabel) {
      // A label opens with Alt and its access letter, as a menu bar would.
      const QString caption = QtText(command.caption);
      const qsizetype at = AccessLetterIndex(caption);
      if (at >= 0) {
        keys << QKeySequence(QStringLiteral("Alt+") + ShownCaption(caption)[at].toUpper());
      }
    } else {
      // Keys alone belong to the focused control first: the window passes
      // them on itself.
      for (const QKeySequence& sequence : KeysOf(command)) {
        if (UsesCtrlOrAlt(sequence)) keys << sequence;
      }
    }
    for (const QKeySequence& sequence : keys) {
      auto* shortcut = new QShortcut(sequence, &window_);
      shortcut->setObjectName(name);
      connect(shortcut, &QShortcut::activated, this, [this, &command] { Run(command); });
      name += QStringLiteral("+");  // a second key of the same command
    }
  }
}

QMenu* CommandMenus::NewMenu(QWidget* parent, std::string_view object_name,
                             std::string_view caption) {
  auto* menu = new QMenu(QtText(caption), parent);
  menu->setObjectName(QtText(object_name));
  return menu;
}

QMenu* CommandMenus::Menu(app::Popup popup) {
  QMenu*& menu = menus_[static_cast<std::size_t>(popup)];
  if (menu != nullptr || popup == app::Popup::kNone) return menu;
  const app::PopupMenu& info = app::PopupMenuOf(popup);
  menu = NewMenu(&window_, info.object_name, info.caption);
  std::map<std::string_view, QMenu*> submenus;
  for (const app::Command& command : app::CommandTable()) {
    if (command.popup != popup) continue;
    switch (command.kind) {
      case app::CommandKind::kSubmenu: {
        QMenu* submenu = NewMenu(menu, command.object_name, command.caption);
        menu->addMenu(submenu);
        submenus[command.object_name] = submenu;
        break;
      }
      case app::CommandKind::kSeparator:
        menu->addSeparator()->setObjectName(QtText(command.object_name));
        break;
      case app::CommandKind::kMenuItem: {
        QMenu* holder = command.submenu.empty() ? menu : submenus.at(command.submenu);
        QString text = QtText(command.caption);
        const QList<QKeySequence> keys = KeysOf(command);
        // Shown only: the window's shortcuts carry the keys.
        if (!keys.isEmpty()) text += QLatin1Char('\t') + keys[0].toString(QKeySequence::NativeText);
        QAction* action = holder->addAction(text);
        action->setObjectName(QtText(command.object_name));
        action->setCheckable(command.checked != nullptr);
        connect(action, &QAction::triggered, this, [this, &command] { Run(command); });
        actions_.emplace_back(&command, action);
        break;
      }
      case app::CommandKind::kPanelLabel:
      case app::CommandKind::kButton:
      case app::CommandKind::kKey:
        break;
    }
  }
  connect(menu, &QMenu::aboutToShow, this, &CommandMenus::RefreshStates);
  RefreshStates();
  return menu;
}

QAction* CommandMenus::Action(const app::Command& command) {
  if (command.kind != app::CommandKind::kMenuItem) return nullptr;
  (void)Menu(command.popup);  // its items join actions_
  for (const auto& [built, action] : actions_) {
    if (built == &command) return action;
  }
  return nullptr;
}

void CommandMenus::Run(const app::Command& command) { app::RunCommand(command, services_); }

void CommandMenus::RefreshStates() {
  for (const auto& [command, action] : actions_) {
    if (command->caption_of != nullptr) {
      const QString caption = QtText(command->caption_of(services_, *command));
      action->setText(caption);
      action->setVisible(!caption.isEmpty());
    }
    action->setEnabled(app::IsEnabled(*command, services_.controller));
    if (command->checked != nullptr) action->setChecked(command->checked(services_.controller));
  }
}

}  // namespace sigil::ui
