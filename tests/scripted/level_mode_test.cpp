// Level modes, secondary objectives and trigger matching, on small scenes built in code.
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/physics/collider.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "platform/world_internal.h"
#include "scripted/display_secondary_objective_dialoug.h"
#include "scripted/gameplay_script_handler.h"
#include "scripted/level_mode_handler.h"
#include "scripted/simple_trigger_handler.h"
#include "scripted/store_script_handler.h"
#include "support/status_checks.h"

using engine::GameObject;
using engine::TriggerPhase;

namespace {

// A flow handler with an objective panel and one active level.
class LevelModes : public ::testing::Test {
 protected:
  // Both handlers are filled in while their objects are inactive, and the flow object is switched
  // on last, when the panel, the level and the stored level number are in place. The level is
  // never activated here; that is left to the flow handler.
  void SetUp() override {
    objective = &w.createObject("Objective");
    objective->setActive(false);
    text = objective->addComponent<engine::Text>();
    GameObject& flowObject = w.createObject("Flow");
    flowObject.setActive(false);
    flow = flowObject.addComponent<GamePlay_Script_Handler>();
    flow->objectiveDialoug = objective->ref();
    flow->levelObjectives = engine::Ref<engine::Text>(text);
    GameObject& levels = w.createObject("Levels");
    GameObject& level = w.createObject("Level0", &levels);
    level.setActive(false);
    mode = level.addComponent<LevelMode_Handler>();
    mode->levelPrimaryObjectives = "primary";
    mode->levelSecondaryObjectives = {"first", "second"};
    flow->levelsParentObject = levels.ref();
    EXPECT_TRUE(succeeded(w.prefs().setInt("SelectedLevel", 0)));
    flowObject.setActive(true);
  }

  // Holds the objects that the raw pointers below point into. The test framework builds a new
  // fixture for each test, so no state carries over.
  engine::World w;
  GameObject* objective = nullptr;
  engine::Text* text = nullptr;
  GamePlay_Script_Handler* flow = nullptr;
  LevelMode_Handler* mode = nullptr;
};

}  // namespace

// Two of three kills start nothing. At three of three each call starts another outcome sequence,
// hence two more after two calls: CheckWinStatus does not remember that the level is already won.
TEST_F(LevelModes, WinTestNeedsTheFullCountAndEveryPassStartsAnOutcome) {
  mode->TotalEnemies = 3;
  mode->EnemiesToBeKilled = 2;
  size_t before = flow->runningSequences();
  mode->CheckWinStatus();
  EXPECT_EQ(flow->runningSequences(), before);
  mode->EnemiesToBeKilled = 3;
  mode->CheckWinStatus();
  mode->CheckWinStatus();
  EXPECT_EQ(flow->runningSequences(), before + 2);
}

TEST_F(LevelModes, SecondaryObjectivesShowByIndexAndABadIndexIsReported) {
  GameObject& tip = w.createObject("Tip");
  auto* display = tip.addComponent<DisplaySecondaryObjectiveDialoug>();
  // The index counts from zero, so 1 picks "second".
  display->secondaryObjectiveToDisplay = 1;
  display->displaySecondaryObjectives();
  EXPECT_TRUE(objective->activeSelf());
  EXPECT_EQ(text->text, "second");

  // Hidden again, so that the check below shows whether the bad index opened the panel.
  objective->setActive(false);
  engine::LogCapture log;
  // Equal to the size of the two-entry list, the smallest index that is out of range.
  display->secondaryObjectiveToDisplay = 2;
  display->displaySecondaryObjectives();
  EXPECT_FALSE(objective->activeSelf());
  EXPECT_TRUE(log.contains("initSecondaryObjectives: the level has no secondary objective 2"));
}

TEST_F(LevelModes, MissingCharacterTemplateIsReportedNotFollowed) {
  // Capturing has to begin before the frame in which the level mode starts and reports.
  engine::LogCapture log;
  w.runFrames(1);  // the level mode starts with no character templates
  EXPECT_FALSE(mode->Player.alive());
  EXPECT_TRUE(log.contains("LevelMode_Handler: no character template 0; no character placed"));
}

namespace {

// Does nothing, yet counts as a scripted part, which the paw's sphere collider does not. That lets
// the component test find it.
struct Marker : engine::Component {};

// A trigger volume with a handler counting its three events.
class Triggers : public ::testing::Test {
 protected:
  // The tag sits on the root and the collider on an untagged child, so a tag test gives different
  // answers depending on whether it looks at the child or at its root.
  void SetUp() override {
    GameObject& volume = w.createObject("Volume");
    handler = volume.addComponent<SimpleTriggerHandler>();
    handler->onVolumeEnter.addListener([this] { ++enters; });
    handler->onVolumeStay.addListener([this] { ++stays; });
    handler->onVolumeExit.addListener([this] { ++exits; });
    receiver = &volume;
    root = &w.createObject("Root");
    root->setTag("Player");
    child = &w.createObject("Paw", root);
    child->setTag("Untagged");
    childCollider = child->addComponent<engine::SphereCollider>();
  }
  // Sends the three phases straight to the volume without physics, so each event arrives once per
  // call and no positions or frames matter.
  void touch(engine::Collider& c) {
    engine::WorldInternals::sendTrigger(w, TriggerPhase::Enter, *receiver, c);
    engine::WorldInternals::sendTrigger(w, TriggerPhase::Stay, *receiver, c);
    engine::WorldInternals::sendTrigger(w, TriggerPhase::Exit, *receiver, c);
  }

  engine::World w;
  SimpleTriggerHandler* handler = nullptr;
  GameObject* receiver = nullptr;
  GameObject* root = nullptr;
  GameObject* child = nullptr;
  engine::Collider* childCollider = nullptr;
  int enters = 0, stays = 0, exits = 0;
};

}  // namespace

TEST_F(Triggers, TagAndComponentTestsRunIndependently) {
  auto* marker = child->addComponent<Marker>();
  // Lets the tag test match on the child itself, so the cases without isInRoot do not depend on
  // the root.
  child->setTag("Player");
  struct Case {
    const char* what;
    bool withTag, withComponent, isInRoot;
    bool referToMarker;
    // The two tests do not exclude each other: when both match, each event fires twice. An empty
    // reference fails here because the paw carries a marker. With isInRoot both tests move to the
    // root, where the tag matches but there is no marker, leaving one call.
    int calls;  // per event
  } cases[] = {
      {"neither test", false, false, false, true, 0},
      {"tag", true, false, false, true, 1},
      {"component", false, true, false, true, 1},
      {"both match: twice", true, true, false, true, 2},
      {"component, other reference", false, true, false, false, 0},
      {"root has the tag but no scripted part", true, true, true, true, 1},
  };
  for (const Case& c : cases) {
    // The counters belong to the fixture and would otherwise add up from case to case.
    enters = stays = exits = 0;
    handler->withTag = c.withTag;
    handler->withComponent = c.withComponent;
    handler->isInRoot = c.isInRoot;
    handler->collisionTag = "Player";
    handler->collisionWith =
        c.referToMarker ? engine::Ref<engine::Component>(marker) : engine::Ref<engine::Component>();
    touch(*childCollider);
    EXPECT_EQ(enters, c.calls) << c.what;
    EXPECT_EQ(stays, c.calls) << c.what;
    EXPECT_EQ(exits, c.calls) << c.what;
  }
}

TEST_F(Triggers, RootTagMatchesAColliderOnAChild) {
  handler->withTag = true;
  handler->collisionTag = "Player";
  touch(*childCollider);
  // The paw is untagged and isInRoot is still off, so the root's tag goes unseen until the flag is
  // set below.
  EXPECT_EQ(enters, 0);
  handler->isInRoot = true;
  touch(*childCollider);
  EXPECT_EQ(enters, 1);
}

TEST_F(Triggers, AnEmptyReferenceMatchesObjectsWithoutScriptedParts) {
  // collisionWith is left empty, which then stands for "no scripted part" and matches an object
  // that has none.
  handler->withComponent = true;
  touch(*childCollider);  // only a collider on the paw: nothing scripted
  EXPECT_EQ(enters, 1);
  // The paw now has a scripted part, so the empty reference no longer matches and the count stays
  // at 1.
  child->addComponent<StoreScriptHandler>();
  touch(*childCollider);
  EXPECT_EQ(enters, 1);
  // The collider was added to the paw first but is passed over, so the store handler is the first
  // scripted part.
  EXPECT_EQ(SimpleTriggerHandler::firstScriptedComponent(*child), child->getComponent<StoreScriptHandler>());
}
