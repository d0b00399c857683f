#pragma once
// The game's side of the agents' attack and death handling, installed into
// the NPC package when the program starts:
//   attack landed  an agent whose target carries PlayerHealth deals it 25
//                  and logs "damage"
//   death begins   a dying "Wolf" or "Enemy" lowers the level's goal counter,
//                  asks whether the level is won, and leaves the minimap
namespace predator {

/// Damage one landed agent attack deals to the animal.
inline constexpr float kAgentAttackDamage = 25;

/// Installs both hooks (idempotent; also done at program start).
void installNpcHooks();

}  // namespace predator
