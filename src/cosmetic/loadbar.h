#pragma once
// Loading bar that fills by a fixed step every frame. The step counts frames,
// not time: the bar moves at the frame rate the loading screen gets.
#include "platform/component.h"
#include "platform/components/ui.h"
#include "platform/reflection_types.h"

class loadbar : public engine::Component {  // given
 public:
  static void reflect(engine::TypeBuilder<loadbar>& t);
  /// Fill added every frame; an empty bar is full after 112 frames.
  static constexpr float kStepPerFrame = 0.009f;  // given

  /// The bar to fill.
  engine::Ref<engine::Image> lb;

  void update() override;
};
