// The lose panel's continue-with-a-video button: tappable only while the rewarded-video service
// has a video ready for the placement it was given.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <string>

namespace eng::ui {
class Button;
}

namespace tw {

class RewardedButton : public eng::Behaviour {
public:
    // Scene settings: the button (the object's own one when not set) and the match's placement.
    eng::Ref<eng::ui::Button> myButton;
    std::string placementId = "continuelevel";

    void start() override;
    void update() override;
};

}  // namespace tw
