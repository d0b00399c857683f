#include "platform/host/process_memory.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

size_t residentBytes() {
  // statm: total and resident sizes in pages, among others.
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  if (!file) return 0;
  unsigned long total = 0, resident = 0;
  const bool read = std::fscanf(file, "%lu %lu", &total, &resident) == 2;
  std::fclose(file);
  return read ? size_t(resident) * size_t(sysconf(_SC_PAGESIZE)) : 0;
}

size_t heapInUseBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;  // small blocks in the arenas, plus large ones mapped on their own
#else
  return 0;
#endif
}

}  // namespace engine
