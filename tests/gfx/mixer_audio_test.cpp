// What the player hears: the audio model played through SDL2_mixer into
// SDL's "disk" driver, which writes the mixed output to a file we read back.
#ifdef PREDATOR_HAS_WINDOW

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "audio/game_clips.h"
#include "cosmetic/event_feedback.h"
#include "platform/audio.h"
#include "platform/base/log.h"
#include "platform/gfx/mixer_audio.h"
#include "platform/world.h"
#include "support/env_override.h"
#include "support/temp_dir.h"

namespace {

/// A second of a steady 440 Hz tone at half scale.
engine::AudioClip tone() {
  // The clip's stated length and rate must agree with its samples: 1 second at 22050 per second is
  // the 22050 values pushed below. The sine peaks at 0.5, which is the level the expected ranges
  // in the tests are built around.
  engine::AudioClip clip{"tone", 1.0f, 22050, {}};
  for (int i = 0; i < 22050; ++i) clip.samples.push_back(0.5f * std::sin(2 * 3.14159265f * 440 * float(i) / 22050));
  return clip;
}

/// Loudest sample the device was sent while `setUp` had the world play for
/// a moment, 0..1 of full scale. `background`: the device is opened on the
/// mixer's worker and `setUp` runs before it is open.
template <class SetUp>
float loudestHeard(const TempDir& dir, SetUp setUp, bool background = false) {
  const std::string file = dir.file("heard.raw");
  // The variables must be set before the mixer opens its device, because SDL reads them at that
  // point to choose the driver and the output file.
  EnvOverride env;
  env.set("SDL_AUDIODRIVER", "disk");
  env.set("SDL_DISKAUDIOFILE", file);
  engine::World world;
  world.audio().addClip(tone());
  {
    // Declared in its own block so that the mixer is gone before the file is read back, and before
    // the world whose audio it is attached to.
    engine::gfx::MixerAudio mixer;
    if (background) {
      mixer.openInBackground();
      mixer.attach(world.audio());
      setUp(world);
      EXPECT_FALSE(mixer.isOpen()) << "the device opens only when polled";
      // Bounded wait: at most 5000 polls with a 1 ms sleep after each, ending early once poll
      // returns false. That result does not tell success from failure, so isOpen decides below.
      for (int i = 0; i < 5000 && mixer.poll(world); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // A peak is never below 0, so -1 can only mean that no device opened; callers skip the test
      // on it.
      if (!mixer.isOpen()) return -1;
    } else {
      if (!mixer.open()) return -1;
      mixer.attach(world.audio());
      setUp(world);
    }
    // Real time has to pass for the device to be sent samples. 300 ms is well inside the
    // one-second tone, so a source that does not loop is still sounding when the mixer goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  std::ifstream in(file, std::ios::binary);
  int16_t sample = 0;
  int peak = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) peak = std::max(peak, std::abs(int(sample)));
  // Widening to int before abs keeps -32768 valid, which has no positive 16-bit counterpart. A
  // peak of 16384 gives 0.5; a file that is missing or empty gives 0, the same as silence.
  return float(peak) / 32768.0f;
}

// Adds a looping source for the tone without starting it, so a case can change volume, mute or
// loop before it calls play. The world owns the source.
engine::AudioSource& source(engine::World& w) {
  auto& s = *w.createObject("Speaker").addComponent<engine::AudioSource>();
  s.clip = {"tone"};
  s.loop = true;
  return s;
}

TEST(MixerAudio, SourcesAndOneShotsAreHeardAtTheirVolume) {
  engine::LogCapture log;
  TempDir dir;
  struct Case {
    const char* what;
    void (*setUp)(engine::World&);
    float low, high;  // expected loudest sample
  };
  // The tone peaks at 0.5, so full volume should land in 0.4 to 0.6 and half volume, about 0.25,
  // in 0.18 to 0.32. The silent cases allow up to 0.01, about 327 of 32768.
  const Case cases[] = {
      {"a playing source", [](engine::World& w) { source(w).play(); }, 0.4f, 0.6f},
      {"at half volume",
       [](engine::World& w) {
         auto& s = source(w);
         s.setVolume(0.5f);
         s.play();
       },
       0.18f, 0.32f},
      {"muted",
       [](engine::World& w) {
         auto& s = source(w);
         s.setMute(true);
         s.play();
       },
       0, 0.01f},
      {"listener at 0",
       [](engine::World& w) {
         w.audio().setListenerVolume(0);
         source(w).play();
       },
       0, 0.01f},
      {"stopped",
       [](engine::World& w) {
         auto& s = source(w);
         s.play();
         s.stop();
       },
       0, 0.01f},
      {"a one-shot", [](engine::World& w) { source(w).playOneShot({"tone"}, 1); }, 0.4f, 0.6f},
      {"an unknown clip",
       [](engine::World& w) {
         auto& s = source(w);
         s.clip = {"nothing"};
         s.play();
       },
       0, 0.01f},
  };
  for (const Case& c : cases) {
    // Each case gets a new world and mixer but writes to the same file in dir, so its peak must be
    // read before the next case starts.
    float heard = loudestHeard(dir, c.setUp);
    if (heard < 0) GTEST_SKIP() << "SDL has no disk audio driver here: " << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_GE(heard, c.low) << c.what;
    EXPECT_LE(heard, c.high) << c.what;
  }
}

TEST(MixerAudio, SoundsAskedForBeforeTheDeviceIsOpenAreHeardOnceItIs) {
  engine::LogCapture log;
  TempDir dir;
  struct Case {
    const char* what;
    void (*setUp)(engine::World&);
    float low, high;
  };
  // In these cases play or stop comes before the device exists. The first three show that a
  // waiting sound is kept; the last two show that stopping it or destroying its source cancels it,
  // rather than letting it start late.
  const Case cases[] = {
      {"the music, playing since the scene loaded", [](engine::World& w) { source(w).play(); }, 0.4f, 0.6f},
      {"a sound played once",
       [](engine::World& w) {
         auto& s = source(w);
         s.loop = false;
         s.play();
       },
       0.4f, 0.6f},
      {"a one-shot", [](engine::World& w) { source(w).playOneShot({"tone"}, 1); }, 0.4f, 0.6f},
      {"a sound stopped again",
       [](engine::World& w) {
         auto& s = source(w);
         s.loop = false;
         s.play();
         s.stop();
       },
       0, 0.01f},
      {"a source gone again",
       [](engine::World& w) {
         auto& s = source(w);
         s.loop = false;
         s.play();
         // Destroyed at once, since loudestHeard runs no frame of the world itself.
         w.destroyImmediate(s.gameObject());
       },
       0, 0.01f},
  };
  for (const Case& c : cases) {
    float heard = loudestHeard(dir, c.setUp, true);
    if (heard < 0) GTEST_SKIP() << "SDL has no disk audio driver here: " << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_GE(heard, c.low) << c.what;
    EXPECT_LE(heard, c.high) << c.what;
  }
}

/// A level's feedback, as the game wires it: the game's clips and a HUD
/// object with the feedback component.
EventFeedback& feedback(engine::World& w) {
  // Every loudestHeard call builds a fresh world, so the clips have to be added again each time.
  game::audio::addGameClips(w.audio());
  return *w.createObject("Hud").addComponent<EventFeedback>();
}

TEST(MixerAudio, AGameEventIsHeardAndTheSoundSwitchSilencesIt) {
  engine::LogCapture log;
  TempDir dir;
  float on = loudestHeard(dir, [](engine::World& w) { feedback(w).show(GameEvent::Wreck); });
  if (on < 0) GTEST_SKIP() << "SDL has no disk audio driver here";
  EXPECT_GT(on, 0.1f) << "the wreck's explosion is heard";
  // The same event as above with only the listener volume changed, so the silence can be put down
  // to that; the first run has already shown that the event makes a sound.
  float off = loudestHeard(dir, [](engine::World& w) {
    w.audio().setListenerVolume(0);  // the menus' sound switch
    feedback(w).show(GameEvent::Wreck);
  });
  EXPECT_LT(off, 0.01f);
}

TEST(MixerAudio, EveryEventsSoundTheButtonClickAndTheSplashAreHeard) {
  // Sound cannot be judged by ear on a machine without a device: a silent
  // clip (or one that never reaches the mixer) must fail here.
  engine::LogCapture log;
  TempDir dir;
  struct Sound {
    std::string what;
    // A std::function, because the entries capture their event or clip, which a plain function
    // pointer cannot hold.
    std::function<void(engine::World&)> play;
  };
  std::vector<Sound> sounds;
  // Taking the list from eventCues means a newly added cue is tested without a change here.
  for (const EventCue& cue : eventCues())
    sounds.push_back({std::string(cue.name), [event = cue.event](engine::World& w) { feedback(w).show(event); }});
  // The sounds that are no level event: a button's click, the animal's splash into water.
  for (std::string_view clip : {game::audio::kButtonClick, game::audio::kSplash})
    sounds.push_back({std::string(clip), [clip](engine::World& w) {
                        game::audio::addGameClips(w.audio());
                        auto& s = *w.createObject("Speaker").addComponent<engine::AudioSource>();
                        // The source has no clip of its own; the one-shot names the clip to play.
                        s.playOneShot({std::string(clip)});
                      }});
  for (const Sound& s : sounds) {
    float heard = loudestHeard(dir, s.play);
    if (heard < 0) GTEST_SKIP() << "SDL has no disk audio driver here";
    EXPECT_GT(heard, 0.05f) << s.what << " is heard";
  }
}

TEST(MixerAudio, TheMusicAndEffectsVolumesEachSilenceTheirOwnSounds) {
  engine::LogCapture log;
  TempDir dir;
  // Looping sounds follow the music volume and the others the effects volume. The opposite group
  // is set the other way in each case, so a sound sent to the wrong group fails: "music at 0" has
  // effects at 1 and must still be silent.
  struct Case {
    const char* what;
    float music, effects;
    bool loops;
    bool heard;
  } cases[] = {
      {"music at full", 1, 0, true, true},
      {"music at 0", 0, 1, true, false},
      {"an effect at full", 0, 1, false, true},
      {"effects at 0", 1, 0, false, false},
  };
  for (const Case& c : cases) {
    float heard = loudestHeard(dir, [&](engine::World& w) {
      w.audio().setGroupVolumes(c.music, c.effects);
      auto& s = source(w);
      s.loop = c.loops;
      s.play();
    });
    if (heard < 0) GTEST_SKIP() << "SDL has no disk audio driver here";
    if (c.heard)
      EXPECT_GT(heard, 0.4f) << c.what;
    else
      EXPECT_LT(heard, 0.01f) << c.what;
  }
}

}  // namespace

#endif  // PREDATOR_HAS_WINDOW
