/*
 * Pins down how an event treats its handlers when one of them unsubscribes, subscribes or raises
 * again in the middle of a raise, using lambdas that record their calls in captured locals.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(EventTest, UnsubscribeDuringDispatchSkipsTheRemovedAndKeepsTheRest) {
    eng::Event<int> ev;
    std::vector<int> calls;
    // Declared ahead of the first handler, which captures it by reference and reads it during the
    // raise, when the real token is in place.
    eng::Event<int>::Token b = 0;
    ev.subscribe([&](int v) {
        calls.push_back(10 + v);
        ev.unsubscribe(b);  // removes a later handler mid-raise
    });
    b = ev.subscribe([&](int v) { calls.push_back(20 + v); });
    ev.subscribe([&](int v) { calls.push_back(30 + v); });
    ev.raise(1);
    EXPECT_EQ(calls, (std::vector<int>{11, 31}));
    EXPECT_EQ(ev.size(), 2u);
}

TEST(EventTest, HandlerRemovingItselfAndAddingAnotherDuringRaise) {
    eng::Event<> ev;
    int self = 0, added = 0;
    eng::Event<>::Token t = 0;
    t = ev.subscribe([&] {
        ++self;
        ev.unsubscribe(t);
        ev.subscribe([&] { ++added; });
    });
    ev.raise();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(added, 0);  // added during the raise: first called by the next one
    ev.raise();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(added, 1);
}

TEST(EventTest, NestedRaiseAndClear) {
    eng::Event<int> ev;
    int depth = 0, calls = 0;
    ev.subscribe([&](int v) {
        ++calls;
        // Raising 2 leads to nested raises of 1 and 0, hence three calls; the depth limit is not
        // reached.
        if (v > 0 && depth < 3) {
            ++depth;
            ev.raise(v - 1);
        }
    });
    ev.raise(2);
    EXPECT_EQ(calls, 3);
    ev.clear();
    ev.raise(1);
    EXPECT_EQ(calls, 3);
}

}  // namespace
