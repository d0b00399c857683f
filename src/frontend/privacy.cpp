/*
 * Decides once, at start, from the stored policy setting whether a consent panel shows, and
 * answers the panel's buttons. A stored consent takes effect at the next start, since nothing here
 * reads it again.
 */
#include "frontend/privacy.h"

#include "frontend/outbound_links.h"
#include "level/stored_settings.h"
#include "platform/reflection.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/world.h"

void privacy::reflect(engine::TypeBuilder<privacy>& t) {
  t.field("priv_Policy", &privacy::priv_Policy)
      .operation("Agree", &privacy::Agree)
      .operation("link", &privacy::link)
      .operation("Exit", &privacy::Exit);
}

void privacy::start() {
  // Only exactly 1 (or absent) means "not yet agreed"; any other value hides the panel.
  if (priv_Policy) priv_Policy->setActive(game::stored_settings::privacyPanelShows(world().prefs()));
}

// Stores 2 because 1 still counts as not agreed.
void privacy::Agree() { game::stored_settings::write(world().prefs(), game::stored_settings::Policy, 2); }

void privacy::link() { world().services().app().openLink(outboundLinks(world()).privacyPage); }

void privacy::Exit() { world().services().app().requestQuit(); }
