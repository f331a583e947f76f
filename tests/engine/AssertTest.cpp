// TW_ASSERT: a build that keeps asserts (the sanitizer preset, any build without NDEBUG) stops at
// the broken expectation and names it; a build without them does not even evaluate it, and the
// code after it takes its safe way out.
#include "engine/Assert.h"

#include <gtest/gtest.h>

namespace {

int safeHalf(const int* value) {
    TW_ASSERT(value);
    if (!value) return 0;
    return *value / 2;
}

TEST(AssertTest, StopsWhereAssertsAreKeptAndReturnsSafelyElsewhere) {
    const int four = 4;
    EXPECT_EQ(safeHalf(&four), 2);
#if TW_ASSERTS_ON
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(safeHalf(nullptr), "Assertion failed: value \\(.*AssertTest.cpp:[0-9]+\\)");
#else
    EXPECT_EQ(safeHalf(nullptr), 0);
    int evaluated = 0;
    TW_ASSERT(++evaluated == 1);
    EXPECT_EQ(evaluated, 0) << "a compiled-out assert has no side effects";
#endif
}

}  // namespace
