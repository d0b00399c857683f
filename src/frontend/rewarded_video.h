#pragma once
// A rewarded-video control: shows a video and passes on how it ended, so the
// scene can credit a bonus only for a video watched to the end.
//
// The ad controller reports video outcomes to the log only, so this control
// asks the video service itself, with the controller's readiness rule: show
// the placement when it is ready, otherwise the video counts as not watched.
#include <string>

#include "platform/ad_services/ad_services.h"
#include "platform/component.h"
#include "platform/reflection_types.h"

class RewardedVideo : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<RewardedVideo>& t);

  /// Placement to show; empty = the service's default one.
  std::string placement;
  /// Called when the video was watched to the end.
  engine::EventList onFinished;
  /// Called when it was skipped, failed or could not be shown.
  engine::EventList onNotFinished;

  /// Shows a video; a second press while one runs is ignored.
  void Show();
  /// True while a video this control asked for is on screen.
  bool waiting() const { return waiting_; }

 private:
  void finish(engine::VideoOutcome outcome);
  bool waiting_ = false;
};
