// The window loop's pacing: a renderer that says it has vsync but does not wait (a software one)
// is found out within the first frames and the clock paces it; one that waits is left to it.
#include "engine/render/AppLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using clock_type = std::chrono::steady_clock;
using eng::apploop::FrameClock;

double secondsSince(clock_type::time_point t) { return std::chrono::duration<double>(clock_type::now() - t).count(); }

TEST(FrameClockTest, VsyncThatDoesNotWaitIsFoundOutAndPaced) {
    FrameClock c;
    constexpr double period = 0.004;
    for (int i = 0; i <= FrameClock::kProbeFrames; ++i) c.wait(period, true, true);
    EXPECT_TRUE(c.vsyncRejected());
    const auto start = clock_type::now();
    for (int i = 0; i < 25; ++i) c.wait(period, true, true);
    EXPECT_GE(secondsSince(start), 24 * period);
}

TEST(FrameClockTest, VsyncThatWaitsIsTrusted) {
    FrameClock c;
    constexpr double period = 0.004;
    for (int i = 0; i <= FrameClock::kProbeFrames; ++i) {
        // The present blocked for a refresh.
        std::this_thread::sleep_for(std::chrono::duration<double>(period));
        c.wait(period, true, true);
    }
    EXPECT_TRUE(c.vsyncTrusted());
}

TEST(FrameClockTest, FramesWithoutVsyncStartOnePeriodApart) {
    FrameClock c;
    constexpr double period = 0.004;
    c.wait(period);
    const auto start = clock_type::now();
    for (int i = 0; i < 25; ++i) c.wait(period);
    EXPECT_GE(secondsSince(start), 24 * period);
    EXPECT_FALSE(c.vsyncTrusted());
}

}  // namespace
