#pragma once
// The game process's own memory use, for soak runs and leak checks.
#include <cstddef>

namespace engine {

/// Resident memory of this process in bytes (from /proc/self/statm); 0 when
/// it cannot be read.
size_t residentBytes();

/// Bytes the allocator has handed out and not yet had back; unlike resident
/// memory it does not count freed memory the allocator keeps. 0 when unknown.
size_t heapInUseBytes();

}  // namespace engine
