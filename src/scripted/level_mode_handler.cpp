/*
 * Puts the chosen character into the level, plays the cut scene and tests for a win. It works in
 * step with the flow handler, reached through gsh: that object supplies the character templates
 * and cameras, starts cutSceneInit after its loading screen, and shows the objective and outcome
 * panels when called from here. The skipCutScene flag is shared between the two, so that the
 * objective comes from either the skip or the end of the cut scene.
 */
#include "scripted/level_mode_handler.h"

#include "level/stored_settings.h"
#include "platform/base/log.h"
#include "platform/cameras/follow_camera.h"
#include "platform/motors/stick_motor.h"
#include "platform/reflection.h"
#include "platform/scene_file.h"
#include "platform/world.h"
#include "scripted/gameplay_script_handler.h"

void LevelMode_Handler::reflect(engine::TypeBuilder<LevelMode_Handler>& t) {
  t.field("levelPrimaryObjectives", &LevelMode_Handler::levelPrimaryObjectives)
      .field("levelSecondaryObjectives", &LevelMode_Handler::levelSecondaryObjectives)
      .field("hasCutScene", &LevelMode_Handler::hasCutScene)
      .field("cutSceneObject", &LevelMode_Handler::cutSceneObject)
      .field("cutSceneTime", &LevelMode_Handler::cutSceneTime)
      .field("skipCutScene", &LevelMode_Handler::skipCutScene)
      .field("EnemiesToBeKilled", &LevelMode_Handler::EnemiesToBeKilled)
      .field("TotalEnemies", &LevelMode_Handler::TotalEnemies)
      .field("EnemyLevel", &LevelMode_Handler::EnemyLevel)
      .field("MakeCharactersRunOnStart", &LevelMode_Handler::MakeCharactersRunOnStart)
      .field("CharacterLevel", &LevelMode_Handler::CharacterLevel)
      .field("EnemyParent", &LevelMode_Handler::EnemyParent)
      .field("Player", &LevelMode_Handler::Player)
      .field("Enemies", &LevelMode_Handler::Enemies)
      .field("SpawnPoint", &LevelMode_Handler::SpawnPoint)
      .operation("skipCutScene_Event", &LevelMode_Handler::skipCutScene_Event)
      .operation("CheckWinStatus", &LevelMode_Handler::CheckWinStatus)
      .sequence("cutSceneInit", &LevelMode_Handler::cutSceneInit);
}

void LevelMode_Handler::start() { placeCharacter(); }

// Copies the template chosen in the preferences to the spawn point, then hands the copy to the
// level camera, its own motor and the minimap. The flow handler's awake sets gsh before it
// activates the level object, so the lookup here can find it.
void LevelMode_Handler::placeCharacter() {
  GamePlay_Script_Handler* flow = GamePlay_Script_Handler::gsh.get();
  if (!flow) {
    engine::log("LevelMode_Handler on \"" + gameObject().name() + "\": no flow handler; no character placed");
    return;
  }
  // Checks the range as well as the reference, since the stored index may be negative, past the
  // end of Players, or name an unset slot.
  auto hasTemplate = [&](int i) { return i >= 0 && size_t(i) < flow->Players.size() && flow->Players[size_t(i)]; };
  int index = game::stored_settings::read(world().prefs(), game::stored_settings::CurrentSelectedPlayer);
  // A choice this scene has no template for still plays: character 0 stands
  // in, rather than an empty level whose timer runs out.
  if (index != 0 && !hasTemplate(index) && hasTemplate(0)) {
    engine::log("LevelMode_Handler: no character template " + std::to_string(index) + "; character 0 is placed");
    index = 0;
  }
  if (!hasTemplate(index)) {
    engine::log("LevelMode_Handler: no character template " + std::to_string(index) + "; no character placed");
    return;
  }
  // A level without a SpawnPoint uses its own position and rotation instead.
  engine::Vec3 at = SpawnPoint ? SpawnPoint->transform().position() : transform().position();
  engine::Quat facing = SpawnPoint ? SpawnPoint->transform().rotation() : transform().rotation();
  engine::GameObject* copy = world().instantiate(*flow->Players[size_t(index)].get(), at, facing);
  if (!copy) return;
  // The flow handler reads Player each frame to switch the motor's controls off while the level
  // clock waits; until this is set it has no player to hold.
  Player = copy->ref();

  engine::GameObject* cameraObject = flow->MyCam ? &flow->MyCam->gameObject() : nullptr;
  if (auto* follow = cameraObject ? cameraObject->getComponent<engine::FollowCamera>() : nullptr)
    follow->setTarget(copy);
  else
    engine::log("LevelMode_Handler: the level camera has no follow camera");
  if (auto* motor = copy->getComponent<engine::StickMotor>())
    motor->setCamera(cameraObject);
  else
    engine::log("LevelMode_Handler: the character \"" + copy->name() + "\" has no stick motor");
  if (flow->MMCam) flow->MMCam->setFollowTarget(copy);
}

engine::Sequence LevelMode_Handler::cutSceneInit() {
  if (cutSceneObject) cutSceneObject->setActive(true);
  // A skip does not stop this sequence, so the flag is tested after the wait. With a 10 s cut
  // scene skipped at 6 s, the objective shows at 6 s and the wake-up at 10 s leaves it alone,
  // rather than reopening a panel the player may have closed.
  co_await engine::wait(cutSceneTime);
  // A skip already showed the objective.
  if (!skipCutScene)
    if (GamePlay_Script_Handler* flow = GamePlay_Script_Handler::gsh.get()) flow->initLevelObjectives();
}

void LevelMode_Handler::skipCutScene_Event() {
  if (GamePlay_Script_Handler* flow = GamePlay_Script_Handler::gsh.get()) flow->initLevelObjectives();
}

void LevelMode_Handler::CheckWinStatus() {
  // With a total of 3, a count of 2 returns here and 3 or more goes on. The count must therefore
  // be raised before this is called. Further calls above the total start further sequences, but
  // the flow handler's levelOutcome accepts only the first outcome.
  if (EnemiesToBeKilled < TotalEnemies) return;
  if (GamePlay_Script_Handler* flow = GamePlay_Script_Handler::gsh.get())
    flow->startSequence(flow->delayLevelComplete_Fail(true));
}
