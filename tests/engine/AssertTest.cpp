// What cannot happen, happening: a build with checks on (the sanitizer build) stops at the check
// and names it; a build without them takes the safe return instead.
#include "engine/Assert.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <functional>

using namespace eng;

namespace {

// The assert comes first and the plain check repeats its condition, because the assert may be
// compiled out. With checks on, null stops the program at the first line; with them off, the
// second line returns 0 before the pointer is read.
int safeHalf(const int* value) {
    TW_ASSERT(value);
    if (!value) return 0;
    return *value / 2;
}

TEST(AssertTest, StopsWhereAssertsAreKeptAndReturnsSafelyElsewhere) {
    const int four = 4;
    EXPECT_EQ(safeHalf(&four), 2);
#if TW_ASSERTS_ON
    // In this style the child process runs the test binary again from the start instead of going
    // on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern accepts any line number, so edits above the assert do not break the test.
    EXPECT_DEATH(safeHalf(nullptr), "assertion failed: value \\(.*AssertTest.cpp:[0-9]+\\)");
#else
    EXPECT_EQ(safeHalf(nullptr), 0);
    int evaluated = 0;
    TW_ASSERT(++evaluated == 1);
    EXPECT_EQ(evaluated, 0) << "a compiled-out assert has no side effects";
#endif
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The check is a pattern searched for in what the dying process prints.
struct Mistake {
    const char* name;
    std::function<void(Engine&)> make;
    const char* check;
};

class AssertDeathTest : public ::testing::TestWithParam<Mistake> {};

TEST_P(AssertDeathTest, StopsAtTheCheckWithChecksOn) {
#if TW_ASSERTS_ON
    // The engine is created inside the statement, so it and the mistake exist only in the child
    // process.
    EXPECT_DEATH(
        {
            Engine e;
            GetParam().make(e);
        },
        GetParam().check);
#else
    GTEST_SKIP() << "checks are off in this build";
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, AssertDeathTest,
    ::testing::Values(Mistake{"NullHandleDereferenced", [](Engine&) { (void)Ref<GameObject>()->name; }, "assertion failed: p"},
                      Mistake{"ObjectMovedUnderItsOwnChild",
                              [](Engine& e) {
                                  GameObject& parent = e.createObject("parent");
                                  GameObject& child = e.createObject("child", &parent);
                                  // The child already hangs under the parent, so this move would
                                  // close a loop in the tree.
                                  parent.transform().setParent(&child.transform());
                              },
                              "isChildOf"},
                      Mistake{"BuildEndedThatNeverBegan", [](Engine& e) { e.endBuild(); }, "buildDepth_ > 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssertSafeReturn, AMoveUnderItsOwnChildIsRefusedWithChecksOff) {
#if TW_ASSERTS_ON
    GTEST_SKIP() << "checks are on in this build";
#else
    Engine e;
    GameObject& parent = e.createObject("parent");
    GameObject& child = e.createObject("child", &parent);
    parent.transform().setParent(&child.transform());
    // A refused move leaves both links as they were: the parent is still a root and the child is
    // still below it.
    EXPECT_EQ(parent.transform().parent(), nullptr);
    EXPECT_EQ(child.transform().parent(), &parent.transform());
#endif
}

}  // namespace
