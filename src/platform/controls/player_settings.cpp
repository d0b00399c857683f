/*
 * Turns the player's settings into JSON text and back, and maps each choice to its name and render
 * scale. Parsing starts from default settings, and a reader for each field overwrites its value
 * only when the entry is present and acceptable. nameOf serves both directions, so readChoice
 * compares against the same spelling that toJson writes.
 */
#include "platform/controls/player_settings.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/storage/json_text.h"
#include "platform/storage/settings_file.h"

namespace engine {

namespace {

constexpr size_t kMaxPlayerSettingsBytes = 16 * 1024;

// A new enum value needs an entry here, or parse refuses its name, and its own case in nameOf, or
// it is saved as "automatic".
constexpr TouchControlsMode kTouchModes[] = {TouchControlsMode::Automatic, TouchControlsMode::On,
                                             TouchControlsMode::Off};
constexpr PictureQuality kQualities[] = {PictureQuality::Automatic, PictureQuality::Full, PictureQuality::Balanced,
                                         PictureQuality::Fast};

// %g drops trailing zeros, so limits read "0.75 to 1.5" in a message.
std::string decimal(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(v));
  return text;
}

// An absent key counts as success and leaves `into` alone, which is how defaults survive. Both
// limits are allowed: a touchSize of 1.5 passes, 1.6 does not. The range is tested before
// narrowing to float, so a value just above a limit cannot round down into it.
Status readShare(const nlohmann::json& doc, const char* key, float low, float high, float& into) {
  if (!doc.contains(key)) return {};
  const nlohmann::json& v = doc[key];
  if (!v.is_number()) return Error{std::string(key) + " must be a number"};
  double n = v.get<double>();
  if (!std::isfinite(n) || n < low || n > high)
    return Error{std::string(key) + " must be " + decimal(low) + " to " + decimal(high) + ", not " + decimal(float(n))};
  into = float(n);
  return {};
}

template <class Choice>
Status readChoice(const nlohmann::json& doc, const char* key, std::span<const Choice> choices, Choice& into) {
  if (!doc.contains(key)) return {};
  const nlohmann::json& v = doc[key];
  // A value that is not a string skips the search and ends in the same error as an unknown name.
  if (v.is_string())
    for (Choice c : choices)
      if (nameOf(c) == v.get<std::string>()) {
        into = c;
        return {};
      }
  std::string allowed;
  for (Choice c : choices) allowed += (allowed.empty() ? "" : ", ") + std::string(nameOf(c));
  return Error{std::string(key) + " must be one of " + allowed + ", not " + quotedExcerpt(v.dump())};
}

}  // namespace

std::string_view nameOf(TouchControlsMode mode) {
  switch (mode) {
    case TouchControlsMode::On:
      return "on";
    case TouchControlsMode::Off:
      return "off";
    default:
      return "automatic";
  }
}

std::string_view nameOf(PictureQuality quality) {
  switch (quality) {
    case PictureQuality::Full:
      return "full";
    case PictureQuality::Balanced:
      return "balanced";
    case PictureQuality::Fast:
      return "fast";
    default:
      return "automatic";
  }
}

std::span<const TouchControlsMode> touchControlsModes() { return kTouchModes; }
std::span<const PictureQuality> pictureQualities() { return kQualities; }

// The 0 is a marker, not a scale to draw at; applyPictureQuality handles Automatic before it would
// ask for a number.
float renderScaleOf(PictureQuality quality) {
  switch (quality) {
    case PictureQuality::Full:
      return 1;
    case PictureQuality::Balanced:
      return 0.75f;
    case PictureQuality::Fast:
      return 0.5f;
    default:
      return 0;
  }
}

std::string PlayerSettings::toJson() const {
  nlohmann::ordered_json doc;
  doc["version"] = 1;
  // Written at two decimals, so the file reads as the screen shows it.
  auto share = [](float v) { return std::round(double(v) * 100) / 100; };
  // Rounding also hides float error: 0.7f widens to about 0.69999999, becomes 70 after scaling and
  // is stored as 0.7. The range limits are whole hundredths, so a valid value stays valid.
  doc["musicVolume"] = share(musicVolume);
  doc["effectsVolume"] = share(effectsVolume);
  doc["touchControls"] = std::string(nameOf(touchControls));
  doc["touchSize"] = share(touchSize);
  doc["pictureQuality"] = std::string(nameOf(pictureQuality));
  return doc.dump(2) + "\n";
}

Result<PlayerSettings> PlayerSettings::parse(std::string_view text) {
  Result<nlohmann::json> parsed = parseSettingsObject(
      text, {"version", "musicVolume", "effectsVolume", "touchControls", "touchSize", "pictureQuality"});
  if (!parsed) return Error{parsed.error()};
  const nlohmann::json& doc = *parsed;
  PlayerSettings s;
  // All the readers run, left to right, while this list is built; the loop then returns the
  // earliest error, and the partly filled `s` is dropped.
  for (const Status& e :
       {readShare(doc, "musicVolume", 0, 1, s.musicVolume), readShare(doc, "effectsVolume", 0, 1, s.effectsVolume),
        readChoice(doc, "touchControls", touchControlsModes(), s.touchControls),
        readShare(doc, "touchSize", kMinTouchSize, kMaxTouchSize, s.touchSize),
        readChoice(doc, "pictureQuality", pictureQualities(), s.pictureQuality)})
    if (!e) return Error{e.error()};
  return s;
}

PlayerSettings loadPlayerSettings(const std::filesystem::path& file) {
  return loadSettingsFile(file, "settings", kMaxPlayerSettingsBytes, PlayerSettings{});
}

Status savePlayerSettings(const std::filesystem::path& file, const PlayerSettings& settings) {
  return saveSettingsText(file, settings.toJson());
}

}  // namespace engine
