#pragma once
// The second interstitial network, as the menus' "more" buttons use it: show
// what is cached for the main-menu placement and cache the next one at once.
// The network starts itself from its own settings; no game code starts it.

namespace engine {
class World;
}

/// Shows the network's cached main-menu interstitial of `world`'s ad services
/// (nothing when none is cached), asks it to cache the next one and writes
/// one log line.
void showCachedMainMenuInterstitial(engine::World& world);
