#include "platform/ad_services/ad_settings.h"

#include "platform/compat/charconv.h"
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/json_text.h"
#include "platform/settings_file.h"

namespace engine {
namespace {

using Json = nlohmann::json;

struct ServiceName {
  std::string_view name;
  AdBehaviour AdSettings::*member;
};
constexpr ServiceName kServices[] = {
    {"interstitial", &AdSettings::interstitial},
    {"video", &AdSettings::video},
    {"network", &AdSettings::network},
};

constexpr std::string_view kKeys = "fillRate, loadDelaySeconds, showSeconds, outcome";

AdBehaviour AdSettings::*serviceMember(std::string_view name) {
  for (const ServiceName& s : kServices)
    if (s.name == name) return s.member;
  return nullptr;
}

std::string checkBehaviour(std::string_view service, const AdBehaviour& b) {
  auto bad = [&](std::string_view key, float v, std::string_view range) {
    std::ostringstream out;
    out << "ad settings: " << service << '.' << key << " = " << v << " is out of range (" << range << ")";
    return out.str();
  };
  if (!std::isfinite(b.fillRate) || b.fillRate < 0 || b.fillRate > 1) return bad("fillRate", b.fillRate, "0 to 1");
  if (!std::isfinite(b.loadDelaySeconds) || b.loadDelaySeconds < 0)
    return bad("loadDelaySeconds", b.loadDelaySeconds, "0 or more seconds");
  if (!std::isfinite(b.showSeconds) || b.showSeconds < 0) return bad("showSeconds", b.showSeconds, "0 or more seconds");
  return "";
}

// Sets one key of a behaviour from JSON; returns an error or "".
std::string setKey(AdBehaviour& b, std::string_view service, std::string_view key, const Json& value) {
  // Keys come from the file: a long one is quoted in part.
  std::string where = "ad settings: " + std::string(service) + "." +
                      (key.size() > kJsonExcerptChars ? quotedExcerpt(key) : std::string(key));
  if (key == "outcome") {
    if (!value.is_string()) return where + " must be \"failed\", \"skipped\" or \"finished\"";
    auto outcome = videoOutcomeFromString(value.get<std::string>());
    if (!outcome) return where + " must be \"failed\", \"skipped\" or \"finished\", not " + quotedExcerpt(value.get<std::string>());
    b.outcome = *outcome;
    return "";
  }
  float AdBehaviour::*field = key == "fillRate"           ? &AdBehaviour::fillRate
                              : key == "loadDelaySeconds" ? &AdBehaviour::loadDelaySeconds
                              : key == "showSeconds"      ? &AdBehaviour::showSeconds
                                                          : nullptr;
  if (!field) return where + " is not a setting (known: " + std::string(kKeys) + ")";
  if (!value.is_number()) return where + " must be a number, got " + jsonExcerpt(value);
  b.*field = value.get<float>();
  return "";
}

}  // namespace

std::string validate(const AdSettings& settings) {
  for (const ServiceName& s : kServices)
    if (std::string e = checkBehaviour(s.name, settings.*s.member); !e.empty()) return e;
  return "";
}

std::optional<AdSettings> parseAdSettings(std::string_view jsonText, const AdSettings& base, std::string& error) {
  std::optional<Json> parsed = parseJsonText(jsonText, error);
  if (!parsed) {
    error = "ad settings: " + error;
    return std::nullopt;
  }
  const Json& doc = *parsed;
  if (!doc.is_object()) {
    error = "ad settings: expected an object with \"interstitial\", \"video\" or \"network\"";
    return std::nullopt;
  }
  AdSettings out = base;
  for (auto& [service, keys] : doc.items()) {
    auto member = serviceMember(service);
    if (!member) {
      error = "ad settings: " + quotedExcerpt(service) + " is not a service (known: interstitial, video, network)";
      return std::nullopt;
    }
    if (!keys.is_object()) {
      error = "ad settings: " + service + " must be an object of " + std::string(kKeys);
      return std::nullopt;
    }
    for (auto& [key, value] : keys.items()) {
      error = setKey(out.*member, service, key, value);
      if (!error.empty()) return std::nullopt;
    }
  }
  error = validate(out);
  if (!error.empty()) return std::nullopt;
  return out;
}

std::optional<AdSettings> readAdSettingsFile(const std::filesystem::path& file, const AdSettings& base,
                                             std::string& error) {
  std::optional<std::string> text = readSettingsFileText(file, kMaxSettingsFileBytes, error);
  if (!text) {
    error = "ad settings: " + error;
    return std::nullopt;
  }
  auto settings = parseAdSettings(*text, base, error);
  if (!settings) error = file.string() + ": " + error;
  return settings;
}

bool applyAdSetting(AdSettings& settings, std::string_view assignment, std::string& error) {
  size_t eq = assignment.find('=');
  size_t dot = assignment.find('.');
  if (eq == std::string_view::npos || dot == std::string_view::npos || dot > eq) {
    error = "ad settings: \"" + std::string(assignment) + "\" is not service.key=value (e.g. video.fillRate=0.5)";
    return false;
  }
  std::string_view service = assignment.substr(0, dot);
  std::string_view key = assignment.substr(dot + 1, eq - dot - 1);
  std::string_view text = assignment.substr(eq + 1);
  auto member = serviceMember(service);
  if (!member) {
    error = "ad settings: \"" + std::string(service) + "\" is not a service (known: interstitial, video, network)";
    return false;
  }
  Json value;
  if (key == "outcome") {
    value = std::string(text);
  } else {
    float number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
      error = "ad settings: " + std::string(service) + "." + std::string(key) + " must be a number, got \"" +
              std::string(text) + "\"";
      return false;
    }
    value = number;
  }
  AdSettings changed = settings;
  error = setKey(changed.*member, service, key, value);
  if (error.empty()) error = validate(changed);
  if (!error.empty()) return false;
  settings = changed;
  return true;
}

}  // namespace engine
