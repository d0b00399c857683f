/*
 * Reads the store and privacy addresses from a JSON settings file and builds the menu's links from
 * them. The file's path is derived from the loaded world, its text is read and parsed under strict
 * rules, and the result goes to the link builders. A problem at any stage ends in an empty result
 * with the reason in `error`, so callers get either a complete set of settings or none.
 */
#include "scripted/link_settings.h"

#include <nlohmann/json.hpp>

#include "platform/app_services.h"
#include "platform/json_text.h"
#include "platform/settings_file.h"
#include "platform/runtime/runtime.h"
#include "platform/world.h"

namespace {

bool isHttpAddress(std::string_view s) {
  return (s.starts_with("https://") || s.starts_with("http://")) && engine::isOpenableLink(s);
}

}  // namespace

std::optional<LinkSettings> parseLinkSettings(std::string_view jsonText, std::string& error) {
  std::string why;
  std::optional<nlohmann::json> parsed = engine::parseJsonText(jsonText, why);
  // A failed parse becomes a JSON null, which is not an object, so broken syntax and a wrong
  // top-level type share one error.
  const nlohmann::json j = parsed ? std::move(*parsed) : nlohmann::json();
  if (!j.is_object()) {
    error = "expected a JSON object with storeHost, developerName and privacyPolicy";
    return std::nullopt;
  }
  LinkSettings s;
  // This table drives the unknown-key check, the required-key check and the copying, so a new
  // setting needs one row here plus its member.
  struct Key {
    const char* name;
    std::string LinkSettings::*member;
  } keys[] = {{"storeHost", &LinkSettings::storeHost},
              {"developerName", &LinkSettings::developerName},
              {"privacyPolicy", &LinkSettings::privacyPolicy}};
  // Unknown keys are looked for before missing ones, so a misspelt "storehost" is itself named in
  // the error instead of being reported as a missing storeHost.
  for (auto& [name, value] : j.items()) {
    bool known = false;
    for (const Key& k : keys) known = known || name == k.name;
    if (!known) {
      error = "/" + (name.size() > engine::kJsonExcerptChars ? engine::quotedExcerpt(name) : name) + ": unknown key";
      return std::nullopt;
    }
  }
  for (const Key& k : keys) {
    // The order matters: the const operator[] needs a key that exists, and get<std::string>()
    // throws on any other type.
    if (!j.contains(k.name) || !j[k.name].is_string() || j[k.name].get<std::string>().empty()) {
      error = std::string("/") + k.name + ": expected a non-empty string";
      return std::nullopt;
    }
    s.*k.member = j[k.name].get<std::string>();
  }
  while (s.storeHost.ends_with('/')) s.storeHost.pop_back();
  if (!isHttpAddress(s.storeHost)) {
    error = "/storeHost: expected an http(s) address such as https://play.google.com";
    return std::nullopt;
  }
  if (!isHttpAddress(s.privacyPolicy)) {
    error = "/privacyPolicy: expected an http(s) address without spaces";
    return std::nullopt;
  }
  return s;
}

std::optional<LinkSettings> readLinkSettings(const std::filesystem::path& file, std::string& error) {
  std::error_code missing;
  // The error_code overload reports a file system failure as false instead of throwing.
  if (!std::filesystem::exists(file, missing)) {
    error = file.string() + ": cannot open the link settings";
    return std::nullopt;
  }
  std::optional<std::string> text = engine::readSettingsFileText(file, engine::kMaxSettingsFileBytes, error);
  if (!text) {
    error = file.string() + ": cannot read the link settings (" + error + ")";
    return std::nullopt;
  }
  auto s = parseLinkSettings(*text, error);
  // The parser knows only the key at fault, so the file's name is put in front here.
  if (!s) error = file.string() + ": " + error;
  return s;
}

std::filesystem::path linkSettingsFile(const engine::World& world) {
  // The runtime loads the build list from <assets>/scenes/, so the scenes'
  // own paths tell which asset directory is in use.
  std::filesystem::path assets;
  const auto& scenes = world.buildList().scenes;
  if (!scenes.empty() && !scenes.front().files.empty())
    assets = std::filesystem::path(scenes.front().files.front()).parent_path().parent_path();
  else
    assets = engine::resolveAssetDir("").path;
  return assets / "settings" / "store_links.json";
}

std::string rateUsLink(const LinkSettings& s, std::string_view appIdentifier) {
  return s.storeHost + "/store/apps/details?id=" + std::string(appIdentifier);
}

std::string moreAppsLink(const LinkSettings& s) {
  return s.storeHost + "/store/apps/developer?id=" + percentEncode(s.developerName);
}

// A space is byte 0x20, so "A B" becomes "A%20B"; a character of several UTF-8 bytes gets one %XX
// per byte.
std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because a negative char would make the shift below give a negative index into kHex.
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '_' || c == '.' || c == '~';
    if (plain) {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
