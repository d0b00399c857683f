#pragma once
// A level icon of the level list. Before its first frame it dresses itself
// from the persistent progress (LevelManger::ins): number, lock, the stars it earned, the
// current-level marker, and in the list layout the level's picture. Its
// object's name is its level number. The template starts in the locked look;
// dressing only ever switches toward the unlocked look.
#include <optional>
#include <vector>

#include "platform/component.h"
#include "platform/components/ui.h"
#include "platform/reflection_types.h"

class Levels : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<Levels>& t);

  /// The level's unlock flag as read when the icon was dressed.
  bool Unlock = false;
  /// The icon's button; its image shows the level's picture in the list layout.
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Text> LevelNo;
  /// Star pictures; the first s show for a star count s.
  std::vector<engine::ObjectRef> Stars;
  /// The current-level marker.
  engine::ObjectRef CurrentLevel;
  engine::ObjectRef LockIcon;

  void start() override;
  /// Dresses the icon for the zig-zag layout (logs the star count).
  void InitializeLevel();
  /// Dresses the icon for the list layout, with the level's picture.
  void InitializeIcons();
  /// The icon's button: stores the level and opens the loading screen.
  void Play();

 private:
  /// The level number in the object's name, or nothing (logged) when it is
  /// not a level the progress knows.
  std::optional<int> levelNumber() const;
  void dress(bool withPicture);
};
