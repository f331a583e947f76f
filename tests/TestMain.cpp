// Shared main for every test program. Headless programs get SDL's dummy drivers and no display
// even when the developer has one: with a display SDL reaches the session bus, whose library keeps
// allocations that the leak checker reports. Window programs keep the display they were given.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifndef TW_TEST_WITH_DISPLAY
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
