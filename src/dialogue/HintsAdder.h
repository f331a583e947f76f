// The Hints screen's list: one entry per hint the player has seen, in the order they were first
// seen, so any hint can be read again.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Template.h"

namespace tw {

class HintsAdder : public eng::Behaviour {
public:
    // Scene setting: one list entry; its first text shows the hint.
    eng::Template entryTemplate;

    void start() override { populateHints(); }
    // Adds the entries under this object.
    void populateHints();
};

}  // namespace tw
