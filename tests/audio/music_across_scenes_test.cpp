// The music as the player goes from the menus into a scripted level and back.
#include <gtest/gtest.h>

#include "audio/game_clips.h"
#include "audio/sound_manager_handler.h"
#include "platform/ad_services/ads.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "support/quiet_log.h"
#include "support/status_checks.h"

TEST(MusicAcrossScenes, StaysAtHalfVolumeAfterTheFirstLevelScene) {
  QuietLog quiet;  // restores the stderr copy for the tests after this one
  engine::World w;
  ASSERT_TRUE(w.loadBuildList(std::string(PREDATOR_ASSET_DIR "/scenes/build.json")));
  ASSERT_TRUE(succeeded(w.loadSceneNow("ScriptedMenu")));
  w.runFrames(1);
  SoundManager_Handler* sm = SoundManager_Handler::soundManagerInstance.get();
  ASSERT_NE(sm, nullptr);
  engine::AudioSource& music = *sm->musicAudioSource;
  EXPECT_EQ(music.clip.name, game::audio::kMenuMusic);
  EXPECT_FLOAT_EQ(music.volume, 1.0f);

  const char* route[] = {"Level1", "ScriptedMenu", "MainMenu", "Level1", "ScriptedMenu"};
  const char* clips[] = {"gameplay_music", "menu_music", "menu_music", "gameplay_music", "menu_music"};
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(succeeded(w.loadSceneNow(route[i])));
    w.runFrames(2);
    EXPECT_EQ(SoundManager_Handler::soundManagerInstance.get(), sm) << route[i];
    EXPECT_EQ(music.clip.name, clips[i]) << route[i];
    EXPECT_FLOAT_EQ(music.volume, 0.5f) << route[i];
  }
}
