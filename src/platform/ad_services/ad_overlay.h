#pragma once
// AdOverlay: the presenter a windowed client installs (AdServices::setPresenter).
// It holds the ad on screen until the player acts or it runs out; the client
// draws current() full screen with a close or skip control and forwards the
// player's press to close().
//
//   Interstitials  close() at any time ends them (Finished).
//   Videos         skippable after skipAfterSeconds; close() before the end
//                  is Skipped, at or after the end Finished. A video the
//                  player leaves alone ends with its configured outcome.
#include <optional>

#include "platform/ad_services/ad_presenter.h"

namespace engine {

class AdOverlay : public AdPresenter {
 public:
  /// Seconds a video must play before it can be skipped.
  float skipAfterSeconds = 5;

  void present(const AdPresentation& ad, AdPresentationDone done) override;

  /// The ad on screen, or null.
  const AdPresentation* current() const { return ad_ ? &*ad_ : nullptr; }
  /// Real seconds the current ad has been on screen.
  float elapsed() const { return elapsed_; }
  /// True when the player may close the current ad now.
  bool canClose() const;
  /// Advances the ad by a frame of real time; it ends by itself when it runs out.
  void update(float realSeconds);
  /// The player's close or skip press; ignored while not allowed. True when the ad ended.
  bool close();

 private:
  void end(VideoOutcome outcome);
  std::optional<AdPresentation> ad_;
  AdPresentationDone done_;
  float elapsed_ = 0;
};

}  // namespace engine
