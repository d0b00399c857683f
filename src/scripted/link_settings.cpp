/*
 * Turns a small JSON settings file into the addresses the menu opens. readLinkSettings fetches the
 * text and puts the file name in front of any error, while parseLinkSettings checks the keys and
 * values, so a caller gets either a complete struct or an error. The link builders only join
 * strings and rely on a host that has passed the parser.
 */
#include "scripted/link_settings.h"

#include <nlohmann/json.hpp>

#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/storage/json_text.h"
#include "platform/storage/settings_file.h"
#include "platform/world.h"

namespace {

bool isHttpAddress(std::string_view s) {
  return (s.starts_with("https://") || s.starts_with("http://")) && engine::isOpenableLink(s);
}

}  // namespace

engine::Result<LinkSettings> parseLinkSettings(std::string_view jsonText) {
  engine::Result<nlohmann::json> parsed = engine::parseJsonText(jsonText);
  // A failed parse becomes a null value here, so broken syntax and a root that is not an object
  // end in the same error.
  const nlohmann::json j = parsed ? std::move(*parsed) : nlohmann::json();
  if (!j.is_object()) return engine::Error{"expected a JSON object with storeHost, developerName and privacyPolicy"};
  LinkSettings s;
  struct Key {
    const char* name;
    std::string LinkSettings::*member;
  } keys[] = {{"storeHost", &LinkSettings::storeHost},
              {"developerName", &LinkSettings::developerName},
              {"privacyPolicy", &LinkSettings::privacyPolicy}};
  // Unknown keys are refused before the required ones are looked up, so a misspelt "storeHosts" is
  // reported under that spelling and not as a missing "storeHost".
  for (auto& [name, value] : j.items()) {
    bool known = false;
    for (const Key& k : keys) known = known || name == k.name;
    if (!known)
      return engine::Error{"/" + (name.size() > engine::kJsonExcerptChars ? engine::quotedExcerpt(name) : name) +
                           ": unknown key"};
  }
  for (const Key& k : keys) {
    // `contains` has to come first: `j` is const, and `[]` on a const json must not be given an
    // absent key.
    if (!j.contains(k.name) || !j[k.name].is_string() || j[k.name].get<std::string>().empty())
      return engine::Error{std::string("/") + k.name + ": expected a non-empty string"};
    s.*k.member = j[k.name].get<std::string>();
  }
  while (s.storeHost.ends_with('/')) s.storeHost.pop_back();
  if (!isHttpAddress(s.storeHost))
    return engine::Error{"/storeHost: expected an http(s) address such as https://play.google.com"};
  if (!isHttpAddress(s.privacyPolicy))
    return engine::Error{"/privacyPolicy: expected an http(s) address without spaces"};
  return s;
}

engine::Result<LinkSettings> readLinkSettings(const std::filesystem::path& file) {
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return engine::Error{file.string() + ": cannot open the link settings"};
  engine::Result<std::string> text = engine::readSettingsFileText(file, engine::kMaxSettingsFileBytes);
  if (!text) return engine::Error{file.string() + ": cannot read the link settings (" + text.error() + ")"};
  engine::Result<LinkSettings> s = parseLinkSettings(*text);
  if (!s) return engine::Error{file.string() + ": " + s.error()};
  return s;
}

std::filesystem::path linkSettingsFile(engine::World& world) {
  return world.services().app().assetDir() / "settings" / "store_links.json";
}

std::string rateUsLink(const LinkSettings& s, std::string_view appIdentifier) {
  return s.storeHost + "/store/apps/details?id=" + std::string(appIdentifier);
}

std::string moreAppsLink(const LinkSettings& s) {
  return s.storeHost + "/store/apps/developer?id=" + percentEncode(s.developerName);
}

std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because a negative char would make `c >> 4` index outside kHex.
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                 c == '.' || c == '~';
    if (plain) {
      out += char(c);
    } else {
      out += '%';
      // High half first, then low: a space (0x20) becomes %20, and a two-byte UTF-8 letter becomes
      // two groups such as %C3%A9.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
