/*
 * Asks the ad controller for a rewarded video and turns its outcome into one of two scene events.
 * Without a controller the request ends at once as not watched.
 */
#include "frontend/rewarded_video.h"

#include <optional>

#include "ad_control/ad_controller.h"
#include "platform/reflection.h"

void RewardedVideo::reflect(engine::TypeBuilder<RewardedVideo>& t) {
  t.field("placement", &RewardedVideo::placement)
      .field("onFinished", &RewardedVideo::onFinished)
      .field("onNotFinished", &RewardedVideo::onNotFinished)
      .operation("Show", &RewardedVideo::Show);
}

void RewardedVideo::Show() {
  if (waiting_) return;
  ADController* ads = ADController::instance(world());
  if (!ads) {
    finish(engine::VideoOutcome::Failed);
    return;
  }
  // Set before the request, so an outcome reported during the call still leaves it false.
  waiting_ = true;
  // The player may leave the scene before the video ends: a gone control credits nothing.
  ads->ShowRewardedVideo(placement, [self = engine::Ref<RewardedVideo>(this)](engine::VideoOutcome outcome) {
    if (RewardedVideo* live = self.get()) live->finish(outcome);
  });
}

void RewardedVideo::finish(engine::VideoOutcome outcome) {
  // Cleared before the events run, so a handler may call Show again.
  waiting_ = false;
  if (outcome == engine::VideoOutcome::Finished)
    onFinished.invoke();
  else
    onNotFinished.invoke();
}
