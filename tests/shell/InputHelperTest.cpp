// The shared per-frame touch list.
#include "engine/input/Input.h"
#include "shell/InputHelper.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

class InputHelperTest : public twtest::EngineFixture {};

TEST_F(InputHelperTest, EveryCallerGetsTheSameListWithThisFramesTouches) {
    Input& input = Input::get();
    // Both touches are fed in before the frame runs, so that frame reports them as Began.
    input.pointerDown(0, {10.f, 20.f});
    input.pointerDown(1, {30.f, 40.f});
    frames(1);
    // Held as references, not copies: the address check can then tell one shared list from two
    // equal ones, and first can be read again after the touches have ended.
    auto& first = tw::InputHelper::GetTouches();
    auto& second = tw::InputHelper::GetTouches();
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].position, (Vector2{10.f, 20.f}));
    EXPECT_EQ(second[1].phase, TouchPhase::Began);

    input.pointerUp(0, {10.f, 20.f});
    input.pointerUp(1, {30.f, 40.f});
    frames(2);
    EXPECT_TRUE(tw::InputHelper::GetTouches().empty());
    EXPECT_TRUE(first.empty());  // the same list, refilled
}

}  // namespace
