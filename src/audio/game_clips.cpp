#include "audio/game_clips.h"

#include <string>

#include "audio/synth.h"
#include "platform/world.h"

namespace game::audio {

namespace {

constexpr int kSampleRate = 22050;

using game::synth::Envelope;
using game::synth::Note;
using game::synth::Voice;
using game::synth::Wave;

void append(std::vector<Note>& to, std::vector<Note> more) { to.insert(to.end(), more.begin(), more.end()); }

/// What a clip plays: cheap to write down, costly to render.
struct Score {
  float seconds = 0;
  std::vector<Note> notes;
};

// A calm A-minor theme over a slow bass; four two-bar phrases, looped by the music source.
Score menuMusic() {
  constexpr float bpm = 96;
  const char* melody =
      "A4:1 C5:1 E5:1 D5:1 C5:2 B4:1 A4:1 "
      "G4:1 B4:1 D5:1 C5:1 B4:2 G4:2 "
      "F4:1 A4:1 C5:1 B4:1 A4:2 E4:2 "
      "A4:1 B4:1 C5:1 E5:1 A4:4";
  const char* bass = "A2:4 A2:4 G2:4 G2:4 F2:4 F2:4 E2:4 A2:4";
  const char* pad = "E4:4 C4:4 D4:4 B3:4 C4:4 A3:4 B3:4 C4:4";
  std::vector<Note> notes;
  append(notes,
         game::synth::score(melody, Voice{bpm, Wave::Triangle, 0.32f, Envelope{0.02f, 0.15f, 0.6f, 0.12f}, 0.9f}));
  append(notes, game::synth::score(bass, Voice{bpm, Wave::Sine, 0.38f, Envelope{0.05f, 0.3f, 0.7f, 0.3f}, 0.95f}));
  append(notes, game::synth::score(pad, Voice{bpm, Wave::Sine, 0.14f, Envelope{0.6f, 0.5f, 0.8f, 0.5f}, 1.0f}));
  float seconds = game::synth::scoreSeconds(bass, bpm);
  return {seconds, std::move(notes)};
}

// A driving eighth-note bass, an off-beat hi-hat and a short lead riff.
Score gameplayMusic() {
  constexpr float bpm = 132;
  std::string bass, hat;
  for (const char* root : {"A2", "A2", "F2", "G2", "A2", "A2", "F2", "E2"}) {
    std::string high = std::string(root, 1) + "3";
    for (int i = 0; i < 4; ++i) bass += std::string(root) + ":0.5 " + high + ":0.5 ";
    for (int i = 0; i < 4; ++i) hat += "-:0.5 C6:0.5 ";
  }
  const char* lead =
      "E5:1.5 D5:0.5 C5:1 A4:1 E5:1.5 G5:0.5 E5:2 "
      "F5:1.5 E5:0.5 C5:1 A4:1 G4:1.5 B4:0.5 D5:2 "
      "E5:1.5 D5:0.5 C5:1 A4:1 E5:1.5 G5:0.5 A5:2 "
      "F5:1 E5:1 D5:1 C5:1 B4:2 E5:2";
  std::vector<Note> notes;
  append(notes, game::synth::score(bass, Voice{bpm, Wave::Square, 0.16f, Envelope{0.005f, 0.08f, 0.5f, 0.04f}, 0.8f}));
  append(notes, game::synth::score(hat, Voice{bpm, Wave::Noise, 0.08f, Envelope{0.002f, 0.04f, 0.0f, 0.02f}, 0.2f}));
  append(notes, game::synth::score(lead, Voice{bpm, Wave::Saw, 0.14f, Envelope{0.01f, 0.1f, 0.6f, 0.08f}, 0.85f}));
  float seconds = game::synth::scoreSeconds(bass, bpm);
  return {seconds, std::move(notes)};
}

// A short bright tick: a square blip over a sine body, both gone in 60 ms.
Score buttonClick() {
  std::vector<Note> notes{
      Note{0, 0.012f, 1760, 0.35f, Wave::Square, Envelope{0.001f, 0.01f, 0.0f, 0.01f}},
      Note{0, 0.03f, 880, 0.4f, Wave::Sine, Envelope{0.001f, 0.02f, 0.2f, 0.02f}},
  };
  float seconds = 0.06f;
  return {seconds, std::move(notes)};
}

// A rising major arpeggio ending on a held chord.
Score levelComplete() {
  Voice arp{150, Wave::Triangle, 0.4f, Envelope{0.005f, 0.08f, 0.6f, 0.1f}, 0.9f};
  std::vector<Note> notes = game::synth::score("C5:0.5 E5:0.5 G5:0.5 C6:2.5", arp);
  Voice chord{150, Wave::Sine, 0.2f, Envelope{0.02f, 0.3f, 0.6f, 0.4f}, 1.0f};
  for (const char* n : {"C4:2.5", "E4:2.5", "G4:2.5"}) append(notes, game::synth::score(n, chord, 0.6f));
  float seconds = 1.8f;
  return {seconds, std::move(notes)};
}

// Three falling notes, the last one sagging in pitch.
Score levelFail() {
  Voice fall{110, Wave::Saw, 0.22f, Envelope{0.01f, 0.1f, 0.7f, 0.15f}, 0.9f};
  std::vector<Note> notes = game::synth::score("G4:1 Eb4:1", fall);
  Note sag{1.1f,
           0.8f,
           game::synth::noteFrequency(game::synth::noteNumber("C4")),
           0.25f,
           Wave::Saw,
           Envelope{0.01f, 0.2f, 0.6f, 0.3f},
           game::synth::noteFrequency(game::synth::noteNumber("A3"))};
  notes.push_back(sag);
  float seconds = 2.3f;
  return {seconds, std::move(notes)};
}

// A fleeing bystander's cry: the pitch leaps up, then falls away with the
// breath (noise) under it. `low` sets the voice.
Score scream(float low) {
  const float high = low * 1.7f;
  std::vector<Note> notes{
      Note{0, 0.12f, low, 0.3f, Wave::Saw, Envelope{0.02f, 0.05f, 0.9f, 0.05f}, high},
      Note{0.12f, 0.55f, high, 0.3f, Wave::Saw, Envelope{0.005f, 0.2f, 0.7f, 0.25f}, low * 0.9f},
      Note{0.14f, 0.5f, high * 2, 0.12f, Wave::Triangle, Envelope{0.01f, 0.2f, 0.5f, 0.25f}, low * 1.8f},
      Note{0, 0.7f, 1000, 0.06f, Wave::Noise, Envelope{0.03f, 0.2f, 0.6f, 0.2f}},
  };
  float seconds = 1.0f;
  return {seconds, std::move(notes)};
}
Score screamMale() { return scream(260); }
Score screamFemale() { return scream(560); }

// A wet snap: a noise burst over a low thud that drops in pitch.
Score catchBite() {
  std::vector<Note> notes{
      Note{0, 0.05f, 2500, 0.35f, Wave::Noise, Envelope{0.002f, 0.05f, 0.2f, 0.06f}},
      Note{0, 0.12f, 180, 0.5f, Wave::Sine, Envelope{0.003f, 0.08f, 0.4f, 0.08f}, 70},
      Note{0.1f, 0.08f, 660, 0.18f, Wave::Triangle, Envelope{0.005f, 0.05f, 0.5f, 0.05f}, 880},
  };
  return {0.35f, std::move(notes)};
}

// A growl that breaks off: a rough low saw sliding down, then a short hiss.
Score kill() {
  std::vector<Note> notes{
      Note{0, 0.3f, 140, 0.35f, Wave::Saw, Envelope{0.01f, 0.1f, 0.7f, 0.1f}, 80},
      Note{0, 0.3f, 143, 0.2f, Wave::Square, Envelope{0.01f, 0.1f, 0.6f, 0.1f}, 82},
      Note{0.25f, 0.1f, 3000, 0.15f, Wave::Noise, Envelope{0.005f, 0.08f, 0.0f, 0.05f}},
  };
  return {0.55f, std::move(notes)};
}

// An explosion: a long noise roar over a falling boom.
Score wreck() {
  std::vector<Note> notes{
      Note{0, 0.5f, 1200, 0.5f, Wave::Noise, Envelope{0.003f, 0.3f, 0.3f, 0.4f}},
      Note{0, 0.4f, 90, 0.6f, Wave::Sine, Envelope{0.003f, 0.2f, 0.5f, 0.3f}, 35},
  };
  return {1.0f, std::move(notes)};
}

// One step towards a goal (a ring, a task): two bright rising notes.
Score goalStep() {
  Voice ding{200, Wave::Triangle, 0.35f, Envelope{0.003f, 0.08f, 0.4f, 0.15f}, 0.9f};
  std::vector<Note> notes = game::synth::score("E5:0.5 B5:1.5", ding);
  return {0.7f, std::move(notes)};
}

// Jaws that close on something: a hard click and a thump.
Score biteHit() {
  std::vector<Note> notes{
      Note{0, 0.02f, 1800, 0.4f, Wave::Square, Envelope{0.001f, 0.02f, 0.0f, 0.01f}},
      Note{0.01f, 0.08f, 220, 0.5f, Wave::Sine, Envelope{0.002f, 0.06f, 0.3f, 0.05f}, 90},
  };
  return {0.2f, std::move(notes)};
}

// Jaws that snap shut on air: a whoosh of air that swells and dies away,
// with a falling hum under it, and a light click as the jaws meet.
Score biteMiss() {
  std::vector<Note> notes{
      Note{0, 0.16f, 1000, 0.4f, Wave::Noise, Envelope{0.1f, 0.05f, 0.6f, 0.16f}},
      Note{0, 0.2f, 520, 0.18f, Wave::Sine, Envelope{0.08f, 0.06f, 0.5f, 0.14f}, 160},
      Note{0.2f, 0.015f, 2400, 0.15f, Wave::Triangle, Envelope{0.001f, 0.015f, 0.0f, 0.01f}},
  };
  return {0.45f, std::move(notes)};
}

// The animal yelps: a short high cry that falls.
Score hurt() {
  std::vector<Note> notes{
      Note{0, 0.18f, 900, 0.3f, Wave::Saw, Envelope{0.005f, 0.08f, 0.6f, 0.08f}, 450},
      Note{0, 0.06f, 2000, 0.12f, Wave::Noise, Envelope{0.002f, 0.04f, 0.0f, 0.02f}},
  };
  return {0.3f, std::move(notes)};
}

// Back on its feet: a quick rising sweep ending on a bright chime.
Score revive() {
  Voice chime{180, Wave::Triangle, 0.3f, Envelope{0.005f, 0.1f, 0.5f, 0.2f}, 0.9f};
  std::vector<Note> notes = game::synth::score("G4:0.5 C5:0.5 E5:0.5 G5:1.5", chime);
  notes.push_back(Note{0, 0.3f, 300, 0.15f, Wave::Sine, Envelope{0.05f, 0.1f, 0.8f, 0.1f}, 1200});
  return {1.2f, std::move(notes)};
}

// Into the water: a wide noise burst that washes away over a deep plop
// falling in pitch, and a few bright drops after it.
Score splash() {
  std::vector<Note> notes{
      Note{0, 0.25f, 1000, 0.45f, Wave::Noise, Envelope{0.005f, 0.15f, 0.35f, 0.35f}},
      Note{0, 0.15f, 260, 0.45f, Wave::Sine, Envelope{0.003f, 0.08f, 0.4f, 0.1f}, 90},
      Note{0.22f, 0.04f, 1400, 0.12f, Wave::Sine, Envelope{0.002f, 0.03f, 0.0f, 0.04f}, 1900},
      Note{0.34f, 0.04f, 1100, 0.1f, Wave::Sine, Envelope{0.002f, 0.03f, 0.0f, 0.04f}, 1600},
  };
  return {0.8f, std::move(notes)};
}

struct Maker {
  std::string_view name;
  Score (*score)();
};
constexpr Maker kMakers[] = {
    {kMenuMusic, menuMusic},
    {kGameplayMusic, gameplayMusic},
    {kButtonClick, buttonClick},
    {kLevelComplete, levelComplete},
    {kLevelFail, levelFail},
    {kScreamMale, screamMale},
    {kScreamFemale, screamFemale},
    {kCatch, catchBite},
    {kKill, kill},
    {kWreck, wreck},
    {kStep, goalStep},
    {kBiteHit, biteHit},
    {kBiteMiss, biteMiss},
    {kHurt, hurt},
    {kRevive, revive},
    {kSplash, splash},
};

}  // namespace

std::vector<std::string_view> clipNames() {
  std::vector<std::string_view> names;
  for (const Maker& m : kMakers) names.push_back(m.name);
  return names;
}

engine::AudioClip synthesizeClip(std::string_view name) {
  for (const Maker& m : kMakers)
    if (m.name == name) {
      Score score = m.score();
      return {std::string(name), score.seconds, kSampleRate,
              game::synth::render(score.notes, score.seconds, kSampleRate)};
    }
  engine::AudioClip unknown;
  unknown.name = std::string(name);
  return unknown;
}

void addGameClips(engine::AudioSystem& audio) {
  // Rendered once per process, when first heard: every world (and every
  // test) shares the same samples, and a run without sound renders none.
  struct Made {
    engine::AudioClip clip;  // name, length and rate
    std::shared_ptr<engine::ClipSamples> samples;
  };
  static const std::vector<Made> made = [] {
    std::vector<Made> clips;
    for (const Maker& m : kMakers) {
      const float seconds = m.score().seconds;
      clips.push_back(
          {engine::AudioClip{std::string(m.name), seconds, kSampleRate, {}},
           std::make_shared<engine::ClipSamples>([name = m.name] { return synthesizeClip(name).samples; })});
    }
    return clips;
  }();
  for (const Made& m : made)
    if (!audio.clip(m.clip.name)) audio.addClip(m.clip, m.samples);
}

}  // namespace game::audio
