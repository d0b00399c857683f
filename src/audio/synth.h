#pragma once
// A small additive synthesizer for the game's own sounds: oscillators, an
// attack-decay-sustain-release envelope and a note list rendered to mono
// samples. Everything is deterministic, so a clip is the same on every run.
#include <string_view>
#include <vector>

namespace game::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Times in seconds; `sustain` is the level held after the decay (0..1).
struct Envelope {
  float attack = 0.01f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
};

/// One sounded note. `slideTo` > 0 glides the pitch linearly to that frequency.
struct Note {
  float start = 0;   // seconds from the clip's start
  float length = 0;  // seconds held before the release
  float frequency = 440;
  float gain = 0.5f;
  Wave wave = Wave::Sine;
  Envelope envelope;
  float slideTo = 0;
};

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float noteFrequency(int midi);
/// MIDI number of a note name such as "A4", "C#5" or "Eb3"; -1 when it is not one.
int noteNumber(std::string_view name);

/// Envelope gain `t` seconds into a note held for `length` seconds (0 after the release).
float envelopeAt(const Envelope& e, float t, float length);
/// One oscillator sample at phase `phase` (cycles, any value); noise uses `noiseState`.
float oscillator(Wave wave, double phase, unsigned& noiseState);

/// How a score line is played.
struct Voice {
  float bpm = 120;
  Wave wave = Wave::Sine;
  float gain = 0.3f;
  Envelope envelope;
  float legato = 0.9f;  // share of each note's beats that it is held
};

/// Notes of a score line such as "A4:1 C5:0.5 -:1" (note name, colon, beats;
/// "-" is a rest) played by `voice` from `startSeconds`. Tokens that are not
/// notes are skipped, keeping their beats when those can be read.
std::vector<Note> score(std::string_view line, const Voice& voice, float startSeconds = 0);
/// Length in seconds of a score line at `bpm`.
float scoreSeconds(std::string_view line, float bpm);

/// Renders the notes into `seconds` of mono samples at `sampleRate`. The mix is
/// passed through a soft limiter, so every sample lies within -1..1.
std::vector<float> render(const std::vector<Note>& notes, float seconds, int sampleRate);

}  // namespace game::synth
