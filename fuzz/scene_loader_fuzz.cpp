// Feeds arbitrary bytes to the scene-file parser and the object builder. The
// builder stages objects without running hooks, so any registered component
// type and any field value the input names is exercised, then thrown away.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game_module.h"
#include "platform/base/log.h"
#include "platform/scene_file.h"
#include "platform/world.h"
#include "platform/world_internal.h"

// The game's and the engine's component types, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  game::installGameModule();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool muted = (engine::setLogToStderr(false), true);
  (void)muted;
  std::string text(reinterpret_cast<const char*>(data), size);
  auto file = engine::parseSceneFile(text, "fuzz.json");
  if (!file) {
    if (file.error().empty()) __builtin_trap();  // every rejection must say why
    return 0;
  }
  engine::World world;
  std::vector<engine::GameObject*> created;
  if (engine::Status built = engine::WorldInternals::buildObjects(world, **file, created); !built) {
    if (built.error().empty() || world.objectCount() != 0) __builtin_trap();  // rejected whole, with a reason
  }
  return 0;
}
