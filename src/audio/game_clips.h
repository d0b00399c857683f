#pragma once
// The game's music, interface sounds and screams, made by our own synthesizer
// (see synth.h); scene files name them by these names. Every world has them
// from its boot, their samples rendered when first heard (see ClipSamples).
#include <string_view>
#include <vector>

#include "platform/audio.h"

namespace game::audio {

inline constexpr std::string_view kMenuMusic = "menu_music";
inline constexpr std::string_view kGameplayMusic = "gameplay_music";
inline constexpr std::string_view kButtonClick = "button_click";
inline constexpr std::string_view kLevelComplete = "level_complete";
inline constexpr std::string_view kLevelFail = "level_fail";
inline constexpr std::string_view kScreamMale = "scream_male";
inline constexpr std::string_view kScreamFemale = "scream_female";
// Level events (see cosmetic/event_feedback.h).
inline constexpr std::string_view kCatch = "catch";
inline constexpr std::string_view kKill = "kill";
inline constexpr std::string_view kWreck = "wreck";
inline constexpr std::string_view kStep = "goal_step";
inline constexpr std::string_view kBiteHit = "bite_hit";
inline constexpr std::string_view kBiteMiss = "bite_miss";
inline constexpr std::string_view kHurt = "hurt";
inline constexpr std::string_view kRevive = "revive";
// The animal going into water (cosmetic/water_splash.h).
inline constexpr std::string_view kSplash = "splash";

/// Names of every clip this module makes.
std::vector<std::string_view> clipNames();
/// Synthesizes one clip by name; an unknown name gives an empty clip with that name.
engine::AudioClip synthesizeClip(std::string_view name);
/// Adds to `audio` every game clip it does not hold yet (a clip set up
/// elsewhere under the same name is kept); their samples are made on first need.
void addGameClips(engine::AudioSystem& audio);

}  // namespace game::audio
