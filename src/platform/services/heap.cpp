#include "platform/services/heap.h"

#include <cstdlib>   // defines __GLIBC__ where it applies
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eg {

void keepLargeBlocksApart() {
#if defined(__GLIBC__)
  // Above most text rasters and small sprites (they come and go often, the heap reuses them
  // well), below every backdrop layer, full-screen picture and large sprite.
  constexpr int kApartFrom = 128 * 1024;
  // A fixed value also stops glibc from moving the threshold on its own.
  static const bool done = mallopt(M_MMAP_THRESHOLD, kApartFrom) != 0;
  (void)done;
#endif
}

void returnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace eg
