#include "engine/Assert.h"

#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>

#if TW_ASSERTS_ON
namespace eng::detail {

void assertFailed(const char* condition, const char* file, int line) {
    log::error("Assertion failed: {} ({}:{})", condition, file, line);
    // The log may go to a file only; the console must see why the program stops.
    std::fprintf(stderr, "tarnwick: assertion failed: %s (%s:%d)\n", condition, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace eng::detail
#endif
