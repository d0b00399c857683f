#include "predator/missing_part_log.h"

#include "platform/base/log.h"

namespace game::predator {

void MissingPartLog::report(const engine::GameObject& object, std::string_view what) {
  engine::detail::SlotId id = object.slot();
  // Generation fills the high 32 bits: generation 2, index 5 gives 0x200000005, distinct from
  // generation 3 in the same slot.
  uint64_t key = (uint64_t(id.generation) << 32) | id.index;
  if (!seen_.emplace(key, std::string(what)).second) return;
  engine::log(who_ + ": " + object.path() + " has no " + std::string(what) + "; skipped");
}

}  // namespace game::predator
