#include "frontend/outbound_links.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app_services.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/world.h"

namespace {

std::optional<OutboundLinks>& installed() {
  static std::optional<OutboundLinks> links;
  return links;
}

// The game data folder is the one the build list came from: the runtime
// reads scenes/build.json there before any boot hook runs.
std::filesystem::path assetDirOf(const engine::World& world) {
  const auto& scenes = world.buildList().scenes;
  if (!scenes.empty() && !scenes.front().files.empty())
    return std::filesystem::path(scenes.front().files.front()).parent_path().parent_path();
  return engine::resolveAssetDir("").path;
}

engine::BootHookRegistration loadAtBoot{
    [](engine::World& world) { loadOutboundLinks(assetDirOf(world) / kOutboundLinksFileName); }};

}  // namespace

std::optional<OutboundLinks> readOutboundLinks(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) {
    error = file.string() + ": expected a JSON object of links";
    return std::nullopt;
  }
  OutboundLinks links;
  const std::pair<const char*, std::string OutboundLinks::*> keys[] = {
      {"storePage", &OutboundLinks::storePage},
      {"developerPage", &OutboundLinks::developerPage},
      {"privacyPage", &OutboundLinks::privacyPage}};
  for (auto& [key, value] : j.items()) {
    bool known = false;
    for (auto& [name, member] : keys) {
      if (key != name) continue;
      known = true;
      if (!value.is_string() || !engine::isOpenableLink(value.get<std::string>())) {
        error = file.string() + ": \"" + key + "\" must be an http(s) or mailto link";
        return std::nullopt;
      }
      links.*member = value.get<std::string>();
    }
    if (!known) {
      error = file.string() + ": unknown key \"" + key + "\"";
      return std::nullopt;
    }
  }
  for (auto& [name, member] : keys)
    if ((links.*member).empty()) {
      error = file.string() + ": \"" + name + "\" is missing";
      return std::nullopt;
    }
  return links;
}

const OutboundLinks& outboundLinks() {
  if (!installed()) loadOutboundLinks(engine::resolveAssetDir("").path / kOutboundLinksFileName);
  return *installed();
}

void setOutboundLinks(OutboundLinks links) { installed() = std::move(links); }

void loadOutboundLinks(const std::filesystem::path& file) {
  std::string error;
  std::optional<OutboundLinks> links = readOutboundLinks(file, error);
  if (!links) engine::log("link settings: " + error);
  installed() = links.value_or(OutboundLinks{});
}
