// On a button: every tap also plays the effects' button click.
#pragma once

#include "engine/Behaviour.h"

namespace tw {

class ButtonClickSound : public eng::Behaviour {
public:
    // Adds the click sound to the button's click listeners.
    void awake() override;
};

}  // namespace tw
