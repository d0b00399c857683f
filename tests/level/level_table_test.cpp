// The level table: goal texts that say the goal, and the rules for level
// numbers it does not list (no attack button, eaten people count).
#include "facts/level_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

TEST(LevelTable, LevelsOutsideTheTableHideTheAttackButtonAndCountPeople) {
  namespace lt = game::level_table;
  for (int number : {0, -1, lt::kLevelCount + 1, 1000}) {
    EXPECT_EQ(lt::levelNumbered(number), nullptr) << number;
    EXPECT_FALSE(lt::attackButtonShownIn(number)) << number;
    EXPECT_TRUE(lt::peopleCountIn(number)) << number;
  }
  for (const lt::Level& row : lt::kLevels) {
    EXPECT_EQ(lt::levelNumbered(row.number), &row);
    EXPECT_EQ(lt::attackButtonShownIn(row.number), row.attackButton == lt::AttackButton::shown) << row.number;
    EXPECT_EQ(lt::peopleCountIn(row.number), row.people == lt::People::count) << row.number;
  }
}

TEST(LevelTable, EachGoalTextNamesItsGoalCount) {
  // A goal changed without its text would tell the player a wrong count.
  for (const game::level_table::Level& row : game::level_table::kLevels) {
    std::string digits;
    for (char c : row.goalText)
      if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    EXPECT_EQ(digits, std::to_string(row.goal)) << "level " << row.number << ": " << row.goalText;
  }
}

}  // namespace
