// Every sound the shipped scenes name is one the game makes: a misspelt or
// forgotten clip would only show as silence.
#include <gtest/gtest.h>

#include <set>

#include "audio/sound_manager_handler.h"
#include "predator/scared_running_sound.h"
#include "support/shipped_game.h"
#include "support/status_checks.h"

namespace {

using SceneSounds = ShippedGameTest;

// Loads the scenes of the build list one after another and checks the clip names held by sources,
// scream components and sound managers.
TEST_F(SceneSounds, EveryClipAShippedSceneNamesIsInTheLibraryWithSound) {
  std::set<std::string> named;
  for (const engine::BuildList::Entry& scene : w.buildList().scenes) {
    ASSERT_TRUE(succeeded(w.loadSceneNow(scene.name)));
    // A source may have no clip, so empty references are passed over. The lookup goes through
    // sampledClip because a clip's samples are made on demand, and only that call makes sure they
    // are there to check.
    auto note = [&](const engine::AudioClipRef& clip, const std::string& where) {
      if (clip.empty()) return;
      named.insert(clip.name);
      const engine::AudioClip* made = w.audio().sampledClip(clip.name);
      EXPECT_TRUE(made && !made->samples.empty())
          << where << " names \"" << clip.name << "\", which the game does not make";
    };
    for (auto* s : w.findObjectsOfType<engine::AudioSource>()) note(s->clip, s->gameObject().path());
    for (auto* s : w.findObjectsOfType<ScaredRunningSound>()) {
      note(s->Male, s->gameObject().path());
      note(s->Female, s->gameObject().path());
    }
    for (auto* m : w.findObjectsOfType<SoundManager_Handler>())
      for (const engine::AudioClipRef* c :
           {&m->mainMenuSound, &m->gamePlaySound, &m->buttonClicksSound, &m->levelCompleteSound, &m->levelFailedSound})
        note(*c, m->gameObject().path());
  }
  // Without these names the test could pass on a scan that found no sounds at all.
  EXPECT_TRUE(named.count("scream_male") && named.count("scream_female") && named.count("menu_music"))
      << "the scan found the scenes' sounds";
}

}  // namespace
