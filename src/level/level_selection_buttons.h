#pragma once
// LevelSelectionButtons: what the level selection's own buttons call. The
// scene's LevelManger is a copy whenever the scene is loaded a second time,
// and a copy removes itself at the end of its first frame, so buttons wired
// to it would go dead. They are wired to this component instead, which
// passes each press to the persistent LevelManger.ins.
#include "platform/component.h"
#include "platform/reflection_types.h"

class LevelSelectionButtons : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<LevelSelectionButtons>& t);

  /// LevelManger.ins.MainMenu(); without a progress component, loads "MainMenu" itself.
  void MainMenu();
  /// LevelManger.ins.Reset(); nothing (and a log line) without a progress component.
  void Reset();
  /// The second network's cached main-menu interstitial.
  void ShowCachedInterstitial();
};
