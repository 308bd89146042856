// SPDX-License-Identifier: MIT
#include "core/games/mode_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

namespace sigil {
namespace {

// What every row must hold for its command to work: a table routine and a
// label, a sheet from the data folder or one the user picks, and a menu
// place that exists.
TEST(ModeCatalogueTest, EveryRowIsACompleteCommand) {
  std::set<std::string_view> names;
  std::set<std::string_view> submenus;
  for (const ModeSubmenu& sub : ModeSubmenus()) submenus.insert(sub.object_name);
  for (const ModeEntry& entry : ModeCatalogue()) {
    SCOPED_TRACE(entry.object_name);
    EXPECT_EQ(&ModeOf(entry.mode), &entry);
    EXPECT_TRUE(names.insert(entry.object_name).second) << "objectName used twice";
    EXPECT_TRUE(entry.submenu.empty() || submenus.count(entry.submenu));
    EXPECT_TRUE(entry.label.starts_with("Mode: "));
    const auto count = [&](ModeStep step) { return std::ranges::count(entry.steps, step); };
    EXPECT_EQ(count(ModeStep::kRoutine), 1);
    EXPECT_EQ(count(ModeStep::kLabel), 1);
    EXPECT_EQ(count(ModeStep::kConfigGame), entry.config_game ? 1 : 0);
    // The Quake III, DarkPlaces and ASCII routines load the row's sheet themselves.
    const bool routine_loads = TableEntryOf(entry.table).loads_sheet;
    if (entry.sheet.empty()) {
      EXPECT_EQ(count(ModeStep::kChooseSheet), 1);
      EXPECT_FALSE(routine_loads);
    } else {
      EXPECT_EQ(count(ModeStep::kLoadSheet) + (routine_loads ? 1 : 0), 1);
    }
    EXPECT_EQ(entry.color_list == ColorList::kEnabled,
              TableEntryOf(entry.table).style == CodeStyle::kColored);
  }
  // The eleven first modes, then Quake Live, OpenArena, ET, Xonotic, Jedi
  // Academy, Jedi Outcast, Urban Terror and Warfork.
  EXPECT_EQ(names.size(), 19u);
}

// A mode that writes colour codes meets a game that reads them: its row
// points to that game's rules, and the rules row is whole.
TEST(ModeCatalogueTest, EveryColouredModeHasItsGamesRules) {
  for (const ModeEntry& entry : ModeCatalogue()) {
    SCOPED_TRACE(entry.object_name);
    const bool colored = entry.color_list == ColorList::kEnabled ||
                         TableEntryOf(entry.table).style == CodeStyle::kColored;
    if (colored) {
      ASSERT_NE(entry.rules, nullptr) << "a mode with colours and no game rules";
    }
    if (entry.rules == nullptr) continue;
    EXPECT_FALSE(entry.rules->game.empty());
    EXPECT_NE(entry.rules->apply, nullptr);
    EXPECT_GT(entry.rules->name_bytes, 0);
    EXPECT_FALSE(entry.rules->sources.empty());
  }
}

}  // namespace
}  // namespace sigil
