#pragma once
// The player's settings, kept between runs beside window.json and
// bindings.json, and changed on the game's settings screen.
//
//   File      settings.json in the data directory:
//               { "version": 1, "musicVolume": 1.0, "effectsVolume": 1.0,
//                 "touchControls": "automatic", "touchSize": 1.0,
//                 "pictureQuality": "automatic" }
//             volumes 0 to 1; touchControls "automatic" (shown after the
//             first touch), "on" or "off"; touchSize kMinTouchSize to
//             kMaxTouchSize (a share of the controls' usual size);
//             pictureQuality "automatic", "full", "balanced" or "fast".
//             Settings left out keep their defaults. A file that is not
//             valid JSON, names an unknown setting or holds a value of the
//             wrong kind or out of range is rejected whole: one log line,
//             the defaults are used, and the file stays as it is until the
//             player changes a setting.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace engine {

inline constexpr std::string_view kPlayerSettingsFileName = "settings.json";

inline constexpr float kMinTouchSize = 0.75f, kMaxTouchSize = 1.5f;

enum class TouchControlsMode { Automatic, On, Off };
enum class PictureQuality { Automatic, Full, Balanced, Fast };

struct PlayerSettings {
  float musicVolume = 1;
  float effectsVolume = 1;
  TouchControlsMode touchControls = TouchControlsMode::Automatic;
  float touchSize = 1;
  PictureQuality pictureQuality = PictureQuality::Automatic;

  bool operator==(const PlayerSettings&) const = default;

  /// The settings as settings.json holds them.
  std::string toJson() const;
  /// Settings from settings.json text, or the reason they are refused.
  static Result<PlayerSettings> parse(std::string_view text);
};

/// Names of the choices, as the file and the settings screen spell them.
std::string_view nameOf(TouchControlsMode mode);
std::string_view nameOf(PictureQuality quality);
/// Every choice, in the order the settings screen steps through them.
std::span<const TouchControlsMode> touchControlsModes();
std::span<const PictureQuality> pictureQualities();
/// The render scale a quality asks for: 0 for automatic (the renderer picks).
float renderScaleOf(PictureQuality quality);

/// The settings in `file`; the defaults when it is missing or rejected (then logged once).
PlayerSettings loadPlayerSettings(const std::filesystem::path& file);
/// Writes `settings` to `file` atomically.
Status savePlayerSettings(const std::filesystem::path& file, const PlayerSettings& settings);

}  // namespace engine
