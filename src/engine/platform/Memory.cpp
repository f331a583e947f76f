#include "engine/platform/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng::memory {

void configure() {
#if defined(__GLIBC__)
    // A fixed threshold: glibc otherwise raises it to the largest block freed so far, after which
    // backdrop-sized blocks stay in the heap once freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

void returnFreed() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace eng::memory
