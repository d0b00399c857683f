#pragma once
// Resource store: sprites and textures the game loads by name at run time
// (the audio switch's "on" and "off" pictures, level pictures...).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/math/math.h"

namespace engine {

/// A picture: a flat colour with an optional label and image file.
struct Sprite {
  std::string name;
  Color color;
  std::string label;  // drawn over the colour (icon glyphs, "on", "off")
  std::string file;   // PNG under assets/, optional
  std::string shape;  // drawn by the interface painter instead of a box (see kSpriteShapes)
};

/// Shapes a sprite may be drawn as: a five-pointed star, a padlock, a round
/// stick pad with its knob, a plain disc.
inline constexpr const char* kSpriteShapes[] = {"star", "lock", "pad", "disc", "check"};

class ResourceStore {
 public:
  /// Adds or replaces a sprite.
  void addSprite(Sprite sprite);
  /// Sprite by name, or null.
  const Sprite* sprite(std::string_view name) const;
  /// Reads assets/resources.json ({"sprites": [{name, color, label, file, shape}]}).
  Status loadFile(const std::string& path);
  std::vector<std::string> spriteNames() const;

 private:
  std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace engine
