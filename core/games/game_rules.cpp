// SPDX-License-Identifier: MIT
#include "core/games/game_rules.h"

namespace sigil {

GameView ApplyGameRules(const GameRules* rules, const NameBytes& name, std::string_view line_suffix,
                        const ColorScheme& scheme) {
  GameView view;
  if (rules == nullptr) {
    view.verdict = "no game rules known";
    return view;
  }
  if (name.bytes.empty()) {
    view.fate = NameFate::kKept;
    view.verdict = "no name yet";
    return view;
  }
  return rules->apply(name, line_suffix, scheme);
}

NameVariable NameVariableOf(const GameRules* rules) {
  return rules == &kNetQuakeRules || rules == &kXonoticRules ? NameVariable::kClName
                                                             : NameVariable::kName;
}

}  // namespace sigil
