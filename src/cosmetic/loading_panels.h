#pragma once
// Loading panels that remove their own object 7 game seconds after their
// first frame. loadingPanel also unpauses the game, for screens entered from
// a paused level; loadingPnl leaves the time scale alone.
#include "platform/component.h"
#include "platform/reflection_types.h"

/// Seconds a loading panel stays up.
inline constexpr float kLoadingPanelSeconds = 7;  // given

class loadingPanel : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<loadingPanel>& t);
  void start() override;
};

class loadingPnl : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<loadingPnl>& t);
  void start() override;
};
