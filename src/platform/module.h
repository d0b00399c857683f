#pragma once
// What a game gives the engine, in one description (the game's is
// game::gameModule(), src/game_module.cpp):
//
//   types        its component types, by the names scene files use
//   boot hooks   work on every booted world before its first scene
//   autoplay     the driver that plays the game by itself, if any
//   NPC hooks    what a landed agent attack and a beginning death do
//
// installGameModule makes a module's process-wide parts (types, NPC hooks)
// known, after the engine's own types; GameRuntime does it for the module it
// is given and keeps the module's boot hooks and autoplay for its world.
// Every program installs its game once before it builds a world: the
// program's main, or the runtime it boots. Nothing registers itself.
#include <functional>
#include <vector>

namespace engine {

class GameObject;
class NpcController;
class TypeRegistry;
class World;

/// Work a game does on every booted world before the first scene.
using BootHook = std::function<void(World&)>;
/// Installs a driver that plays the game by itself (usually a FrameSystem).
using AutoplayInstaller = std::function<void(World&)>;

struct GameModule {
  /// Registers the game's component types (TypeRegistry::add per type).
  void (*registerTypes)(TypeRegistry& types) = nullptr;
  /// Run in this order on every booted world.
  std::vector<BootHook> bootHooks;
  /// Empty when the game has no autoplay.
  AutoplayInstaller autoplay;
  /// NpcController::AttackLandedHook / DeathHook; empty ones leave the package's.
  std::function<void(NpcController& attacker, GameObject& victim)> npcAttackLanded;
  std::function<void(NpcController& dying)> npcDeathBegins;
};

/// Registers the engine's own component types, then `module`'s types and
/// NPC hooks. Installing a module again changes nothing.
void installGameModule(const GameModule& module);

}  // namespace engine
