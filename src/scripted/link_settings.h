#pragma once
// The outbound links of the menus, built from a settings file rather than
// written into the code:
//
//   <assets>/settings/store_links.json
//   { "storeHost": "https://play.google.com",
//     "developerName": "Predator Games",
//     "privacyPolicy": "https://example.org/privacy" }
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace engine {
class World;
}

struct LinkSettings {
  std::string storeHost;      // scheme and host of the app store, no trailing slash
  std::string developerName;  // the makers' name on the store
  std::string privacyPolicy;  // full address of the policy page
};

/// Parses link settings; a one-line error when a key is missing, not a
/// string, unknown, or the host or policy is not an http(s) address.
engine::Result<LinkSettings> parseLinkSettings(std::string_view jsonText);
/// Reads the settings file; the error names the file.
engine::Result<LinkSettings> readLinkSettings(const std::filesystem::path& file);
/// The link settings file of the assets in use (AppServices::assetDir).
std::filesystem::path linkSettingsFile(engine::World& world);

/// This app's page in the store.
std::string rateUsLink(const LinkSettings& s, std::string_view appIdentifier);
/// The makers' developer page in the store (the name percent-encoded).
std::string moreAppsLink(const LinkSettings& s);
/// `text` with every byte outside A-Z a-z 0-9 - _ . ~ written as %XX.
std::string percentEncode(std::string_view text);
