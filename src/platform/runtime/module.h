#pragma once
// What a game gives the engine, in one description (the game's is
// game::gameModule(), src/game_module.cpp):
//
//   first scene  the scene a run opens unless told otherwise
//   types        its component types, by the names scene files use, and
//                the file that registers them (named when a scene names
//                a type there is none of)
//   boot hooks   work on every booted world before its first scene
//   autoplay     the driver that plays the game by itself, if any
//   NPC hooks    what a landed agent attack and a beginning death do
//   enemy tags   the tags that make an NPC agent an enemy
//   pause        the operations that pause a level when the window loses focus
//   models       the game's own models, after the engine's in the library
//
// installGameModule makes a module's process-wide parts (types, NPC hooks
// and tags, pause operations, models) known, after the engine's own types.
// GameRuntime does it for the module it is given and keeps the first scene,
// boot hooks and autoplay for its world. Every program installs its game
// once before it builds a world: in its main, or through the runtime it
// boots. Nothing registers itself.
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/focus_pause.h"
#include "platform/scene_view/model_catalog.h"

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
  /// The scene a booted world opens when the run names none.
  std::string firstScene;
  /// Registers the game's component types (TypeRegistry::add per type).
  void (*registerTypes)(TypeRegistry& types) = nullptr;
  /// The source file of registerTypes, named by the message for a type
  /// name that no type has.
  std::string typesRegisteredIn;
  /// Run in this order on every booted world.
  std::vector<BootHook> bootHooks;
  /// Empty when the game has no autoplay.
  AutoplayInstaller autoplay;
  /// NpcController::AttackLandedHook / DeathHook; empty ones leave the package's.
  std::function<void(NpcController& attacker, GameObject& victim)> npcAttackLanded;
  std::function<void(NpcController& dying)> npcDeathBegins;
  /// NPC agents of faction "auto" with one of these tags are enemies.
  std::vector<std::string> enemyTags;
  /// Tried in this order when the window loses focus (focus_pause.h).
  std::vector<PauseOperation> pauseOperations;
  /// Added to the model library, in this order.
  std::vector<ModelDefinition> models;
};

/// Registers the engine's own component types, then `module`'s types, NPC
/// hooks and tags, pause operations and models. Installing a module again
/// changes nothing; a model name the library has for another model is
/// refused with a log line.
void installGameModule(const GameModule& module);

}  // namespace engine
