#pragma once
// The main menu's outbound links (this game's store page, the makers'
// developer page, the privacy policy) are settings shared with the scripted
// menu: settings/store_links.json in the asset directory, see
// scripted/link_settings.h. A missing or bad file is reported in the log and
// gives empty links, which the link service refuses.
#include <string>

namespace engine {
class World;
}

struct OutboundLinks {
  std::string storePage;
  std::string developerPage;
  std::string privacyPage;
};

/// The links, read from the settings of the assets in use (AppServices::assetDir).
OutboundLinks outboundLinks(engine::World& world);
