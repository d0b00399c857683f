// Particle effects as a function of their age.
#include <gtest/gtest.h>

#include "platform/scene_view/particle_field.h"

namespace engine {
namespace {

// Samples an effect at one moment and checks the particles that come back. Nothing is stepped from
// frame to frame, so each call stands alone and ages can be asked for in any order. The origin is
// fixed at {1, 2, 3} and the seed defaults to 7, which lets tests compare two calls directly.
std::vector<Particle> at(const char* effect, float age, bool looping = false, float duration = 1, uint32_t seed = 7) {
  std::vector<Particle> out;
  sampleParticles(effect, {1, 2, 3}, age, duration, looping, seed, out);
  return out;
}

TEST(ParticleField, TheSameAgeGivesTheSamePicture) {
  std::vector<Particle> a = at("explosion", 0.3f), b = at("explosion", 0.3f);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
  std::vector<Particle> other = at("explosion", 0.3f, false, 1, 8);
  ASSERT_FALSE(other.empty());
  EXPECT_NE(other[0].position, a[0].position);  // another seed, another spray
}

TEST(ParticleField, BurstsDieOutAndStreamsLastWhileTheyPlay) {
  for (const char* burst : {"blood", "explosion", "splash"}) {
    EXPECT_EQ(at(burst, 0).size(), size_t(particleStyle(burst).count)) << burst;
    EXPECT_TRUE(at(burst, particleStyle(burst).lifetime + 0.01f).empty()) << burst;
  }
  EXPECT_FALSE(at("fire", 30, /*looping=*/true).empty());
  // At age 30 a fire lasting 2 seconds is long out, and at 1.5 it still burns; the looping one
  // above outlives its duration.
  EXPECT_TRUE(at("fire", 30, /*looping=*/false, /*duration=*/2).empty());
  EXPECT_FALSE(at("fire", 1.5f, /*looping=*/false, /*duration=*/2).empty());
}

TEST(ParticleField, EffectsLookTheirPart) {
  // Blood falls, fire rises, both start at the effect's origin.
  auto meanY = [](const std::vector<Particle>& ps) {
    float y = 0;
    for (const Particle& p : ps) y += p.position.y;
    return y / float(ps.size());
  };
  // The origin's y is 2, so a mean below it means falling and one above it rising.
  EXPECT_LT(meanY(at("blood", 0.8f)), 2);
  EXPECT_GT(meanY(at("fire", 3, true)), 2);
  EXPECT_TRUE(at("fire", 1, true).front().additive);
  EXPECT_FALSE(at("blood", 0.1f).front().additive);
  EXPECT_EQ(particleStyle("confetti").name, "puff");
  for (const Particle& p : at("blood", 0)) EXPECT_EQ(p.position, (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace engine
