// The one per-frame touch list the game's code reads: the match input, the paddle, the dialogue
// layer, the level select and the biome pop-up all go through GetTouches.
#pragma once

#include "engine/input/Touch.h"

#include <vector>

namespace tw {

class InputHelper {
public:
    // Empties the shared touch list, fills it with this frame's touches in the order the device
    // reports them, and returns it. Every caller gets the same list object; it stays valid until
    // the next call.
    static std::vector<eng::Touch>& GetTouches();
    // True when this frame's first touch has just begun: a tap anywhere is starting (the pop-ups
    // that any tap closes). Refills the shared list.
    static bool firstTouchBegan();
};

}  // namespace tw
