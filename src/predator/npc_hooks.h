#pragma once
// The game's side of the agents' attack and death handling, given to the NPC
// package by the game module (game_module.cpp):
//   attack landed  an agent whose target carries PlayerHealth deals it 25,
//                  logs "damage" and shows where the bite came from (HitMarker)
//   death begins   a dying "Wolf" or "Enemy" lowers the level's goal counter,
//                  asks whether the level is won, and leaves the minimap
namespace engine {
class GameObject;
class NpcController;
}  // namespace engine

namespace game::predator {

/// Damage one landed agent attack deals to the animal.
inline constexpr float kAgentAttackDamage = 25;  // given

/// The attack-landed hook: damage to the hunted animal.
void onAgentAttackLanded(engine::NpcController& attacker, engine::GameObject& victim);
/// The death hook: a dying enemy counts towards the level's goal.
void onAgentDeathBegins(engine::NpcController& dying);

}  // namespace game::predator
