/*
 * Turns text into AdSettings, either from a whole JSON document or from a single service.key=value
 * assignment. Both routes find the service through one table, write each value with setKey and
 * finish with validate over the complete set. They work on a copy, so an error part way through
 * leaves the caller's settings as they were. Errors travel back as text for the caller to report.
 */
#include "platform/ad_services/ad_settings.h"

#include "platform/compat/charconv.h"
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/storage/json_text.h"
#include "platform/storage/settings_file.h"

namespace engine {
namespace {

using Json = nlohmann::json;

struct ServiceName {
  std::string_view name;
  AdBehaviour AdSettings::*member;
};
// Lookup and validation both walk this table, so its order decides which service is reported first
// when several are out of range. The error texts spell the names out separately and must be kept
// in step.
constexpr ServiceName kServices[] = {
    {"interstitial", &AdSettings::interstitial},
    {"video", &AdSettings::video},
    {"network", &AdSettings::network},
};

// Used only in messages; the keys really accepted are the ones setKey compares against.
constexpr std::string_view kKeys = "fillRate, loadDelaySeconds, showSeconds, outcome";

// Gives a pointer to member, so the same lookup works on whichever AdSettings copy the caller is
// filling. Names match exactly, case included; an unknown one gives null, which callers must test
// before use.
AdBehaviour AdSettings::*serviceMember(std::string_view name) {
  for (const ServiceName& s : kServices)
    if (s.name == name) return s.member;
  return nullptr;
}

Status checkBehaviour(std::string_view service, const AdBehaviour& b) {
  auto bad = [&](std::string_view key, float v, std::string_view range) {
    std::ostringstream out;
    out << "ad settings: " << service << '.' << key << " = " << v << " is out of range (" << range << ")";
    return Error{out.str()};
  };
  // The finite test comes first because NaN compares false against both bounds and would otherwise
  // pass. Both ends are allowed: 0 never fills, 1 fills every load.
  if (!std::isfinite(b.fillRate) || b.fillRate < 0 || b.fillRate > 1) return bad("fillRate", b.fillRate, "0 to 1");
  if (!std::isfinite(b.loadDelaySeconds) || b.loadDelaySeconds < 0)
    return bad("loadDelaySeconds", b.loadDelaySeconds, "0 or more seconds");
  if (!std::isfinite(b.showSeconds) || b.showSeconds < 0) return bad("showSeconds", b.showSeconds, "0 or more seconds");
  return {};
}

// Sets one key of a behaviour from JSON.
Status setKey(AdBehaviour& b, std::string_view service, std::string_view key, const Json& value) {
  // Keys come from the file: a long one is quoted in part.
  std::string where = "ad settings: " + std::string(service) + "." +
                      (key.size() > kJsonExcerptChars ? quotedExcerpt(key) : std::string(key));
  // The one key that takes text, so it is dealt with before the numeric fields are looked up.
  if (key == "outcome") {
    if (!value.is_string()) return Error{where + " must be \"failed\", \"skipped\" or \"finished\""};
    auto outcome = videoOutcomeFromString(value.get<std::string>());
    if (!outcome)
      return Error{where + " must be \"failed\", \"skipped\" or \"finished\", not " +
                   quotedExcerpt(value.get<std::string>())};
    b.outcome = *outcome;
    return {};
  }
  float AdBehaviour::*field = key == "fillRate"           ? &AdBehaviour::fillRate
                              : key == "loadDelaySeconds" ? &AdBehaviour::loadDelaySeconds
                              : key == "showSeconds"      ? &AdBehaviour::showSeconds
                                                          : nullptr;
  if (!field) return Error{where + " is not a setting (known: " + std::string(kKeys) + ")"};
  if (!value.is_number()) return Error{where + " must be a number, got " + jsonExcerpt(value)};
  // Stored without a range check; the callers run validate once their keys are in.
  b.*field = value.get<float>();
  return {};
}

}  // namespace

Status validate(const AdSettings& settings) {
  for (const ServiceName& s : kServices)
    if (Status fine = checkBehaviour(s.name, settings.*s.member); !fine) return fine;
  return {};
}

Result<AdSettings> parseAdSettings(std::string_view jsonText, const AdSettings& base) {
  Result<Json> parsed = parseJsonText(jsonText);
  if (!parsed) return Error{"ad settings: " + parsed.error()};
  const Json& doc = *parsed;
  if (!doc.is_object()) return Error{"ad settings: expected an object with \"interstitial\", \"video\" or \"network\""};
  // Starting from base is what keeps missing keys: {"video": {"fillRate": 0.5}} changes that one
  // number, and {} returns base as it was.
  AdSettings out = base;
  for (auto& [service, keys] : doc.items()) {
    auto member = serviceMember(service);
    if (!member)
      return Error{"ad settings: " + quotedExcerpt(service) +
                   " is not a service (known: interstitial, video, network)"};
    if (!keys.is_object()) return Error{"ad settings: " + service + " must be an object of " + std::string(kKeys)};
    for (auto& [key, value] : keys.items())
      if (Status set = setKey(out.*member, service, key, value); !set) return Error{set.error()};
  }
  // Checks base's values along with the new ones, so a base that is already out of range fails
  // here too.
  if (Status valid = validate(out); !valid) return Error{valid.error()};
  return out;
}

Result<AdSettings> readAdSettingsFile(const std::filesystem::path& file, const AdSettings& base) {
  Result<std::string> text = readSettingsFileText(file, kMaxSettingsFileBytes);
  if (!text) return Error{"ad settings: " + text.error()};
  Result<AdSettings> settings = parseAdSettings(*text, base);
  // parseAdSettings sees only text, so the path is put in front here.
  if (!settings) return Error{file.string() + ": " + settings.error()};
  return settings;
}

Status applyAdSetting(AdSettings& settings, std::string_view assignment) {
  size_t eq = assignment.find('=');
  size_t dot = assignment.find('.');
  // A dot after the equals sign belongs to the value: in "video=0.5" the equals sign is at 5 and
  // the dot at 7, so no key was named.
  if (eq == std::string_view::npos || dot == std::string_view::npos || dot > eq)
    return Error{"ad settings: \"" + std::string(assignment) + "\" is not service.key=value (e.g. video.fillRate=0.5)"};
  std::string_view service = assignment.substr(0, dot);
  // For "video.fillRate=0.5" the dot is at 5 and the equals sign at 14, which gives the 8
  // characters from 6 on, "fillRate".
  std::string_view key = assignment.substr(dot + 1, eq - dot - 1);
  std::string_view text = assignment.substr(eq + 1);
  auto member = serviceMember(service);
  if (!member)
    return Error{"ad settings: \"" + std::string(service) +
                 "\" is not a service (known: interstitial, video, network)"};
  // Wrapped as JSON so that setKey applies the same key and type rules as for a file.
  Json value;
  if (key == "outcome") {
    value = std::string(text);
  } else {
    float number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must use up the whole text; "0.5s" stops at the "s" and is refused.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
      return Error{"ad settings: " + std::string(service) + "." + std::string(key) + " must be a number, got \"" +
                   std::string(text) + "\""};
    value = number;
  }
  AdSettings changed = settings;
  if (Status set = setKey(changed.*member, service, key, value); !set) return set;
  if (Status valid = validate(changed); !valid) return valid;
  // Reached only after both checks passed, which is what keeps a bad assignment from changing
  // anything.
  settings = changed;
  return {};
}

}  // namespace engine
