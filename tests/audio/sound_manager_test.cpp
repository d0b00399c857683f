// The sound manager: one instance across loads, what each operation does to
// its three sources, and SoundPlay.
#include <gtest/gtest.h>

#include <functional>

#include "audio/game_clips.h"
#include "audio/sound_manager_handler.h"
#include "audio/sound_play.h"
#include "platform/base/log.h"
#include "platform/world.h"
#include "support/status_checks.h"

using engine::AudioSource;

namespace {

const std::string kSoundManagerScene = std::string(PREDATOR_ASSET_DIR "/scenes/sound_manager.json");

// Loads the scene holding the sound manager and reaches it through its static instance, as the
// game does. The three accessors follow the manager's own references, so they must not be used
// once a test has reset one.
class SoundManager : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(succeeded(w.loadSceneFileNow(kSoundManagerScene)));
    sm = SoundManager_Handler::soundManagerInstance.get();
    ASSERT_NE(sm, nullptr);
  }
  AudioSource& music() { return *sm->musicAudioSource; }
  AudioSource& click() { return *sm->buttonClickAudioSource; }
  AudioSource& outcome() { return *sm->levelComplete_FailAudioSource; }

  engine::World w;
  SoundManager_Handler* sm = nullptr;
};

}  // namespace

// Loading the manager's scene registers the clips and sets the instance. A second load brings
// another manager, which must give way without disturbing the first one or its playing music.
TEST_F(SoundManager, FirstManagerMakesTheClipsAndOutlivesLaterCopies) {
  for (std::string_view name : game::audio::clipNames()) EXPECT_NE(w.audio().clip(name), nullptr) << name;
  sm->playMusic_MainMenu();
  engine::ObjectRef first = sm->gameObject().ref();

  // Reloading the scene that holds the manager: the newcomer removes itself.
  ASSERT_TRUE(w.loadSceneFileNow(kSoundManagerScene));
  // The newcomer is counted only after these frames, which give it time to remove itself.
  w.runFrames(2);
  EXPECT_EQ(w.findObjectsOfType<SoundManager_Handler>().size(), 1u);
  EXPECT_EQ(SoundManager_Handler::soundManagerInstance.get(), sm);
  EXPECT_TRUE(first.alive());
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(music().clip.name, game::audio::kMenuMusic);
}

TEST_F(SoundManager, OperationsDriveTheirSources) {
  // The source is a function rather than a reference, so it is looked up after the operation has
  // run. The table sits in the test because the lambdas use the fixture.
  struct Case {
    const char* what;
    std::function<void(SoundManager_Handler&)> call;
    std::function<AudioSource&()> source;
    std::string_view clip;
  } cases[] = {
      {"menu music", &SoundManager_Handler::playMusic_MainMenu, [&]() -> AudioSource& { return music(); },
       game::audio::kMenuMusic},
      {"gameplay music", &SoundManager_Handler::playMusic_Gameplay, [&]() -> AudioSource& { return music(); },
       game::audio::kGameplayMusic},
      {"complete", &SoundManager_Handler::playlevelCompleteSound, [&]() -> AudioSource& { return outcome(); },
       game::audio::kLevelComplete},
      {"fail", &SoundManager_Handler::playlevelFailSound, [&]() -> AudioSource& { return outcome(); },
       game::audio::kLevelFail},
      {"click", &SoundManager_Handler::playButtonClickSound, [&]() -> AudioSource& { return click(); },
       game::audio::kButtonClick},
  };
  // Order matters here: complete and fail share one source, and fail comes later, so its clip is
  // the one left at the end.
  for (const Case& c : cases) {
    c.call(*sm);
    EXPECT_EQ(c.source().clip.name, c.clip) << c.what;
    EXPECT_TRUE(c.source().isPlaying()) << c.what;
  }
  // The fail sound came after the complete sound on the shared source.
  EXPECT_EQ(outcome().clip.name, game::audio::kLevelFail);
}

TEST_F(SoundManager, StopResumeAndVolumeActOnTheMusicOnly) {
  // Counts how often the system asks for a source to be played, which isPlaying alone would not
  // show.
  struct PlayCounter : engine::AudioBackend {
    int plays = 0;
    void play(const AudioSource&) override { ++plays; }
    void stop(const AudioSource&) override {}
    void playOneShot(const engine::AudioClip&, float) override {}
    void refresh(const AudioSource&) override {}
    void setListenerVolume(float) override {}
  } backend;
  w.audio().setBackend(&backend);
  sm->playMusic_Gameplay();
  sm->changeMusic_Volume(0.5f);
  sm->stopMusic_Gameplay();
  EXPECT_FALSE(music().isPlaying());
  sm->resumeMusic_Gameplay();
  EXPECT_TRUE(music().isPlaying());
  // One play comes from starting the music and one from resuming it; the volume change and the
  // stop add none.
  EXPECT_EQ(backend.plays, 2);  // resume starts the clip again
  EXPECT_EQ(music().clip.name, game::audio::kGameplayMusic);
  // Menu music later on keeps the lowered volume: nothing restores 1.
  sm->playMusic_MainMenu();
  EXPECT_FLOAT_EQ(music().volume, 0.5f);
  EXPECT_FLOAT_EQ(click().volume, 1.0f);
  // The global switch silences, but every operation still changes state.
  w.audio().setListenerVolume(0);
  sm->stopMusic_Gameplay();
  EXPECT_FALSE(music().isPlaying());
  // The backend is local to this test and the world is a member of the fixture, which lives
  // longer, so the pointer must be taken out before the test ends.
  w.audio().setBackend(nullptr);
}

// A click source that already has a clip plays that one; the standard click is filled in only when
// there is none, as in the table of operations above.
TEST_F(SoundManager, ClickSourceKeepsAClipOfItsOwn) {
  click().clip = engine::AudioClipRef{std::string(game::audio::kLevelComplete)};
  sm->playButtonClickSound();
  EXPECT_EQ(click().clip.name, game::audio::kLevelComplete);
}

TEST_F(SoundManager, MissingSourceIsReportedNotFollowed) {
  engine::LogCapture log;
  // Both operations below need the music source, so each of them logs the message once, making 2,
  // and neither may crash.
  sm->musicAudioSource.reset();
  sm->playMusic_MainMenu();
  sm->changeMusic_Volume(0.3f);
  EXPECT_EQ(log.count("SoundManager_Handler: musicAudioSource is not set; the sound is skipped"), 2);
}

TEST(SoundPlayTest, PlaysTheSourceOnItsObject) {
  engine::World w;
  engine::GameObject& button = w.createObject("ClickButton");
  auto* source = button.addComponent<AudioSource>();
  source->clip = engine::AudioClipRef{"beep"};
  engine::AudioClip beep;
  beep.name = "beep";
  beep.lengthSeconds = 1.0f;
  // The clip is registered after the source names it; what counts is that it is in the library
  // when OnClick plays it.
  w.audio().addClip(beep);
  auto* play = button.addComponent<SoundPlay>();
  play->OnClick();
  EXPECT_TRUE(source->isPlaying());

  engine::LogCapture log;
  // An object with no source gives a log message with its name instead of a crash.
  w.createObject("Bare").addComponent<SoundPlay>()->OnClick();
  EXPECT_TRUE(log.contains("SoundPlay on \"Bare\" has no audio source to play"));
}
