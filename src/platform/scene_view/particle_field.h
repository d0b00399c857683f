#pragma once
// Particle effects without stored state: the particles of an effect are a
// function of its age, so the same age always gives the same picture (steady
// screenshots) and nothing needs updating per frame.
//
//   effect      look                                       kind
//   blood       dark red droplets thrown up and falling    burst
//   explosion   orange fireball, then grey smoke           burst
//   fire        flames rising and fading                   stream
//   splash      white and blue droplets (also "swim")      burst, or stream when looping
//   smoke       grey puffs drifting up                     stream
// Unknown names draw as a small white puff.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace engine {

struct ParticleStyle {
  std::string_view name;
  int count;           // particles alive at once (burst: in total)
  float lifetime;      // seconds one particle lives
  float speed;         // initial speed
  float spread;        // 0 = straight up .. 1 = every direction
  float gravity;       // downward acceleration (negative rises)
  float size0, size1;  // size at birth and at death
  Color color0, color1;
  bool stream;    // keeps emitting while it plays
  bool additive;  // glows (fire) instead of covering (smoke, blood)
};

struct Particle {
  Vec3 position;
  float size;
  Color color;
  bool additive;
};

/// Style of an effect name.
const ParticleStyle& particleStyle(std::string_view effect);

/// Appends the particles of `effect` `age` seconds after it started at
/// `origin`. A stream emits while age < `duration` (always when `looping`);
/// a looping burst bursts again every max(duration, lifetime) seconds;
/// `seed` keeps neighbouring effects from looking identical.
void sampleParticles(std::string_view effect, Vec3 origin, float age, float duration, bool looping, uint32_t seed,
                     std::vector<Particle>& out);

}  // namespace engine
