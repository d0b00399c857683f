// Walking into water splashes, seen and heard, in both level kinds; in a
// scripted hunt the sea also loses the hunt, and says so at once.
#include "cosmetic/water_splash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "audio/game_clips.h"
#include "platform/audio.h"
#include "platform/components/render_model.h"
#include "support/played_level.h"

namespace {

bool heard(engine::World& w, size_t since, std::string_view clip) {
  const auto& shots = w.audio().oneShots();
  return std::any_of(shots.begin() + long(since), shots.end(), [&](const auto& s) { return s.clip == clip; });
}

TEST(WaterSplash, WadingIntoTheSeaSplashesWithItsSound) {
  struct Case {
    LevelKind kind;
    int level;
    engine::Vec3 inTheSea;
  };
  // Level 1's beach meets the sea at z = -50; scripted level 2's sea starts at z = 80.
  const Case cases[] = {{LevelKind::FirstFlow, 1, {-40, 0, -60}}, {LevelKind::Scripted, 2, {0, 0, 100}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(levelName(c.kind, c.level));
    PlayedLevel level(c.kind, c.level);
    game::audio::addGameClips(level.w.audio());
    level.play(3);
    engine::GameObject* animal = level.animal();
    ASSERT_NE(animal, nullptr);
    auto* splash = animal->getComponent<WaterSplash>();
    ASSERT_NE(splash, nullptr) << "the animal splashes";
    ASSERT_NE(splash->splash.get(), nullptr) << "with a burst of its own";
    EXPECT_EQ(splash->splashes(), 0) << "no splash on dry land";
    size_t sounds = level.w.audio().oneShots().size();

    animal->transform().setPosition(c.inTheSea);
    level.play(0.1);
    EXPECT_EQ(splash->splashes(), 1);
    EXPECT_TRUE(splash->splash->isPlaying()) << "the splash is seen";
    EXPECT_TRUE(heard(level.w, sounds, game::audio::kSplash)) << "and heard";
    EXPECT_NE(level.w.audio().clip(game::audio::kSplash), nullptr) << "the game makes the clip";
    if (c.kind == LevelKind::Scripted) {
      engine::GameObject* reason = level.w.findByPath("HUD/LossReason");
      ASSERT_NE(reason, nullptr);
      EXPECT_TRUE(reason->activeInHierarchy()) << "the lost hunt says why at once";
      EXPECT_EQ(reason->getComponent<engine::Text>()->text, "You fell into the sea");
    }
  }
}

}  // namespace
