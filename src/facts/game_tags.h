#pragma once
// Every tag the game gives its scene objects and looks for, by name. Game
// code compares and finds tags through these names, never through a literal;
// the scene files write the same words.
//
// The engine keeps its own generic notions ("MainCamera" picks the camera;
// "Player" is what its agents, touch controls and views look for by default).
#include <string_view>

namespace game::tags {

// clang-format off
// given: the tags from here to kGameTags, letter for letter; a tag of the
// game's own goes after them, untagged.
inline constexpr char Untagged[]    = "Untagged";     // no tag: the animal while it cannot be attacked
inline constexpr char Player[]      = "Player";       // the animal while agents may target it
inline constexpr char Respawn[]     = "Respawn";      // a person whose catch can count toward the goal
inline constexpr char Noscore[]     = "Noscore";      // a bystander: eaten, never counted
inline constexpr char Wolf[]        = "Wolf";         // an enemy on the beach
inline constexpr char Enemy[]       = "Enemy";        // an enemy in the town
inline constexpr char JetSki[]      = "JetSki";       // a jet-ski, wrecked by a catch
inline constexpr char Bike[]        = "Bike";         // a bike, wrecked by a catch
inline constexpr char Moveables[]   = "Moveables";    // a crate the animal kicks away
inline constexpr char Fence[]       = "Fence";        // a fence section the animal knocks over
inline constexpr char Ball[]        = "Ball";         // a ball the animal kicks
inline constexpr char SwimTrigger[] = "SwimTrigger";  // the sea's water volume

/// Every game tag, in the order above.
inline constexpr std::string_view kGameTags[] = {
    Untagged, Player, Respawn, Noscore, Wolf, Enemy, JetSki, Bike, Moveables, Fence, Ball, SwimTrigger,
};
// clang-format on

}  // namespace game::tags
