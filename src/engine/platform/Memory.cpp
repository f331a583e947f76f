#include "engine/platform/Memory.h"

// Any C library header says which C library this is: without one first, __GLIBC__ is not yet
// defined and both calls below compiled to nothing.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng::memory {

void configure() {
#if defined(__GLIBC__)
    // A fixed threshold: glibc otherwise raises it to the largest block freed so far, after which
    // backdrop-sized blocks stay in the heap once freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // One heap for every thread: the workers (picture decoding, music) would otherwise each get
    // an arena of their own, whose freed space stays resident beside the main heap's (about
    // 9 MB at the peak of a session). Their big buffers are mapped one by one anyway, and they
    // allocate rarely, so sharing costs no waiting worth measuring.
    mallopt(M_ARENA_MAX, 1);
#endif
}

void returnFreed() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace eng::memory
