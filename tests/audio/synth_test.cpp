// The synthesizer and the game's clips made with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/game_clips.h"
#include "audio/synth.h"

namespace {

// The largest absolute sample value, or 0 for an empty buffer.
float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

}  // namespace

// Anything that is not an upper-case letter from A to G, an optional # or b and a single octave
// digit gives -1. Twelve numbers up is one octave and doubles the frequency, so 81 is 880 Hz.
TEST(Synth, NoteNamesMapToMidiNumbers) {
  struct Case {
    const char* name;
    int midi;
  } cases[] = {{"A4", 69}, {"C4", 60}, {"C#5", 73}, {"Eb3", 51}, {"B0", 23}, {"G8", 115},
               {"H4", -1}, {"A", -1},  {"A10", -1}, {"A#", -1},  {"a4", -1}, {"", -1}};
  for (const Case& c : cases) EXPECT_EQ(game::synth::noteNumber(c.name), c.midi) << c.name;
  EXPECT_FLOAT_EQ(game::synth::noteFrequency(69), 440.0f);
  EXPECT_NEAR(game::synth::noteFrequency(81), 880.0f, 1e-3);
}

TEST(Synth, EnvelopeRisesHoldsAndReleasesToSilence) {
  // Attack 0.1 s, decay 0.1 s, sustain level 0.5 and release 0.2 s, with the note let go at 1
  // second. At 0.15 the decay is half done, between 1 and 0.5, giving 0.75; at 1.1 half the
  // release is over, giving 0.25.
  game::synth::Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
  struct Case {
    float t, expected;
  } cases[] = {{-0.1f, 0},   {0, 0},       {0.05f, 0.5f}, {0.1f, 1}, {0.15f, 0.75f},
               {0.5f, 0.5f}, {1.0f, 0.5f}, {1.1f, 0.25f}, {1.2f, 0}, {2.0f, 0}};
  for (const Case& c : cases) EXPECT_NEAR(game::synth::envelopeAt(e, c.t, 1.0f), c.expected, 1e-4) << "t=" << c.t;
  // A note released during its attack fades from where it got to.
  EXPECT_NEAR(game::synth::envelopeAt(e, 0.15f, 0.05f), 0.25f, 1e-4);
}

TEST(Synth, ScoreLinesPlaceNotesAndRestsOnTheBeat) {
  game::synth::Voice v;
  v.bpm = 120;
  v.legato = 0.5f;
  // At 120 beats a minute a beat lasts 0.5 s, and everything is shifted by 0.25 s. The C5 comes
  // after two beats, at 1.25, and the E5 after 3.5 beats, at 2.0. A legato of 0.5 makes the
  // one-beat A4 sound for 0.25 s.
  auto notes = game::synth::score("A4:1 -:1 C5:0.5 bogus:1 Q:x E5:2", v, 0.25f);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_FLOAT_EQ(notes[0].start, 0.25f);
  EXPECT_FLOAT_EQ(notes[0].length, 0.25f);
  EXPECT_FLOAT_EQ(notes[1].start, 1.25f);
  EXPECT_NEAR(notes[1].frequency, game::synth::noteFrequency(72), 1e-3);
  // The unreadable tokens keep the beats they name ("bogus:1") or none ("Q:x").
  EXPECT_FLOAT_EQ(notes[2].start, 2.0f);
  // The line adds up to 5.5 beats, or 2.75 s; the start offset is not part of it.
  EXPECT_FLOAT_EQ(game::synth::scoreSeconds("A4:1 -:1 C5:0.5 bogus:1 Q:x E5:2", 120), 2.75f);
}

TEST(Synth, RenderIsBoundedDeterministicAndInTune) {
  // A gain of 3 on both notes drives the sum far beyond full scale, so the bound below is really
  // put to the test.
  game::synth::Note a{0, 1.0f, 440, 3.0f, game::synth::Wave::Sine, game::synth::Envelope{0, 0, 1, 0}};
  game::synth::Note hiss{0, 1.0f, 0, 3.0f, game::synth::Wave::Noise, game::synth::Envelope{}};
  auto loud = game::synth::render({a, hiss}, 1.0f, 8000);
  ASSERT_EQ(loud.size(), 8000u);
  EXPECT_LE(peak(loud), 1.0f);
  EXPECT_EQ(loud, game::synth::render({a, hiss}, 1.0f, 8000));

  // A single quieter tone is used to measure the pitch: 440 cycles in one second cross zero 880
  // times, and the margin allows for the ends of the buffer.
  a.gain = 0.5f;
  auto tone = game::synth::render({a}, 1.0f, 8000);
  int crossings = 0;
  for (size_t i = 1; i < tone.size(); ++i) crossings += (tone[i - 1] < 0) != (tone[i] < 0);
  EXPECT_NEAR(crossings, 880, 4);  // two per cycle
  EXPECT_EQ(peak(game::synth::render({}, 0.5f, 8000)), 0.0f);
  EXPECT_TRUE(game::synth::render({a}, 0, 8000).empty());
}

TEST(GameClips, EveryClipIsAudibleBoundedAndOfItsKind) {
  for (std::string_view name : game::audio::clipNames()) {
    engine::AudioClip clip = game::audio::synthesizeClip(name);
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(clip.name, name);
    ASSERT_FALSE(clip.samples.empty());
    // The stated length must agree with the number of samples at the clip's own rate.
    EXPECT_NEAR(clip.lengthSeconds, float(clip.samples.size()) / float(clip.sampleRate), 1e-3);
    EXPECT_GT(peak(clip.samples), 0.1f);
    EXPECT_LE(peak(clip.samples), 1.0f);
    bool music = name == game::audio::kMenuMusic || name == game::audio::kGameplayMusic;
    if (music)
      EXPECT_GE(clip.lengthSeconds, 8.0f);
    else
      EXPECT_LE(clip.lengthSeconds, 3.0f);
  }
  EXPECT_LE(game::audio::synthesizeClip(game::audio::kButtonClick).lengthSeconds, 0.1f);
  EXPECT_TRUE(game::audio::synthesizeClip("no such clip").samples.empty());
}

TEST(GameClips, AddingKeepsClipsSetUpElsewhere) {
  engine::AudioSystem audio;
  // This click lasts 50 / 100 = 0.5 s, while the game's own is at most 0.1 s, so the length shows
  // which of the two the library kept.
  audio.addClip(engine::AudioClip{std::string(game::audio::kButtonClick), 0.5f, 100, std::vector<float>(50, 0.25f)});
  game::audio::addGameClips(audio);
  for (std::string_view name : game::audio::clipNames()) EXPECT_NE(audio.clip(name), nullptr) << name;
  EXPECT_FLOAT_EQ(audio.clip(game::audio::kButtonClick)->lengthSeconds, 0.5f);
}
