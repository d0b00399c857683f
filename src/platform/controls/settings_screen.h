#pragma once
// SettingsScreen: the settings screen a scene carries (one per scene, on its
// own canvas), over the player's settings (player_settings_service.h).
//
//   Main page  music and effects volume (steps of a tenth), touch controls
//              (automatic, on, off) and their size (steps of a quarter),
//              picture quality; each change is kept and takes effect at once.
//              Also played by keys or a gamepad: up and down pick a row
//              (`rowMarks` shows which), left and right change its value,
//              Jump or Return steps a choice or presses the row's button
//   Keys page  every action with its two keys as buttons: pressing one
//              waits for the next key (a key another action holds swaps
//              with it); also played by keys or a gamepad: the movement
//              keys or the stick move the focus, Jump or Return presses the
//              slot in focus, Escape (gamepad Start or Back) goes back a page
//   F1         the window's F1 opens the keys page (takeKeysPageAsk)
//
// Every page shows what is in force each frame, so a change made elsewhere
// (the window, another screen) reads right at once.
#include <vector>

#include "platform/component.h"
#include "platform/components/ui.h"
#include "platform/handle.h"
#include "platform/math/math.h"
#include "platform/reflection_types.h"

namespace engine {

class PlayerSettingsService;

class SettingsScreen : public Component {
 public:
  static void reflect(TypeBuilder<SettingsScreen>& t);

  /// The two pages (full-screen objects, hidden until opened).
  ObjectRef main;
  ObjectRef keys;
  /// Where the main page shows each setting.
  Ref<Text> musicValue, effectsValue, touchValue, sizeValue, qualityValue;
  /// One mark per row of the main page (music, effects, touch controls,
  /// touch size, picture quality, key bindings, done), shown on the row in focus.
  std::vector<ObjectRef> rowMarks;
  /// The keys page: one caption per action, two slot buttons per action
  /// (action order of key_bindings.h), each captioned by a Text child.
  std::vector<Ref<Text>> actionLabels;
  std::vector<ObjectRef> slots;
  Ref<Text> message;
  /// Slot buttons' colours: as they are, in focus, waiting for a key.
  Color slotColor{0.15f, 0.45f, 0.8f, 1};
  Color focusColor{0.9f, 0.45f, 0.1f, 1};
  Color listeningColor{0.2f, 0.65f, 0.3f, 1};

  void open();
  void close();
  /// Steps the music or effects volume by `steps` tenths.
  void music(int steps);
  void effects(int steps);
  /// The next touch-controls mode or picture quality.
  void touchMode();
  void quality();
  /// Steps the touch controls' size by `steps` quarters.
  void touchSize(int steps);
  void showKeys();
  void hideKeys();
  /// Waits for a key for slot `index` (action x 2 + slot).
  void listenSlot(int index);
  void resetKeys();

  /// The slot in focus on the keys page.
  int focus() const { return focus_; }
  /// The row in focus on the main page.
  int row() const { return row_; }

  void awake() override;
  void update() override;

 private:
  PlayerSettingsService& service();
  void refresh();
  /// Applies `change` to a copy of the settings, hands it to the service and redraws.
  template <class Change>
  void edit(Change change);
  void navigate();
  void navigateMain(int vertical, int horizontal, bool press);

  int focus_ = 0;
  int row_ = 0;
  Vec2 lastStick_{};
};

}  // namespace engine
