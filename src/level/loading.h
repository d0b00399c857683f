#pragma once
// The loading screen: one second of scaled time after its first frame it
// opens the level scene, which reads the stored level itself.
#include "platform/component.h"
#include "platform/components/ui.h"
#include "platform/reflection_types.h"

class Loading : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<Loading>& t);
  static constexpr float kSeconds = 1;  // given

  /// The loading screen's progress picture; scene data, not driven here.
  engine::Ref<engine::Image> slider;

  void start() override;
  /// Waits kSeconds, then loads "GamePlay".
  engine::Sequence StartLoading();

 private:
  int levelNo = 0;  // the stored level, read for show only
  bool trig = false;
};
