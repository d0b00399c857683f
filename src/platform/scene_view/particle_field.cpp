/*
 * Computes an effect's particles directly from its age, with nothing kept between calls.
 * sampleParticles looks up the style, derives each particle's birth, direction and speed from
 * hashes of the seed and its index, and appends those still alive to the caller's list. Changing a
 * hash key therefore changes the look of existing effects.
 */
#include "platform/scene_view/particle_field.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr ParticleStyle kStyles[] = {
    {"blood", 40, 0.9f, 3.2f, 0.7f, 9.8f, 0.14f, 0.06f, {0.62f, 0.02f, 0.02f, 1}, {0.35f, 0, 0, 0.6f}, false, false},
    {"explosion",
     40,
     1.2f,
     5.0f,
     1.0f,
     -1.0f,
     0.35f,
     0.9f,
     {1.0f, 0.55f, 0.12f, 0.55f},
     {0.5f, 0.12f, 0.02f, 0},
     false,
     true},
    {"fire", 45, 0.9f, 1.4f, 0.25f, -2.5f, 0.45f, 0.1f, {1.0f, 0.6f, 0.1f, 0.95f}, {0.9f, 0.15f, 0.02f, 0}, true, true},
    {"splash",
     45,
     0.8f,
     3.5f,
     0.45f,
     9.8f,
     0.14f,
     0.08f,
     {0.95f, 0.98f, 1.0f, 0.95f},
     {0.5f, 0.75f, 1.0f, 0.2f},
     false,
     false},
    {"swim",
     30,
     0.7f,
     2.2f,
     0.5f,
     9.8f,
     0.12f,
     0.06f,
     {0.95f, 0.98f, 1.0f, 0.9f},
     {0.5f, 0.75f, 1.0f, 0.2f},
     true,
     false},
    {"smoke", 30, 2.5f, 0.8f, 0.3f, -0.6f, 0.4f, 1.4f, {0.5f, 0.5f, 0.5f, 0.6f}, {0.7f, 0.7f, 0.7f, 0}, true, false},
};
constexpr ParticleStyle kPuff = {"puff",          20,           0.8f,  1.5f, 1.0f, 0, 0.2f, 0.5f,
                                 {1, 1, 1, 0.8f}, {1, 1, 1, 0}, false, false};

/// Repeatable pseudo-random number in 0..1 from two integers.
float hash01(uint32_t a, uint32_t b) {
  // Unsigned multiplication wraps by definition, so the result is the same on every platform. Only
  // 24 bits are kept below because a float holds them exactly; both 0 and 1 can occur.
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15, h *= 0x2C1B3C6Du, h ^= h >> 12, h *= 0x297A2D39u, h ^= h >> 15;
  return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// The returned reference points to a constant table, so it stays valid for the whole run.
const ParticleStyle& particleStyle(std::string_view effect) {
  for (const ParticleStyle& s : kStyles)
    if (s.name == effect) return s;
  return kPuff;
}

void sampleParticles(std::string_view effect, Vec3 origin, float age, float duration, bool looping, uint32_t seed,
                     std::vector<Particle>& out) {
  const ParticleStyle& s = particleStyle(effect);
  if (age < 0) return;
  // A looping burst bursts again every cycle.
  if (looping && !s.stream) age = std::fmod(age, std::max(duration, s.lifetime));
  for (int i = 0; i < s.count; ++i) {
    float life = s.lifetime * (0.6f + 0.4f * hash01(seed, uint32_t(i) * 7 + 1));
    // Streams give each particle a slot in a repeating cycle; a new life
    // starts every cycle while the effect still emits.
    float born = 0;
    uint32_t generation = 0;
    if (s.stream) {
      // Births are spread evenly over one lifetime: fire has 45 particles in 0.9 s, so one starts
      // every 0.02 s.
      float offset = s.lifetime * float(i) / float(s.count);
      if (age < offset) continue;
      // For fire, particle 10 has offset 0.2; at age 1.5 it is in generation 1, born at 1.1 and
      // 0.4 s old.
      generation = uint32_t((age - offset) / s.lifetime);
      born = offset + float(generation) * s.lifetime;
      // Only new births stop after the duration; particles born earlier still finish their lives.
      if (!looping && born > duration) continue;
    }
    float t = age - born;
    if (t > life) continue;
    // The generation is part of the key, so a reborn particle takes a new direction and speed.
    uint32_t key = uint32_t(i) * 131 + generation * 7919;
    float yaw = 2 * kPi * hash01(seed, key + 2);
    // Spreading the cosine evenly, not the angle, avoids crowding around the vertical. Spread 0
    // gives a tilt of 0, spread 1 up to 90 degrees.
    float tilt = std::acos(1 - s.spread * hash01(seed, key + 3));  // from straight up
    Vec3 dir{std::sin(tilt) * std::cos(yaw), std::cos(tilt), std::sin(tilt) * std::sin(yaw)};
    float speed = s.speed * (0.5f + 0.5f * hash01(seed, key + 4));
    Vec3 p = origin + dir * (speed * t) + Vec3{0, -0.5f * s.gravity * t * t, 0};
    float k = t / life;
    out.push_back({p, s.size0 + (s.size1 - s.size0) * k, mix(s.color0, s.color1, k), s.additive});
  }
}

}  // namespace engine
