// SPDX-License-Identifier: MIT
#include "ui/main/name_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include "app/command_table.h"
#include "ui/main/command_menus.h"

namespace sigil::ui {
namespace {

bool Within(const QWidget* widget, const QWidget* ancestor) {
  return ancestor != nullptr && (widget == ancestor || ancestor->isAncestorOf(widget));
}

}  // namespace

NameKeys::NameKeys(QWidget& window, CommandMenus& commands, app::MainController& controller,
                   std::vector<OwnKeys> controls)
    : QObject(&window),
      window_(window),
      commands_(commands),
      controller_(controller),
      controls_(std::move(controls)) {
  // Before any control of the window: the application sees each key first.
  qApp->installEventFilter(this);
}

bool NameKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* receiver = static_cast<QWidget*>(watched);
  // Only this window's own controls: its popups and dialogs are windows of
  // their own.
  if (receiver->window() != &window_) return false;
  // A key the focused control leaves goes on to its parents; where it came
  // from decides, so a text box's keys stay its own all the way up.
  QWidget* focus = QApplication::focusWidget();
  return Handle(focus != nullptr && focus->window() == &window_ ? *focus : *receiver,
                static_cast<const QKeyEvent&>(*event));
}

bool NameKeys::Handle(QWidget& origin, const QKeyEvent& key) {
  for (const OwnKeys& own : controls_) {
    if (Within(&origin, own.control) && own.takes(key.keyCombination())) return false;
  }

  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  const QKeySequence pressed(QKeyCombination(modifiers, static_cast<Qt::Key>(key.key())));
  if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    for (const app::Command& command : app::CommandTable()) {
      if (command.kind != app::CommandKind::kKey && command.kind != app::CommandKind::kButton) {
        continue;
      }
      const QList<QKeySequence> keys =
          QKeySequence::listFromString(QtText(command.shortcuts), QKeySequence::PortableText);
      if (keys.contains(pressed)) {
        commands_.Run(command);
        return true;
      }
    }
    const QList<uint> characters = key.text().toUcs4();
    if (characters.size() == 1 && characters[0] >= 0x20 && characters[0] != 0x7F) {
      controller_.TypeCharacter(static_cast<char32_t>(characters[0]));
      return true;
    }
  }
  return false;
}

}  // namespace sigil::ui
