#pragma once
// What each of the game's balances is called wherever a screen shows it or a
// price spends it. The balances never meet, so no two of them share a name
// and none is a bare "Coins". C++ texts use these constants; the scene
// generators read this file (tools/balance_names.py), so a caption in a
// scene and a message of the game say the same words.
//
// One constant a line, `inline constexpr char Name[] = "text";`: the reader
// rejects any other line that is not blank, a comment or the namespace.

namespace game::balance_names {

// clang-format off
inline constexpr char CoinBank[]   = "Coin bank";    // "TotalCoinsEarned": hunt levels, scripted menu, carousel
inline constexpr char StoreCoins[] = "Store coins";  // "TotalScore": the character store's balance
inline constexpr char BonusScore[] = "Bonus score";  // "PlayerScore": the main menu's video bonus
inline constexpr char LevelScore[] = "Level score";  // the level's own score, which a paid revive spends
// clang-format on

}  // namespace game::balance_names
