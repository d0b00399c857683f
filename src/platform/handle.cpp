/*
 * Maps slot ids to target pointers through one table, recycling indices while a per-slot
 * generation tells current ids from stale ones.
 */
#include "platform/handle.h"

#include <vector>

namespace engine::detail {
namespace {

struct Slot {
  void* target = nullptr;
  uint32_t generation = 1;
};

struct SlotTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
  std::vector<uint32_t> freeList;
  uint32_t live = 0;
};

// Built on first use, so callers running during static initialization still find a constructed
// table.
SlotTable& table() {
  static SlotTable t;
  return t;
}

}  // namespace

SlotId acquireSlot(void* target) {
  SlotTable& t = table();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = uint32_t(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].target = target;
  ++t.live;
  return {index, t.slots[index].generation};
}

void releaseSlot(SlotId id) {
  SlotTable& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return;
  Slot& s = t.slots[id.index];
  // A repeated release stops here, so an index can't enter the free list twice.
  if (s.generation != id.generation) return;
  s.target = nullptr;
  // Releasing {5, 1} makes it stale; index 5 is next handed out as {5, 2}.
  ++s.generation;
  t.freeList.push_back(id.index);
  --t.live;
}

void* resolveSlot(SlotId id) {
  SlotTable& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.target : nullptr;
}

uint32_t liveSlotCount() { return table().live; }

}  // namespace engine::detail
