/*
 * Turns text scores into notes, and notes into audio samples. score() splits a line into tokens,
 * places them one after another in time and gives each note the voice's settings; render() mixes
 * the notes, multiplying an oscillator by an envelope sample by sample. Nothing is kept between
 * calls and the noise seed is fixed, so equal input renders equal samples.
 */
#include "audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace game::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

// Equal temperament around note 69 = 440 Hz: twelve steps up double it, so 81 gives 880.
float noteFrequency(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

// Accepts a letter A to G, an optional # or b, and one octave digit 0 to 8; anything else gives
// -1, which score() treats as a rest. "Eb4" is (4 + 1) * 12 + 4 - 1 = 63.
int noteNumber(std::string_view name) {
  if (name.size() < 2) return -1;
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = name[0];
  if (letter < 'A' || letter > 'G') return -1;
  int semitone = kSemitone[letter - 'A'];
  size_t at = 1;
  if (name[at] == '#')
    semitone += 1, ++at;
  else if (name[at] == 'b')
    semitone -= 1, ++at;
  // The length test comes first, so "A#" without an octave is refused before name[2] is read.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return -1;
  int octave = name[at] - '0';
  return (octave + 1) * 12 + semitone;
}

float envelopeAt(const Envelope& e, float t, float length) {
  if (t < 0) return 0;
  auto held = [&](float u) {
    if (u < e.attack) return e.attack > 0 ? u / e.attack : 1.0f;
    u -= e.attack;
    if (u < e.decay) return 1.0f - (1.0f - e.sustain) * (u / e.decay);
    return e.sustain;
  };
  if (t < length) return held(t);
  float r = t - length;
  if (r >= e.release) return 0;
  // The release fades from the level reached at `length`, not from sustain: a 0.05 s note with a
  // 0.1 s attack starts its release at 0.5, without a jump.
  return held(length) * (1.0f - r / e.release);
}

float oscillator(Wave wave, double phase, unsigned& noiseState) {
  double f = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return float(std::sin(kTwoPi * f));
    case Wave::Square:
      return f < 0.5 ? 1.0f : -1.0f;
    case Wave::Triangle:
      return float(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
    case Wave::Saw:
      return float(2 * f - 1);
    case Wave::Noise:
      noiseState = noiseState * 1664525u + 1013904223u;  // LCG: the same hiss every run
      return float(noiseState >> 8) / float(1u << 23) - 1.0f;
  }
  return 0;
}

std::vector<float> render(const std::vector<Note>& notes, float seconds, int sampleRate) {
  size_t total = seconds > 0 && sampleRate > 0 ? size_t(double(seconds) * sampleRate) : 0;
  std::vector<float> mix(total, 0.0f);
  unsigned noise = 0x2545F491u;
  for (const Note& n : notes) {
    size_t first = size_t(std::max(0.0, double(n.start) * sampleRate));
    // The release rings on after the note's length, but a tail beyond the clip's end is cut.
    size_t last = std::min(total, size_t(double(n.start + n.length + n.envelope.release) * sampleRate) + 1);
    double phase = 0;
    for (size_t i = first; i < last; ++i) {
      float t = float(double(i) / sampleRate) - n.start;
      float freq = n.frequency;
      if (n.slideTo > 0 && n.length > 0) freq += (n.slideTo - n.frequency) * std::clamp(t / n.length, 0.0f, 1.0f);
      // Summing the phase from each sample's own frequency lets a slide bend the pitch without
      // breaks in the wave.
      phase += double(freq) / sampleRate;
      mix[i] += n.gain * envelopeAt(n.envelope, t, n.length) * oscillator(n.wave, phase, noise);
    }
  }
  // tanh keeps chords from clipping harshly and bounds every sample.
  for (float& s : mix) s = std::tanh(s);
  return mix;
}

}  // namespace game::synth

namespace game::synth {

namespace {

struct Token {
  std::string_view note;
  float beats = 0;
};

// Splits "A4:1 C5:0.5" into tokens; a token without a readable beat count has 0 beats.
std::vector<Token> tokens(std::string_view line) {
  std::vector<Token> out;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    std::string_view word = line.substr(at, end - at);
    at = end;
    if (word.empty()) continue;
    Token t;
    size_t colon = word.find(':');
    t.note = word.substr(0, colon);
    if (colon != std::string_view::npos) {
      std::string beats(word.substr(colon + 1));
      char* stop = nullptr;
      float b = std::strtof(beats.c_str(), &stop);
      if (stop && *stop == '\0' && b > 0 && b < 1000) t.beats = b;
    }
    out.push_back(t);
  }
  return out;
}

}  // namespace

std::vector<Note> score(std::string_view line, const Voice& voice, float startSeconds) {
  std::vector<Note> notes;
  float beatSeconds = 60.0f / voice.bpm;
  float t = startSeconds;
  for (const Token& tok : tokens(line)) {
    float seconds = tok.beats * beatSeconds;
    int midi = noteNumber(tok.note);
    if (midi >= 0 && seconds > 0) {
      Note n;
      n.start = t;
      n.length = seconds * voice.legato;
      n.frequency = noteFrequency(midi);
      n.gain = voice.gain;
      n.wave = voice.wave;
      n.envelope = voice.envelope;
      notes.push_back(n);
    }
    // Time moves on by the full beats even for a rest; legato shortens only the sound. At 96 bpm
    // and legato 0.9, one beat sounds for 0.5625 s of its 0.625 s slot.
    t += seconds;
  }
  return notes;
}

// Counts rests too, but not the last note's release: 32 beats at 96 bpm give 20 s.
float scoreSeconds(std::string_view line, float bpm) {
  float beats = 0;
  for (const Token& tok : tokens(line)) beats += tok.beats;
  return beats * 60.0f / bpm;
}

}  // namespace game::synth
