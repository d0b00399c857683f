/*
 * Describes the game to the engine as one GameModule value: the first scene, the function that
 * registers component types, and the hooks, tags, pause operations and model builders.
 * describeGame() fills the value, gameModule() keeps it for the life of the process, and
 * installGameModule() hands it to the engine. Much of it is bound by plain strings, so type names
 * must agree with the scene files, and the pause operations with the names registered here and in
 * each component's reflect().
 */
#include "game_module.h"

#include "ad_control/ad_controller.h"
#include "audio/button_click_sounds.h"
#include "audio/game_clips.h"
#include "audio/sound_manager_handler.h"
#include "audio/sound_play.h"
#include "cosmetic/blink.h"
#include "cosmetic/enable_disable_mirror.h"
#include "cosmetic/event_feedback.h"
#include "cosmetic/loadbar.h"
#include "cosmetic/loading_panels.h"
#include "cosmetic/rotate_camera_around.h"
#include "cosmetic/rotate_controller.h"
#include "cosmetic/somobile_fx.h"
#include "cosmetic/spinners.h"
#include "cosmetic/water_splash.h"
#include "facts/game_tags.h"
#include "frontend/main_menu.h"
#include "frontend/main_menu_script_handler.h"
#include "frontend/menu_navigation.h"
#include "frontend/privacy.h"
#include "frontend/purchase.h"
#include "frontend/rewarded_video.h"
#include "frontend/shop.h"
#include "frontend/showcase_coat.h"
#include "level/game_playz.h"
#include "level/level_manger.h"
#include "level/level_selection_buttons.h"
#include "level/levels.h"
#include "level/loading.h"
#include "models/models.h"
#include "platform/reflection.h"
#include "platform/world.h"
#include "predator/apply_damage.h"
#include "predator/auto_attack.h"
#include "predator/autoplay.h"
#include "predator/destroy_object_c.h"
#include "predator/effect_holders.h"
#include "predator/force.h"
#include "predator/health_reducer.h"
#include "predator/hit_marker.h"
#include "predator/left_right_animation.h"
#include "predator/npc_hooks.h"
#include "predator/patrol.h"
#include "predator/patrol_bike.h"
#include "predator/player_attack.h"
#include "predator/player_health.h"
#include "predator/player_mecanim_animation_c.h"
#include "predator/scared_running_sound.h"
#include "predator/swim.h"
#include "scripted/carousel_slot_view.h"
#include "scripted/cut_scene_hud.h"
#include "scripted/cut_scene_shot.h"
#include "scripted/display_secondary_objective_dialoug.h"
#include "scripted/gameplay_script_handler.h"
#include "scripted/hunt_badges.h"
#include "scripted/hunt_unlocks.h"
#include "scripted/kill_counter.h"
#include "scripted/level_mode_handler.h"
#include "scripted/level_timer.h"
#include "scripted/menu_script_handler.h"
#include "scripted/patrol_mover.h"
#include "scripted/scene_link.h"
#include "scripted/selection_store_handler.h"
#include "scripted/simple_fill_amount_handler.h"
#include "scripted/simple_trigger_handler.h"
#include "scripted/store_script_handler.h"

namespace game {
namespace {

// Every component type a scene file may name, by that name.
void registerGameTypes(engine::TypeRegistry& types) {
  // ---- Levels: the level controller, level lists and loading
  types.add<GamePlayz>("GamePlayz");
  // The string is the key a scene file uses, and the template argument is the class bound to it. A
  // renamed class can keep its old string; a changed string leaves scenes that still hold the old
  // one naming a type that is not registered.
  types.add<LevelManger>("LevelManger");
  types.add<LevelSelectionButtons>("LevelSelectionButtons");
  types.add<Levels>("Levels");
  types.add<Loading>("Loading");

  // ---- The predator: the animal, its attacks and health, its prey
  types.add<ApplyDamage>("ApplyDamage");
  types.add<AutoAttack>("AutoAttack");
  types.add<DestroyObjectC>("DestroyObjectC");
  types.add<FXBlock>("FXBlock");
  types.add<FirearmInteract>("FirearmInteract");
  types.add<MinigunInteract>("MinigunInteract");
  types.add<Force>("Force");
  types.add<healthReducer>("healthReducer");
  types.add<HitMarker>("HitMarker");
  types.add<LeftRightAnimation>("LeftRightAnimation");
  types.add<Patrol>("Patrol");
  types.add<PatrolBike>("PatrolBike");
  types.add<PlayerAttack>("PlayerAttack");
  types.add<PlayerHealth>("PlayerHealth");
  types.add<PlayerMecanimAnimationC>("PlayerMecanimAnimationC");
  types.add<ScaredRunningSound>("ScaredRunningSound");
  types.add<Swim>("Swim");

  // ---- Front end: main menu, store, privacy, rewarded videos
  types.add<MainMenu>("MainMenu");
  types.add<MainMenuScriptHandler>("MainMenuScriptHandler");
  types.add<MenuNavigation>("MenuNavigation");
  types.add<privacy>("privacy");
  types.add<Purchase>("Purchase");
  types.add<RewardedVideo>("RewardedVideo");
  // Registered although it has no fields or behaviour: a scene that names it still needs the type
  // to be known.
  types.add<Shop>("Shop");
  types.add<ShowcaseCoat>("ShowcaseCoat");

  // ---- Scripted flow: the second flow's menus, levels and cut scenes
  types.add<CarouselSlotView>("CarouselSlotView");
  types.add<CutSceneHud>("CutSceneHud");
  types.add<CutSceneShot>("CutSceneShot");
  types.add<DisplaySecondaryObjectiveDialoug>("DisplaySecondaryObjectiveDialoug");
  // This name is repeated in pauseOperations below, as is GamePlayz; the strings have to change
  // together, or the focus-loss pause names a type that is not registered.
  types.add<GamePlay_Script_Handler>("GamePlay_Script_Handler");
  types.add<HuntBadges>("HuntBadges");
  types.add<HuntWinUnlock>("HuntWinUnlock");
  types.add<SoundSwitchLook>("SoundSwitchLook");
  types.add<UnlockNextHunt>("UnlockNextHunt");
  types.add<KillCounter>("KillCounter");
  types.add<LevelMode_Handler>("LevelMode_Handler");
  types.add<LevelTimer>("LevelTimer");
  types.add<MenuScript_Handler>("MenuScript_Handler");
  types.add<PatrolMover>("PatrolMover");
  types.add<SceneLink>("SceneLink");
  types.add<SelectionStoreHandler>("SelectionStoreHandler");
  types.add<SimpleFillAmount_Handler>("SimpleFillAmount_Handler");
  types.add<SimpleTriggerHandler>("SimpleTriggerHandler");
  types.add<StoreScriptHandler>("StoreScriptHandler");

  // ---- Audio: music, button clicks, one-shot sounds
  types.add<ButtonClickSounds>("ButtonClickSounds");
  types.add<SoundManager_Handler>("SoundManager_Handler");
  types.add<SoundPlay>("SoundPlay");

  // ---- Adverts
  types.add<ADController>("ADController");

  // ---- Cosmetic: spinners, blinks, fly-ins, loading bars
  types.add<Blink>("Blink");
  types.add<EnableDisableMirror>("EnableDisableMirror");
  types.add<EventFeedback>("EventFeedback");
  types.add<loadbar>("loadbar");
  // loadingPanel and loadingPnl are two types, not two spellings of one, so neither line is a
  // duplicate.
  types.add<loadingPanel>("loadingPanel");
  types.add<loadingPnl>("loadingPnl");
  types.add<RotateCameraAround>("RotateCameraAround");
  types.add<RotateController>("RotateController");
  types.add<SOmobileFX_MoveBy>("SOmobileFX_MoveBy");
  types.add<SOmobileFX_Rotate>("SOmobileFX_Rotate");
  types.add<SOMobileFXFlyOutGUI>("SOMobileFXFlyOutGUI");
  types.add<WaterSplash>("WaterSplash");
  // Rotator and rotator differ only in the case of the first letter and are bound to separate
  // classes, so changing that letter in a scene file names the other class.
  types.add<Rotator>("Rotator");
  types.add<rotator>("rotator");
  types.add<GroundRotate>("GroundRotate");
}

// Builds the description by value from function addresses and lambdas without captures; no type is
// registered and no hook runs here. The assignments do not depend on each other, so their order is
// free.
engine::GameModule describeGame() {
  engine::GameModule game;
  game.firstScene = "MainMenu";
  // Only the address is stored; the types enter a registry when the function is called with one.
  game.registerTypes = &registerGameTypes;
  // Plain text that the compiler cannot check: it has to follow this file if the file is moved or
  // renamed.
  game.typesRegisteredIn = "src/game_module.cpp";
  // ---- Boot hooks: every booted world has the synthesized clips before its first scene.
  game.bootHooks = {[](engine::World& world) { game::audio::addGameClips(world.audio()); }};
  // ---- The autoplay (predator --autoplay, demos, the soak).
  game.autoplay = [](engine::World& world) { game::predator::installAutoplay(world); };
  // ---- The NPC package: which agents hunt the animal, what their bites and
  // deaths do to it and to the level.
  game.enemyTags = {game::tags::Wolf, game::tags::Enemy};
  // These two carry NPC events back into the game: a landed attack and the start of a death are
  // answered by functions in game::predator.
  game.npcAttackLanded = &game::predator::onAgentAttackLanded;
  game.npcDeathBegins = &game::predator::onAgentDeathBegins;
  // ---- Focus loss pauses a running level as its own pause button does.
  game.pauseOperations = {
      {"GamePlayz", "PauseLevel"},                 // first flow (its pause button adds a video)
      {"GamePlay_Script_Handler", "pauseButton"},  // second flow
  };
  // ---- The game's models (models/models.h), after the engine's.
  game.models = {
      {{"wolf", engine::ModelRig::Quadruped}, &game::models::buildWolf},
      {{"predator", engine::ModelRig::Quadruped}, &game::models::buildPredator},
      {{"jetski", engine::ModelRig::Vehicle}, &game::models::buildJetski},
      {{"bike", engine::ModelRig::Wheeled}, &game::models::buildBike},
  };
  return game;
}

}  // namespace

// The function-local static is built on the first call, and the language guarantees that this
// happens once even when threads call together. Later calls return the same object, so references
// to it stay good until the process destroys its statics.
const engine::GameModule& gameModule() {
  static const engine::GameModule game = describeGame();
  return game;
}

// Passes a reference to that one static object, not to a temporary, so the description outlives
// this call.
void installGameModule() { engine::installGameModule(gameModule()); }

}  // namespace game
