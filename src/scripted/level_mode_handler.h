#pragma once
// LevelMode_Handler: one per scripted level object. Holds the level's
// objective texts, cut scene and win counts; places the player's character
// when the level object is activated; runs the cut scene; and reports a win
// to the flow handler when the level's scene logic has raised
// `EnemiesToBeKilled` to `TotalEnemies`.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/reflection_types.h"

class LevelMode_Handler : public engine::Component {  // given
 public:
  static void reflect(engine::TypeBuilder<LevelMode_Handler>& t);

  std::string levelPrimaryObjectives;
  std::vector<std::string> levelSecondaryObjectives;
  bool hasCutScene = false;
  engine::ObjectRef cutSceneObject;
  float cutSceneTime = 0;
  bool skipCutScene = false;
  int EnemiesToBeKilled = 0;
  int TotalEnemies = 0;
  bool EnemyLevel = false;
  bool MakeCharactersRunOnStart = false;
  bool CharacterLevel = false;
  engine::ObjectRef EnemyParent;
  engine::ObjectRef Player;
  std::vector<engine::ObjectRef> Enemies;
  engine::ObjectRef SpawnPoint;

  /// The cut scene: its object shown, then after `cutSceneTime` the
  /// objective, unless the player skipped (run on the flow handler).
  engine::Sequence cutSceneInit();
  /// Shows the primary objective at once (after a skip).
  void skipCutScene_Event();
  /// Starts the flow handler's success sequence once the win counts are met.
  void CheckWinStatus();

  void start() override;

 private:
  void placeCharacter();
};
