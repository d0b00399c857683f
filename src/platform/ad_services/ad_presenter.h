#pragma once
// How a shown advert reaches the player. Headless, a timer stands in for the
// player: the configured outcome arrives after the configured show time. The
// windowed client installs its own presenter that draws a full-screen overlay
// the player closes, skips or watches to the end.
#include <functional>
#include <string>

#include "platform/ad_services/ad_services.h"

namespace engine {

enum class AdKind { Interstitial, Video, NetworkInterstitial };

/// What is on screen.
struct AdPresentation {
  AdKind kind = AdKind::Interstitial;
  /// Ad unit or placement name.
  std::string subject;
  /// Real seconds the ad runs when nobody closes it.
  float seconds = 0;
  /// Outcome if it runs to its end unattended (videos: the configured one).
  VideoOutcome unattendedOutcome = VideoOutcome::Finished;
};

/// Called once when the ad leaves the screen. Safe from any thread: the
/// outcome is handed to the game in the next world frame.
using AdPresentationDone = std::function<void(VideoOutcome)>;

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  /// Puts the ad on screen; call `done` when it ends. For interstitials the
  /// outcome tells only whether it was seen to the end (Finished) or closed.
  virtual void present(const AdPresentation& ad, AdPresentationDone done) = 0;
};

}  // namespace engine
