#include "frontend/rewarded_video.h"

#include <optional>

#include "platform/ads/ads.h"

void RewardedVideo::reflect(engine::TypeBuilder<RewardedVideo>& t) {
  t.field("placement", &RewardedVideo::placement)
      .field("onFinished", &RewardedVideo::onFinished)
      .field("onNotFinished", &RewardedVideo::onNotFinished)
      .operation("Show", &RewardedVideo::Show);
}
PREDATOR_COMPONENT(RewardedVideo);

void RewardedVideo::Show() {
  if (waiting_) return;
  std::optional<std::string_view> where;
  if (!placement.empty()) where = placement;
  engine::VideoService& videos = engine::ads().videos();
  if (!videos.isReady(where)) {
    finish(engine::VideoOutcome::Failed);
    return;
  }
  waiting_ = true;
  engine::ShowOptions options;
  // The player may leave the scene before the video ends: a gone control credits nothing.
  options.resultCallback = [self = engine::Ref<RewardedVideo>(this)](engine::VideoOutcome outcome) {
    if (RewardedVideo* live = self.get()) live->finish(outcome);
  };
  videos.show(where, std::move(options));
}

void RewardedVideo::finish(engine::VideoOutcome outcome) {
  waiting_ = false;
  if (outcome == engine::VideoOutcome::Finished)
    onFinished.invoke();
  else
    onNotFinished.invoke();
}
