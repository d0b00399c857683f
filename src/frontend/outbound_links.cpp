/*
 * Builds the three addresses from the link settings on each call, keeping no copy; the store page
 * also depends on the application's identifier.
 */
#include "frontend/outbound_links.h"

#include "platform/base/log.h"
#include "platform/services/app_services.h"
#include "scripted/link_settings.h"

OutboundLinks outboundLinks(engine::World& world) {
  engine::Result<LinkSettings> settings = readLinkSettings(linkSettingsFile(world));
  if (!settings) {
    engine::log("link settings: " + settings.error());
    return {};
  }
  return {rateUsLink(*settings, engine::appIdentifier()), moreAppsLink(*settings), settings->privacyPolicy};
}
