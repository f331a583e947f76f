// The main menu's hints button: shown only once the player has seen a hint, since the Hints
// screen lists the hints already seen.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace eng {
class GameObject;
}

namespace tw {

class HintsButton : public eng::Behaviour {
public:
    // Scene setting: the button that opens "Hints".
    eng::Ref<eng::GameObject> hintButton;

    void start() override;
};

}  // namespace tw
