#pragma once
// The record of every request the game made to the advert services, kept
// for tests and for the automation script's reports.
#include <string>
#include <string_view>

#include "platform/ad_services/ad_presenter.h"

namespace engine {

/// One request. Results that come later (a load's fill) update `result`.
struct AdRequestRecord {
  AdKind service = AdKind::Interstitial;
  /// "initialize", "create", "load", "isLoaded", "show", "isReady", "cache", "hasInterstitial".
  std::string operation;
  /// App id, game id, ad unit or placement the request names.
  std::string subject;
  /// What became of it. Loads and caches: "pending", then "filled" or
  /// "no fill" (or "already loading", "already loaded", "already cached",
  /// "not initialized"). Queries: "loaded"/"not loaded", "ready"/"not ready",
  /// "cached"/"not cached". Shows: "shown", then the outcome once the ad ends
  /// ("finished", "skipped", "failed"), or "not loaded", "not ready",
  /// "not cached", "busy" (another ad is on screen). Initialize: "ok", or "ok (test mode)"
  /// for a video service started in test mode.
  std::string result;
  /// Real seconds on the advert clock when the request was made.
  double at = 0;
};

/// "interstitial", "video" or "network".
std::string_view toString(AdKind kind);

}  // namespace engine
