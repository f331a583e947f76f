// The match screen's pause button and the buttons of its pause menu, each a read-out label that
// a touch beginning on it presses. It runs before the controller in each frame, so the touch that
// opens the menu is already the menu's.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace tw {

class ReadoutLabel;

class PauseControls : public eng::Behaviour {
public:
    eng::Ref<ReadoutLabel> pauseButton, resumeButton, retryButton;
    // Half the pressable area around a button's text, in reference pixels (1080 x 1920).
    eng::Vector2 halfSize{110.f, 60.f};

    void update() override;

    // True when a touch at a position lands on the label.
    bool hits(const ReadoutLabel& label, eng::Vector2 touchPosition) const;
};

}  // namespace tw
