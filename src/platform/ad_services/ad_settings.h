#pragma once
// How the simulated advert services behave: one behaviour per service.
//
//   File      ads.json in the data directory (kAdSettingsFileName), e.g.
//               { "interstitial": { "fillRate": 1, "loadDelaySeconds": 1, "showSeconds": 3 },
//                 "video":        { "fillRate": 0.5, "outcome": "skipped" },
//                 "network":      { "loadDelaySeconds": 0 } }
//             Keys left out keep their defaults; unknown keys are errors.
//   One key   "video.fillRate=0.5" (command line, automation script), see applyAdSetting.
//
// Times are real seconds: an advert runs on the phone's clock, so a paused
// game (tiny time scale) does not stretch it.
// Out-of-range values (fill rate outside 0..1, negative times) are rejected
// with a message naming the key; a rejected file or value changes nothing.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ad_services/ad_services.h"
#include "platform/base/status.h"

namespace engine {

/// File name of the advert settings inside the data directory.
inline constexpr std::string_view kAdSettingsFileName = "ads.json";

/// Behaviour of one simulated service.
struct AdBehaviour {
  /// Share of loads that get an ad, 0..1. Fills are spread evenly rather than
  /// drawn at random (0.5 fills every second load), so runs repeat exactly.
  float fillRate = 1;
  /// Real seconds from a load request to its result.
  float loadDelaySeconds = 1;
  /// Real seconds a shown ad stays on screen before it ends by itself.
  float showSeconds = 3;
  /// How a shown video ends when nobody closes it (videos only).
  VideoOutcome outcome = VideoOutcome::Finished;
};

struct AdSettings {
  AdBehaviour interstitial;
  AdBehaviour video;
  AdBehaviour network;
};

/// Ok when every value is in range, else one line naming the first bad key.
Status validate(const AdSettings& settings);

/// Reads settings from JSON text over `base` (missing keys keep base's values).
/// An error when the text is malformed or a value is bad.
Result<AdSettings> parseAdSettings(std::string_view jsonText, const AdSettings& base);

/// Reads a settings file; the error names the file.
Result<AdSettings> readAdSettingsFile(const std::filesystem::path& file, const AdSettings& base);

/// Applies one "service.key=value" assignment (service: interstitial, video,
/// network; key: fillRate, loadDelaySeconds, showSeconds, outcome). A bad
/// assignment gives an error and leaves `settings` unchanged.
Status applyAdSetting(AdSettings& settings, std::string_view assignment);

}  // namespace engine
