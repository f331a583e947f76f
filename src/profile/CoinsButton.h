// A button that spends coins (the lose panel's continue): tappable only while the profile's coins
// cover its price, so a player short of coins sees it greyed instead of a live-looking button
// that does nothing. Without a profile nothing can be paid, and it stays greyed.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace eng::ui {
class Button;
}

namespace tw {

class CoinsButton : public eng::Behaviour {
public:
    // Scene settings: the button (the object's own one when not set) and what it costs.
    eng::Ref<eng::ui::Button> myButton;
    int price = 0;

    void start() override;
    void update() override;
};

}  // namespace tw
