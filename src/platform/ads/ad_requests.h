#pragma once
// The record of every request the game made to the advert services, kept
// for tests and for the automation script's reports.
#include <string>
#include <string_view>

#include "platform/ads/ad_presenter.h"

namespace engine {

/// One request. Results that come later (a load's fill) update `result`.
struct AdRequestRecord {
  AdKind service = AdKind::Interstitial;
  /// "initialize", "create", "load", "isLoaded", "show", "isReady", "cache", "hasInterstitial".
  std::string operation;
  /// App id, game id, ad unit or placement the request names.
  std::string subject;
  /// What became of it: "ok", "pending", "filled", "no fill", "loaded",
  /// "not loaded", "ready", "not ready", "shown", "busy", "not initialized",
  /// or a video outcome once the video ends.
  std::string result;
  /// Real seconds on the advert clock when the request was made.
  double at = 0;
};

/// "interstitial", "video" or "network".
std::string_view toString(AdKind kind);

}  // namespace engine
