#pragma once
// SimpleFillAmount_Handler: a gauge task of a scripted level (parking). The
// level's scene logic grows the gauge one step per call; while armed, a watch
// polls it every 0.1 s and, once it passes 0.95, completes the task once:
// gauge and own object hidden, `parkingComplete` invoked.
#include "platform/component.h"
#include "platform/components/ui.h"
#include "platform/reflection_types.h"

class SimpleFillAmount_Handler : public engine::Component {  // given
 public:
  static void reflect(engine::TypeBuilder<SimpleFillAmount_Handler>& t);

  engine::Ref<engine::Image> parkingImage;
  bool disableFillAmount = false;
  engine::EventList parkingComplete;

  /// Adds one step (0.01) to the gauge.
  void simpleParkingAdder();  // given: named for parking, used for any gauge
  /// Arms (true) or disarms (false) the task.
  void disableFillAmountVar(bool temp);
  /// Starts the watch.
  void callingFillAmount();
  /// One pass of the watch; re-starts itself every 0.1 s while armed and below 0.95.
  engine::Sequence fillAmountFullyDone();
};
